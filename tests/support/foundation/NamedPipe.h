#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A named pipe where a file is expected. Whoever opens it to read waits there for a writer; once
// `patienceMs` have passed the pipe lets such a reader go (a writer opens and closes at once,
// so the reader sees an empty file) and remembers that it had to: a test then fails instead of
// hanging.
class NamedPipe final
{
public:
    explicit NamedPipe(const QString &path, int patienceMs = 5000);
    ~NamedPipe();
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    // True when a reader was still waiting in the pipe when the patience ran out.
    bool heldAReader() const { return m_heldAReader; }

private:
    void watch(int patienceMs);

    QString m_path;
    bool m_valid = false;
    std::atomic<bool> m_heldAReader{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watcher;
};
