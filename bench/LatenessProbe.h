#pragma once

// How late the GUI thread's event loop serves a timer that should fire every `intervalMs`:
// how long the window takes to answer while the program works.
#include <QElapsedTimer>
#include <QTimer>
#include <QVector>

#include <algorithm>

class LatenessProbe final
{
public:
    explicit LatenessProbe(int intervalMs = 10)
        : m_intervalMs(intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_lateness << qMax<qint64>(0, m_sinceTick.elapsed() - m_intervalMs);
            m_sinceTick.start();
        });
    }

    void start()
    {
        m_lateness.clear();
        m_sinceTick.start();
        m_timer.start(m_intervalMs);
    }
    void stop() { m_timer.stop(); }

    qint64 worstMs() const
    {
        return m_lateness.isEmpty() ? 0 : *std::max_element(m_lateness.begin(),
                                                            m_lateness.end());
    }
    qint64 medianMs() const
    {
        if (m_lateness.isEmpty())
            return 0;
        QVector<qint64> sorted = m_lateness;
        std::sort(sorted.begin(), sorted.end());
        return sorted.at(sorted.size() / 2);
    }

private:
    const int m_intervalMs;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QVector<qint64> m_lateness;
};
