#pragma once

#include <QProcess>
#include <QStringList>

// A real peer (broker, database server, HTTP server, simulator script) started by a test.
// It is stopped by its process id when the object goes away, whatever the test's outcome.
class PeerProcess final
{
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    // Starts the program and, when `port` is not 0, waits until the program itself listens
    // on that port (a port another process took meanwhile makes the start fail).
    bool start(const QString &program, const QStringList &arguments, quint16 port = 0,
               int timeoutMs = 15000, const QString &workingDir = QString());
    void stop();
    // Stops the peer's process where it stands (SIGSTOP) and lets it go on (SIGCONT): its
    // sockets stay open and the kernel still takes bytes, but nothing answers, as behind a
    // link that died without a reset. stop() lets a frozen peer go on first.
    bool freeze();
    bool thaw();
    // For the next start: the peer's environment instead of this process's.
    void setEnvironment(const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
    }
    // For peers that end by themselves: waits for the end (serving nothing meanwhile). True
    // as well for a started peer that has already ended, even when a wait for its output
    // was what saw it end.
    bool waitForFinished(int timeoutMs);
    bool exitedNormally() const { return m_process.exitStatus() == QProcess::NormalExit; }
    int exitCode() const { return m_process.exitCode(); }
    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QByteArray output();
    // Writes to the peer's standard input (for peers that take commands there).
    bool write(const QByteArray &bytes);
    // Waits until the peer has printed `needle` since the last match (serving the event loop
    // meanwhile). Each call consumes one occurrence.
    bool waitForOutput(const QByteArray &needle, int timeoutMs = 10000);
    // Reads whatever the peer has printed so far without waiting for more.
    void drainOutput();
    // Everything the peer printed that waitForOutput or drainOutput has read so far.
    QByteArray seenOutput() const { return m_seen; }

    // A TCP port on 127.0.0.1 that nothing listens on right now.
    static quint16 freePort();
    static bool waitForPort(quint16 port, int timeoutMs);

private:
    // Waits until the peer itself listens on 127.0.0.1:port; false as soon as it has ended.
    bool waitForOwnPort(quint16 port, int timeoutMs);

    QProcess m_process;
    QByteArray m_seen;
    int m_searchFrom = 0;
    bool m_started = false;
};
