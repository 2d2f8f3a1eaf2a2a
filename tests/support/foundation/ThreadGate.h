#pragma once

#include <QSemaphore>

#include <memory>

class QObject;

// Holds a worker thread (the thread of `inThread`) inside one queued call until opened, so
// everything queued to it meanwhile waits: a peer that "does not answer in time" without a
// sleep. Opened at the latest when the gate goes away.
class ThreadGate final
{
public:
    explicit ThreadGate(QObject *inThread);
    ~ThreadGate() { open(); }
    ThreadGate(const ThreadGate &) = delete;
    ThreadGate &operator=(const ThreadGate &) = delete;

    // False when the thread did not reach the gate (it was stuck elsewhere).
    bool isHolding() const { return m_holding; }
    void open();

private:
    // Shared with the held call, which may still be leaving acquire() when the gate is gone.
    std::shared_ptr<QSemaphore> m_released = std::make_shared<QSemaphore>();
    bool m_holding = false;
    bool m_open = false;
};

// Returns once the thread of `inThread` has done everything queued to it before this call.
void drainThreadOf(QObject *inThread);
