#pragma once

#include "database/SampleKey.h"
#include "database/SampleStore.h"
#include "patient/PatientListState.h"

#include <QObject>
#include <QVector>

class ClockTimer;

// Keeps the patient page's list up with the store. A stored change of a sample the shared list
// shows, or should show, makes the list stale; it is read again once nothing of the operator's
// would be lost by it and at most once per interval in a burst (the rule is PatientListState's),
// on a timer of the program's clock so that a test drives it. Whoever reads the shared list
// again (the page, the search, a save), the follower hears it and tells the page.
class PatientListFollower final : public QObject
{
    Q_OBJECT
public:
    explicit PatientListFollower(QObject *parent);

    // What the operator does that the list must wait for, and the sample the form shows.
    void setTyping(bool unsaved);
    void setEditorOpen(bool open);
    void showSample(const SampleKey &key);
    void clearSample();

    // The timer's end: a stale list the operator does not hold is read.
    void readIfClean();
    // Reads the shared list again, as far as the operator had scrolled, so that the view stays
    // where it was.
    static void readAgain();

    ClockTimer *timer() const { return m_timer; }

signals:
    // The shared list was read again, by anyone.
    void listRead();

private:
    void onSamplesChanged(SampleStore::Change change, const QVector<SampleKey> &keys);
    bool listShows(SampleStore::Change change, const QVector<SampleKey> &keys) const;
    void onListReset();
    // After every event the state hears: the timer runs for as long as it says.
    void follow();

    PatientListState m_state;
    ClockTimer *m_timer = nullptr;
};
