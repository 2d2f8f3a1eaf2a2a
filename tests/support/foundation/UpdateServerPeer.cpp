#include "UpdateServerPeer.h"

#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"

#include <QFile>

bool UpdateServerPeer::start()
{
    if (!m_root.isValid())
        return false;
    // The server binds a port of its own choice and names it: a port picked here could be
    // taken by a peer of a test running beside this one before the server binds it, and the
    // program would then talk to that stranger.
    const QString script = qEnvironmentVariable("VEXALINE_SOURCE_DIR")
        + QStringLiteral("/tests/support/peers/update_server.py");
    if (!m_process.start(QStringLiteral("/usr/bin/python3"),
                         {script, QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--root"), m_root.path()}))
        return false;
    if (!m_process.waitForOutput("READY ", 15000) || !m_process.waitForOutput("\n", 5000)) {
        qWarning("update server did not start: %s", m_process.seenOutput().constData());
        stop();
        return false;
    }
    const QByteArray seen = m_process.seenOutput();
    const int from = seen.indexOf("READY ") + 6;
    bool ok = false;
    const uint port = seen.mid(from, seen.indexOf('\n', from) - from).trimmed().toUInt(&ok);
    if (!ok || port == 0 || port > 65535) {
        stop();
        return false;
    }
    m_port = quint16(port);
    return true;
}

bool UpdateServerPeer::write(const QString &name, const QByteArray &content)
{
    QFile file(m_root.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(content) == content.size();
}

void UpdateServerPeer::clearFailures(const QString &name)
{
    for (const char *suffix : {".status", ".cut", ".stall", ".chunk"})
        QFile::remove(m_root.filePath(name + QLatin1String(suffix)));
}

bool UpdateServerPeer::setFile(const QString &name, const QByteArray &content)
{
    clearFailures(name);
    return write(name, content);
}

bool UpdateServerPeer::removeFile(const QString &name)
{
    clearFailures(name);
    return QFile::remove(m_root.filePath(name)) || !QFile::exists(m_root.filePath(name));
}

bool UpdateServerPeer::setStatus(const QString &name, int status)
{
    return write(name + QStringLiteral(".status"), QByteArray::number(status));
}

bool UpdateServerPeer::setCutAfter(const QString &name, int bytes)
{
    return write(name + QStringLiteral(".cut"), QByteArray::number(bytes));
}

bool UpdateServerPeer::setStalled(const QString &name)
{
    return write(name + QStringLiteral(".stall"), QByteArray("1"));
}

bool UpdateServerPeer::setChunked(const QString &name, int bytes)
{
    return write(name + QStringLiteral(".chunk"), QByteArray::number(bytes));
}

bool UpdateServerPeer::waitForRequest(const QString &name, int timeoutMs)
{
    return m_process.waitForOutput("GET /Vexaline/" + name.toUtf8() + ' ', timeoutMs);
}

int UpdateServerPeer::requestCount(const QString &name)
{
    // The server prints the arrival before it answers, so every request whose answer the
    // test has seen is in the pipe by now.
    m_process.drainOutput();
    const QByteArray needle = "GOT /Vexaline/" + name.toUtf8() + '\n';
    return m_process.seenOutput().count(needle);
}

bool UpdateServerPeer::pointInstallationAt() const
{
    InstallationSettings values;
    values.setServerAddress(QStringLiteral("127.0.0.1"));
    values.setHttpPort(m_port);
    if (!InstallationSettings::write(InstallationSettings::fileName(), values))
        return false;
    InstallationSettings::reload();
    GlobalVariable::gs_serveraddress = QStringLiteral("127.0.0.1");
    return true;
}
