/*
 * Blocks side tasks in a start hook until the test opens the hold or the patience runs out. The
 * hook runs in the task's thread and shares State with the test: a semaphore announces arrivals,
 * and a condition variable guarded by the mutex releases the waiters.
 */
#include "SideTaskHold.h"

#include "database/SideTask.h"

#include <QSemaphore>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>

struct SideTaskHold::State {
    QSemaphore reached;
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool openedByItself = false;
};

SideTaskHold::SideTaskHold(int patienceMs)
    : m_state(std::make_shared<State>())
{
    // Shared with the held thread, which may still be leaving the hold when this is gone.
    std::shared_ptr<State> state = m_state;
    SideTask::setStartHook([state, patienceMs](const QString &) {
        state->reached.release();
        std::unique_lock<std::mutex> lock(state->mutex);
        if (!state->opened.wait_for(lock, std::chrono::milliseconds(patienceMs),
                                    [&] { return state->open; }))
            state->openedByItself = true;
    });
}

SideTaskHold::~SideTaskHold()
{
    // The hook is removed before opening, so later tasks no longer enter the hold while those
    // already waiting are let go.
    SideTask::setStartHook({});
    open();
}

bool SideTaskHold::holding()
{
    if (!m_state->reached.tryAcquire(1, 10000))
        return false;
    // Given back so that a repeated call still sees the arrival.
    m_state->reached.release();
    return true;
}

void SideTaskHold::open()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->open = true;
    }
    m_state->opened.notify_all();
}

bool SideTaskHold::openedByItself() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->openedByItself;
}
