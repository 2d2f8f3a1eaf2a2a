#include "patient/PatientListState.h"

#include <algorithm>

PatientListState::PatientListState(int burstIntervalMs)
    : m_intervalMs(std::max(0, burstIntervalMs))
{
}

void PatientListState::changeArrived()
{
    m_stale = true;
}

void PatientListState::listRead(qint64 nowMs)
{
    // Whoever read it, the list now holds every sample stored so far.
    m_stale = false;
    m_everRead = true;
    m_lastReadMs = nowMs;
}

void PatientListState::setTyping(bool unsaved)
{
    m_typing = unsaved;
}

void PatientListState::setEditorOpen(bool open)
{
    m_editorOpen = open;
}

void PatientListState::showSample(const SampleKey &key)
{
    // Fields just filled from the store hold nothing of the operator's.
    m_selected = key;
    m_typing = false;
}

void PatientListState::clearSample()
{
    m_selected = SampleKey();
    m_typing = false;
}

qint64 PatientListState::readDelay(qint64 nowMs) const
{
    if (!m_stale || isHeld())
        return -1;
    if (!m_everRead)
        return 0;
    // Never longer than one interval, whatever the clock did since the last read.
    return std::clamp<qint64>(m_lastReadMs + m_intervalMs - nowMs, 0, m_intervalMs);
}
