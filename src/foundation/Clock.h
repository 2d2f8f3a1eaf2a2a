#pragma once

#include <QDateTime>
#include <QtGlobal>


// The one source of wall-clock and monotonic time. Code that decides by time asks here, so a
// test can freeze or advance time instead of sleeping.
class Clock final
{
public:
    Clock() = delete;

    static QDateTime now();            // local wall-clock time
    static qint64 currentSecs();       // Unix seconds
    static qint64 monotonicMs();       // milliseconds from an arbitrary start, never jumps

    // Tests: a fixed wall clock (an invalid QDateTime returns to the real one) and a
    // monotonic clock that moves only when told.
    static void setFixedNow(const QDateTime &fixed);
    static void setMonotonicOverride(bool on, qint64 startMs = 0);
    // Moves the monotonic clock on; timers driven by the test (ClockTimer) that fall due on
    // the way fire in order.
    static void advanceMonotonic(qint64 ms);
    // Sets the overridden monotonic clock without firing anything (ClockTimer's own step).
    static void setMonotonicNow(qint64 ms);
};
