#include "MosquittoBroker.h"

#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <unistd.h>

bool MosquittoBroker::start(const QString &user, const QString &password)
{
    m_user = user;
    m_password = password;
    if (!m_dir.isValid())
        return false;
    if (m_port != 0)
        return writeConfig() && restart();
    // A port picked here can be taken by a test running beside this one before the broker
    // binds it; the start then fails, and another port is tried.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = PeerProcess::freePort();
        if (m_port == 0 || !writeConfig())
            return false;
        if (restart())
            return true;
    }
    m_port = 0;
    return false;
}

bool MosquittoBroker::restart()
{
    m_process.stop();
    return m_process.start(QStringLiteral("mosquitto"),
                           {QStringLiteral("-c"), m_dir.filePath(QStringLiteral("broker.conf"))},
                           m_port);
}

bool MosquittoBroker::writeConfig()
{
    const QString passwordFile = m_dir.filePath(QStringLiteral("passwd"));
    if (!m_user.isEmpty()) {
        QFile::remove(passwordFile);
        const int rc = QProcess::execute(QStringLiteral("mosquitto_passwd"),
                                         {QStringLiteral("-c"), QStringLiteral("-b"),
                                          passwordFile, m_user, m_password});
        if (rc != 0)
            return false;
    }
    QFile file(m_dir.filePath(QStringLiteral("broker.conf")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    // As root mosquitto would switch to its own user, which cannot read our folder.
    if (::geteuid() == 0)
        out << "user root\n";
    out << "listener " << m_port << " 127.0.0.1\n";
    out << "persistence false\n";
    out << "log_dest stdout\n";
    if (m_user.isEmpty()) {
        out << "allow_anonymous true\n";
    } else {
        out << "allow_anonymous false\n";
        out << "password_file " << passwordFile << "\n";
    }
    return true;
}
