/*
 * Gives wall-clock and monotonic time from one mutex-guarded state that tests can override.
 * Readers take the override where one is set and the real clock otherwise. advanceMonotonic hands
 * due timers to ClockTimer, which sets the clock to each due time through setMonotonicNow.
 */
#include "foundation/Clock.h"

#include "foundation/ClockTimer.h"

#include <QElapsedTimer>
#include <QMutex>

namespace {
struct ClockState {
    QMutex mutex;
    QDateTime fixedNow;
    bool monotonicOverridden = false;
    qint64 monotonicMs = 0;
    QElapsedTimer elapsed;
    // Real monotonic time counts from the first use of this state.
    ClockState() { elapsed.start(); }
};

ClockState &state()
{
    static ClockState s;
    return s;
}
}

QDateTime Clock::now()
{
    QMutexLocker lock(&state().mutex);
    return state().fixedNow.isValid() ? state().fixedNow : QDateTime::currentDateTime();
}

qint64 Clock::currentSecs()
{
    return now().toSecsSinceEpoch();
}

qint64 Clock::monotonicMs()
{
    QMutexLocker lock(&state().mutex);
    return state().monotonicOverridden ? state().monotonicMs : state().elapsed.elapsed();
}

void Clock::setFixedNow(const QDateTime &fixed)
{
    QMutexLocker lock(&state().mutex);
    state().fixedNow = fixed;
}

void Clock::setMonotonicOverride(bool on, qint64 startMs)
{
    QMutexLocker lock(&state().mutex);
    state().monotonicOverridden = on;
    state().monotonicMs = startMs;
}

void Clock::advanceMonotonic(qint64 ms)
{
    qint64 until = 0;
    {
        QMutexLocker lock(&state().mutex);
        until = state().monotonicMs + ms;
    }
    // Called without the lock: fireDue and the handlers call back into Clock, and this mutex is
    // not recursive. From 1000, advancing by 500 fires a timer due at 1200 with the clock at 1200,
    // and ends at 1500.
    ClockTimer::fireDue(until);
    QMutexLocker lock(&state().mutex);
    // fireDue returns at once when timers are not driven or are already firing, so the clock is
    // moved here.
    state().monotonicMs = qMax(state().monotonicMs, until);
}

void Clock::setMonotonicNow(qint64 ms)
{
    QMutexLocker lock(&state().mutex);
    state().monotonicMs = ms;
}
