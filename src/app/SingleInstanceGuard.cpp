#include "app/SingleInstanceGuard.h"

#include "foundation/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kInstanceName[] = "JQVVexaline";
// Long enough for a copy that is itself probing to finish: probe, listen, retry.
const int kLockWaitMs = 10000;

// Whether `path` is a folder (not a link to one) of this user that nobody else may enter.
// With `close`, one of the user's own that is open to others is closed to them first.
bool isOwnFolder(const QString &path, bool close, QString *why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0) {
        *why = QStringLiteral("%1 cannot be read").arg(path);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        *why = QStringLiteral("%1 is no folder (a link or a file)").arg(path);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("%1 belongs to user %2").arg(path).arg(st.st_uid);
        return false;
    }
    if ((st.st_mode & 077) != 0 && !(close && ::chmod(name.constData(), 0700) == 0)) {
        *why = QStringLiteral("%1 is open to other users").arg(path);
        return false;
    }
    return true;
}
} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &name, int probeMs,
                                         const QString &folder)
    : m_name(name)
    , m_probeMs(probeMs)
    , m_folder(folder)
{
}

QString SingleInstanceGuard::ownFolder()
{
    QStringList refused;
    QString why;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) {
        if (isOwnFolder(runtime, false, &why))
            return QDir::cleanPath(runtime);
        refused << why;
    }
    const QString temporary = QDir(QDir::tempPath())
                                  .filePath(QStringLiteral("vexaline-%1").arg(::geteuid()));
    // Made for the user alone; one that stands already is looked at like any other, and
    // closed to others when it is the user's (an earlier copy's, made under another umask).
    ::mkdir(QFile::encodeName(temporary).constData(), 0700);
    if (isOwnFolder(temporary, true, &why))
        return temporary;
    refused << why;
    qCWarning(lcApp).noquote() << "single instance: no folder of this user's own for the guard:"
                               << refused.join(QStringLiteral("; "));
    return QString();
}

QString SingleInstanceGuard::serverPath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(m_name);
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::isListening() const
{
    return m_server && m_server->isListening();
}

bool SingleInstanceGuard::otherCopyAnswers() const
{
    QLocalSocket socket;
    socket.connectToServer(serverPath(), QIODevice::ReadWrite);
    return socket.waitForConnected(m_probeMs);
}

bool SingleInstanceGuard::acquire()
{
    if (isListening())
        return true;
    // Without a folder of the user's own there is no place safe for the server: this copy
    // runs unguarded rather than not at all (ownFolder() said why).
    if (m_folder.isEmpty())
        return true;
    // The lock only serialises the decision; the server is what later copies find. A lock
    // left by a crashed copy is recognised as stale by its dead owner.
    QLockFile lock(serverPath() + QStringLiteral(".startlock"));
    const bool locked = lock.tryLock(kLockWaitMs);
    if (!locked)
        qCWarning(lcApp) << "single instance: start lock not taken, deciding without it";

    if (otherCopyAnswers())
        return false;

    m_server = std::make_unique<QLocalServer>();
    if (m_server->listen(serverPath()))
        return true;

    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        // Nobody answered the probe above, so the file is what a crashed copy left behind.
        if (QFileInfo::exists(serverPath()) && !otherCopyAnswers()) {
            QLocalServer::removeServer(serverPath());
            if (m_server->listen(serverPath()))
                return true;
        } else if (otherCopyAnswers()) {
            m_server.reset();
            return false;
        }
    }
    // Without a server later copies cannot find this one, but refusing to run here would
    // leave the lab without the program; say so and go on.
    qCWarning(lcApp) << "single instance: cannot listen as" << serverPath() << ":"
               << m_server->errorString();
    return true;
}

bool checkSingleInstance()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kInstanceName));
    static SingleInstanceGuard guard(QCoreApplication::applicationName());
    return guard.acquire();
}
