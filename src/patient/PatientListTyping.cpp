/*
 * Collects letters into one prefix while each entry follows the last within the interval;
 * otherwise the text starts afresh.
 */
#include "patient/PatientListTyping.h"

PatientListTyping::PatientListTyping(int intervalMs)
    : m_intervalMs(intervalMs)
{
}

PatientListTyping::Search PatientListTyping::typed(const QString &letters, qint64 nowMs,
                                                   bool hasCurrent)
{
    Search search;
    if (letters.isEmpty() || m_lastMs < 0 || nowMs - m_lastMs > m_intervalMs) {
        m_text = letters;
        search.fromNext = hasCurrent;
    } else {
        m_text += letters;
    }
    m_lastMs = nowMs;
    search.text = m_text;
    // Typing "a" twice searches "a" from the next row; m_text stays "aa", so "b" then searches
    // "aab".
    if (m_text.size() > 1 && m_text.count(m_text.back()) == m_text.size()) {
        search.text = m_text.right(1);
        search.fromNext = true;
    }
    return search;
}
