#include "app/SingleInstanceGuard.h"

#include "foundation/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {
const char kInstanceName[] = "JQVVexaline";
// Long enough for a copy that is itself probing to finish: probe, listen, retry.
const int kLockWaitMs = 10000;
}

SingleInstanceGuard::SingleInstanceGuard(const QString &name, int probeMs)
    : m_name(name)
    , m_probeMs(probeMs)
{
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstanceGuard::otherCopyAnswers() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name, QIODevice::ReadWrite);
    return socket.waitForConnected(m_probeMs);
}

bool SingleInstanceGuard::acquire()
{
    if (isListening())
        return true;
    // The lock only serialises the decision; the server is what later copies find. A lock
    // left by a crashed copy is recognised as stale by its dead owner.
    QLockFile lock(QDir(QDir::tempPath()).filePath(m_name + QStringLiteral(".startlock")));
    const bool locked = lock.tryLock(kLockWaitMs);
    if (!locked)
        qCWarning(lcApp) << "single instance: start lock not taken, deciding without it";

    if (otherCopyAnswers())
        return false;

    m_server = std::make_unique<QLocalServer>();
    if (m_server->listen(m_name))
        return true;

    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        const QString socketFile = QDir(QDir::tempPath()).filePath(m_name);
        // Nobody answered the probe above, so the file is what a crashed copy left behind.
        if (QFileInfo::exists(socketFile) && !otherCopyAnswers()) {
            QLocalServer::removeServer(m_name);
            if (m_server->listen(m_name))
                return true;
        } else if (otherCopyAnswers()) {
            m_server.reset();
            return false;
        }
    }
    // Without a server later copies cannot find this one, but refusing to run here would
    // leave the lab without the program; say so and go on.
    qCWarning(lcApp) << "single instance: cannot listen as" << m_name << ":"
               << m_server->errorString();
    return true;
}

bool checkSingleInstance()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kInstanceName));
    static SingleInstanceGuard guard(QCoreApplication::applicationName());
    return guard.acquire();
}
