#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;

// A timer on the program's clock (see Clock): the link deadlines (identify, busy, heartbeat,
// resend) run on it. Normally it is a QTimer. While a test drives the timers (drive(true),
// which also takes over the monotonic clock), a timer started then is due at a point of the
// monotonic clock and fires only when the test advances the clock past it
// (Clock::advanceMonotonic), in the order of the due times, so a test waits for events and
// never races a deadline against the machine's load.
class ClockTimer final : public QObject
{
    Q_OBJECT
public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms) { m_intervalMs = ms; }
    int interval() const { return m_intervalMs; }
    void setSingleShot(bool single) { m_singleShot = single; }
    bool isSingleShot() const { return m_singleShot; }
    bool isActive() const;

    void start();
    void start(int ms);
    void stop();

    // Calls `slot` once after `ms`, unless `context` is gone by then.
    static void singleShot(int ms, QObject *context, std::function<void()> slot);

    // Tests: timers started from now on wait for the monotonic clock, which stands still
    // (at `startMs`) until advanced. drive(false) returns to real timers and time.
    static void drive(bool on, qint64 startMs = 0);
    static bool isDriven();
    // Fires, in due order, every driven timer due up to `untilMs` of the monotonic clock,
    // moving the clock to each due time. Clock::advanceMonotonic calls it.
    static void fireDue(qint64 untilMs);

signals:
    void timeout();

private:
    void fire();

    QTimer *m_timer = nullptr; // real mode
    int m_intervalMs = 0;
    bool m_singleShot = false;
    bool m_drivenActive = false;
    qint64 m_dueMs = 0;
    quint64 m_order = 0; // keeps timers due at the same time in the order they were started
};
