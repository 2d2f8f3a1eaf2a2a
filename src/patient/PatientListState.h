#pragma once

#include "database/SampleKey.h"

#include <QtGlobal>

// When the patient page reads its list of samples again. Results stored on any road make the
// list stale; it is read again once nothing of the operator's would be lost by it (no typed
// field left unsaved, no added test being named), and in a burst of results at most once per
// interval. Nothing that arrives is dropped: the list stays stale until it is read, however
// long the operator holds it. Times are milliseconds of the monotonic clock; the page asks
// readDelay() after every event and starts its timer for that long.
class PatientListState final
{
public:
    static constexpr int kBurstIntervalMs = 1000;

    explicit PatientListState(int burstIntervalMs = kBurstIntervalMs);

    // A stored change that the list shows, or should show, arrived.
    void changeArrived();
    // The shared list was read again, by the page or by anyone else (a search).
    void listRead(qint64 nowMs);
    // Whether the form holds what the operator typed and has not saved; typing taken back
    // (the old text again, Ctrl+Z) is nothing unsaved.
    void setTyping(bool unsaved);
    // An added test's name editor is open (a re-read would close it).
    void setEditorOpen(bool open);
    // A sample became current with its fields as stored; none is current.
    void showSample(const SampleKey &key);
    void clearSample();

    bool isStale() const { return m_stale; }
    bool isTyping() const { return m_typing; }
    bool isEditorOpen() const { return m_editorOpen; }
    // The operator's work holds a stale list back.
    bool isHeld() const { return m_typing || m_editorOpen; }
    SampleKey selected() const { return m_selected; }
    // Milliseconds until the list is to be read: -1 while it is fresh or held, 0 when it may
    // be read now (the first change after a quiet spell), else the rest of the interval
    // since the last read.
    qint64 readDelay(qint64 nowMs) const;

private:
    int m_intervalMs;
    bool m_stale = false;
    bool m_typing = false;
    bool m_editorOpen = false;
    bool m_everRead = false;
    qint64 m_lastReadMs = 0;
    SampleKey m_selected;
};
