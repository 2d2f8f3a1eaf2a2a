/*
 * Puts a FIFO at a path and lets a second thread free readers stuck opening it. The destructor
 * sets m_done under the mutex, wakes that thread and joins it before removing the pipe.
 */
#include "NamedPipe.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(const QString &path, int patienceMs)
    : m_path(path)
{
    // mkfifo fails if the path exists; then no thread starts and the destructor leaves that file
    // alone.
    m_valid = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (m_valid)
        m_watcher = std::thread([this, patienceMs] { watch(patienceMs); });
}

NamedPipe::~NamedPipe()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
    if (m_valid)
        QFile::remove(m_path);
}

void NamedPipe::watch(int patienceMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, std::chrono::milliseconds(patienceMs), [this] { return m_done; }))
        return;
    const QByteArray name = QFile::encodeName(m_path);
    // A writer opens without waiting only while a reader has the pipe open.
    while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; })) {
        // With O_NONBLOCK the open fails at once when no reader is there, so the thread can still
        // be joined.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_heldAReader = true;
            ::close(fd);
        }
    }
}
