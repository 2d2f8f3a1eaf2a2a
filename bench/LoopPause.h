#pragma once

#include <QElapsedTimer>
#include <QTimer>

// The event loop's longest pause while it runs, as a tick every 10 ms sees it: what the
// window's drawing would wait for.
class LoopPause final
{
public:
    LoopPause()
    {
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longest = qMax(m_longest, m_clock.elapsed() - m_last);
            m_last = m_clock.elapsed();
        });
    }

    void start()
    {
        m_clock.start();
        m_last = 0;
        m_tick.start(10);
    }
    qint64 elapsed() const { return m_clock.elapsed(); }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
