/*
 * Runs a helper program for a test and waits for its port or its output. All waits are bounded by
 * a timeout. The destructor stops the process.
 */
#include "PeerProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>

PeerProcess::~PeerProcess()
{
    stop();
}

bool PeerProcess::start(const QString &program, const QStringList &arguments, quint16 port,
                        int timeoutMs, const QString &workingDir)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        m_process.setWorkingDirectory(workingDir);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(timeoutMs))
        return false;
    // Port 0 means that the peer listens on nothing worth waiting for.
    if (port == 0)
        return true;
    if (waitForPort(port, timeoutMs))
        return true;
    qWarning("peer %s did not listen on %u: %s", qPrintable(program), port, output().constData());
    stop();
    return false;
}

void PeerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_process.processId()), SIGTERM);
    // The peer gets three seconds to end after SIGTERM before it is killed.
    if (!m_process.waitForFinished(3000)) {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(3000);
    }
}

QByteArray PeerProcess::output()
{
    // Takes the bytes out of the process, so waitForOutput() will not see them afterwards.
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
            // The next search starts behind this match: READY found at 10 moves it to 15, so a
            // second wait needs a new READY.
            m_searchFrom = at + needle.size();
            return true;
        }
        const qint64 left = timeoutMs - clock.elapsed();
        // Checked after reading and searching, so the last words of a peer that has just exited
        // still count.
        if (left <= 0 || m_process.state() == QProcess::NotRunning)
            return false;
        // Keeps the test's own timers and sockets running during the wait.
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
    // The probe closes on return, which releases the port for the caller.
    return probe.serverPort();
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
