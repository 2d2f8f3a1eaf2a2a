#pragma once

#include <QByteArray>
#include <QList>

// Collects the bytes of one TCP connection and cuts them at every "\n\n\n" terminator, so a
// message split over segments is read whole. What waits for its terminator is capped: a
// message that grows past the cap is dropped up to its terminator and counted as overflow.
class LanMessageSplitter final
{
public:
    static constexpr int DefaultCap = 1024 * 1024;

    explicit LanMessageSplitter(int cap = DefaultCap);

    // Complete messages in arrival order, terminators removed.
    QList<QByteArray> append(const QByteArray &bytes);
    QByteArray pending() const { return m_discarding ? QByteArray() : m_pending; }
    int bufferedBytes() const { return int(m_pending.size()); }
    // Overflows since the last call; each stands for one dropped message.
    int takeOverflows();

private:
    QByteArray m_pending;
    int m_cap;
    bool m_discarding = false;
    int m_overflows = 0;
};
