#include "foundation/ClockTimer.h"

#include "foundation/Clock.h"

#include <QCoreApplication>
#include <QList>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {
std::atomic<bool> g_driven{false};
// Driven timers belong to the thread that drives them (the tests' GUI thread).
QList<ClockTimer *> &drivenTimers()
{
    static QList<ClockTimer *> timers;
    return timers;
}
quint64 g_nextOrder = 0;
bool g_firing = false;

// A worker thread's timer (the MQTT keep-alive) keeps real time while a test drives the GUI
// thread's: the driven list is that thread's alone, and its timeouts fire there.
bool inDrivingThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}
} // namespace

ClockTimer::ClockTimer(QObject *parent)
    : QObject(parent)
{
}

ClockTimer::~ClockTimer()
{
    if (m_drivenActive)
        drivenTimers().removeAll(this);
}

bool ClockTimer::isActive() const
{
    return m_drivenActive || (m_timer && m_timer->isActive());
}

void ClockTimer::start(int ms)
{
    m_intervalMs = ms;
    start();
}

void ClockTimer::start()
{
    stop();
    if (g_driven.load() && inDrivingThread()) {
        m_drivenActive = true;
        m_dueMs = Clock::monotonicMs() + qMax(0, m_intervalMs);
        m_order = g_nextOrder++;
        drivenTimers().append(this);
        return;
    }
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &ClockTimer::fire);
    }
    m_timer->setSingleShot(m_singleShot);
    m_timer->start(m_intervalMs);
}

void ClockTimer::stop()
{
    if (m_timer)
        m_timer->stop();
    if (m_drivenActive) {
        m_drivenActive = false;
        drivenTimers().removeAll(this);
    }
}

void ClockTimer::fire()
{
    emit timeout();
}

void ClockTimer::singleShot(int ms, QObject *context, std::function<void()> slot)
{
    auto *timer = new ClockTimer(context);
    timer->setSingleShot(true);
    connect(timer, &ClockTimer::timeout, context, [timer, slot = std::move(slot)] {
        timer->deleteLater();
        slot();
    });
    timer->start(ms);
}

void ClockTimer::drive(bool on, qint64 startMs)
{
    g_driven.store(on);
    Clock::setMonotonicOverride(on, startMs);
    if (!on) {
        for (ClockTimer *timer : drivenTimers())
            timer->m_drivenActive = false;
        drivenTimers().clear();
    }
}

bool ClockTimer::isDriven()
{
    return g_driven.load();
}

void ClockTimer::fireDue(qint64 untilMs)
{
    if (!g_driven.load() || g_firing)
        return;
    g_firing = true;
    for (;;) {
        ClockTimer *next = nullptr;
        for (ClockTimer *timer : drivenTimers()) {
            if (timer->m_dueMs > untilMs)
                continue;
            if (!next || timer->m_dueMs < next->m_dueMs
                || (timer->m_dueMs == next->m_dueMs && timer->m_order < next->m_order))
                next = timer;
        }
        if (!next)
            break;
        Clock::setMonotonicNow(next->m_dueMs);
        if (next->m_singleShot) {
            next->m_drivenActive = false;
            drivenTimers().removeAll(next);
        } else {
            // A repeating timer is due again one interval later (at least a millisecond, so
            // a zero interval cannot hold the clock).
            next->m_dueMs += qMax(1, next->m_intervalMs);
            next->m_order = g_nextOrder++;
        }
        // The handler may stop, restart or delete any timer, this one included.
        QPointer<ClockTimer> guard(next);
        emit next->timeout();
        Q_UNUSED(guard);
    }
    Clock::setMonotonicNow(untilMs);
    g_firing = false;
}
