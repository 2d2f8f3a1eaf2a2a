#include "PeerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>
#include <unistd.h>

PeerProcess::~PeerProcess()
{
    stop();
}

bool PeerProcess::start(const QString &program, const QStringList &arguments, quint16 port,
                        int timeoutMs, const QString &workingDir)
{
    m_started = false;
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        m_process.setWorkingDirectory(workingDir);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    m_started = true;
    if (port == 0)
        return true;
    if (waitForOwnPort(port, timeoutMs))
        return true;
    qWarning("peer %s did not listen on %u: %s", qPrintable(program), port, output().constData());
    stop();
    return false;
}

bool PeerProcess::freeze()
{
    return m_process.state() == QProcess::Running
        && ::kill(pid_t(m_process.processId()), SIGSTOP) == 0;
}

bool PeerProcess::thaw()
{
    return m_process.state() == QProcess::Running
        && ::kill(pid_t(m_process.processId()), SIGCONT) == 0;
}

void PeerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A frozen peer would hold SIGTERM until it goes on.
    ::kill(pid_t(m_process.processId()), SIGCONT);
    ::kill(pid_t(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(3000)) {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(3000);
    }
}

bool PeerProcess::waitForFinished(int timeoutMs)
{
    // QProcess answers false for a process it has already seen end (inside waitForOutput,
    // say, when the last line and the end arrive together): that is not "still running".
    if (m_process.state() == QProcess::NotRunning)
        return m_started;
    return m_process.waitForFinished(timeoutMs);
}

QByteArray PeerProcess::output()
{
    return m_process.readAll();
}

bool PeerProcess::write(const QByteArray &bytes)
{
    if (m_process.write(bytes) != bytes.size())
        return false;
    return m_process.waitForBytesWritten(3000);
}

bool PeerProcess::waitForOutput(const QByteArray &needle, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        m_seen += m_process.readAll();
        const int at = m_seen.indexOf(needle, m_searchFrom);
        if (at >= 0) {
            m_searchFrom = at + needle.size();
            return true;
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0 || m_process.state() == QProcess::NotRunning)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m_process.waitForReadyRead(int(qMin<qint64>(left, 50)));
    }
}

void PeerProcess::drainOutput()
{
    m_seen += m_process.readAll();
    while (m_process.state() == QProcess::Running && m_process.waitForReadyRead(0))
        m_seen += m_process.readAll();
}

quint16 PeerProcess::freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

namespace {
// The inodes of the TCP sockets listening on `port` (IPv4 and IPv6), from the kernel's tables.
QSet<QByteArray> listeningInodes(quint16 port)
{
    QSet<QByteArray> inodes;
    const QByteArray wanted = QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file{QString::fromLatin1(table)};
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The kernel's tables report no size, so they are read whole rather than by lines.
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            // sl local_address rem_address st ... inode is the tenth field; 0A is LISTEN.
            if (fields.size() < 10 || fields.at(3) != "0A")
                continue;
            if (fields.at(1).mid(fields.at(1).lastIndexOf(':') + 1).toUpper() == wanted)
                inodes.insert(fields.at(9));
        }
    }
    return inodes;
}

// Whether one of the process's own descriptors is among the listening sockets.
bool holdsOneOf(qint64 pid, const QSet<QByteArray> &inodes)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries
                                           | QDir::System)) {
        // QFile::symLinkTarget makes "socket:[n]" into a path, so the link is read as it is.
        char buffer[64] = {};
        const QByteArray path = QFile::encodeName(fds.filePath(fd));
        const ssize_t n = ::readlink(path.constData(), buffer, sizeof(buffer) - 1);
        if (n <= 0)
            continue;
        const QByteArray name(buffer, int(n));
        if (name.startsWith("socket:[") && inodes.contains(name.mid(8, name.size() - 9)))
            return true;
    }
    return false;
}
} // namespace

bool PeerProcess::waitForOwnPort(quint16 port, int timeoutMs)
{
    // Another test running beside this one may listen on the same port (taken between
    // freePort() and the peer's bind); the peer then fails to bind, and a plain connect would
    // reach the stranger. Only a listening socket held by the peer itself counts.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (m_process.state() != QProcess::Running)
            return false;
        const QSet<QByteArray> inodes = listeningInodes(port);
        if (!inodes.isEmpty() && holdsOneOf(m_process.processId(), inodes))
            return true;
        // Waiting for the end doubles as the pause and notices a peer that could not bind.
        if (m_process.waitForFinished(20))
            return false;
    }
    return false;
}

bool PeerProcess::waitForPort(quint16 port, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(200)) {
            socket.disconnectFromHost();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}
