/*
 * Opens a pseudo-terminal in raw mode and moves bytes through its master end under a time limit.
 * The constructor makes the pair and a link to the slave, while write() and read() poll the
 * non-blocking master until they are done or out of time. A closed descriptor is set to -1, so the
 * close methods may be repeated and the destructor closes nothing twice.
 */
#include "PtyPair.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    int slave = -1;
    char name[256] = {};
    if (openpty(&m_master, &slave, name, nullptr, nullptr) != 0) {
        m_master = -1;
        return;
    }
    termios raw{};
    tcgetattr(slave, &raw);
    // Raw mode turns off echo, line editing and newline translation, which would otherwise change
    // binary data on its way through.
    cfmakeraw(&raw);
    tcsetattr(slave, TCSANOW, &raw);
    tcgetattr(m_master, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_master, TCSANOW, &raw);
    // With O_NONBLOCK a full or empty line gives EAGAIN, which the loops below treat as a reason
    // to wait and not as an error.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    // Keeping one slave descriptor open means the master never reads EIO between the
    // moments the code under test closes and re-opens the port.
    m_slaveKeeper = slave;
    const QString link = m_linkDir.filePath(QStringLiteral("ttyPTY"));
    m_slaveName = m_linkDir.isValid() && ::symlink(name, QFile::encodeName(link).constData()) == 0
        ? link
        : QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeSlaveKeeper();
    if (m_master >= 0)
        ::close(m_master);
}

void PtyPair::closeSlaveKeeper()
{
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    m_slaveKeeper = -1;
}

void PtyPair::closeMaster()
{
    closeSlaveKeeper();
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

bool PtyPair::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    QElapsedTimer clock;
    clock.start();
    while (done < bytes.size() && clock.elapsed() < 5000) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            // A write may take only part of the data, so the next round goes on from here.
            done += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 50);
        }
    }
    return done == bytes.size();
}

QByteArray PtyPair::read(int timeoutMs, int expected)
{
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (expected > 0 && out.size() >= expected)
            break;
        // The code under test lives in this thread: let its event loop run while we wait.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd p{m_master, POLLIN, 0};
        const int left = int(qMax<qint64>(1, timeoutMs - clock.elapsed()));
        // Until data comes the wait is at most 10 ms, so that the event loop is served often;
        // afterwards it is up to 100 ms, and such a silence ends a read without an expected size.
        if (::poll(&p, 1, qMin(left, out.isEmpty() ? 10 : 100)) <= 0) {
            if (expected == 0 && !out.isEmpty())
                break;
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, int(n));
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    return out;
}
