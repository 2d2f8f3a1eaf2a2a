#include "links/LanMessageSplitter.h"

#include "links/LanMessage.h"

LanMessageSplitter::LanMessageSplitter(int cap)
    : m_cap(qMax(cap, 16))
{
}

QList<QByteArray> LanMessageSplitter::append(const QByteArray &bytes)
{
    static const QByteArray terminator = LanMessage::terminator();
    const int keep = int(terminator.size()) - 1;
    QList<QByteArray> messages;
    // Searching only the new bytes and the tail that may hold a terminator's first part
    // keeps a message that arrives a byte at a time linear.
    int from = qMax(0, int(m_pending.size()) - keep);
    m_pending.append(bytes);
    for (;;) {
        const int end = int(m_pending.indexOf(terminator, from));
        if (end < 0)
            break;
        if (m_discarding)
            m_discarding = false;
        else if (end <= m_cap)
            messages.append(m_pending.left(end));
        else
            ++m_overflows;
        m_pending.remove(0, end + int(terminator.size()));
        from = 0;
    }
    // Past cap + keep the message is surely longer than the cap, whatever the tail holds.
    if (!m_discarding && m_pending.size() > m_cap + keep) {
        ++m_overflows;
        m_discarding = true;
    }
    if (m_discarding && m_pending.size() > keep)
        m_pending.remove(0, m_pending.size() - keep);
    return messages;
}

int LanMessageSplitter::takeOverflows()
{
    const int n = m_overflows;
    m_overflows = 0;
    return n;
}
