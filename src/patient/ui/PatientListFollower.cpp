#include "patient/ui/PatientListFollower.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"

namespace {

// Lists up to this long are read whole after every re-read.
constexpr int kListReadWholeRows = 5000;

PatientInfoSqlTableModel *patients()
{
    return AccessInterface::instance()->patientInfoModel();
}

} // namespace

PatientListFollower::PatientListFollower(QObject *parent)
    : QObject(parent)
{
    // Samples stored meanwhile show within a moment; a burst of them costs a re-read per
    // interval, not one per sample.
    m_timer = new ClockTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &ClockTimer::timeout, this, &PatientListFollower::readIfClean);
    connect(patients(), &QAbstractItemModel::modelReset, this, &PatientListFollower::onListReset);
    connect(SampleStore::instance(), &SampleStore::samplesChanged, this,
            &PatientListFollower::onSamplesChanged);
}

void PatientListFollower::setTyping(bool unsaved)
{
    m_state.setTyping(unsaved);
    follow();
}

void PatientListFollower::setEditorOpen(bool open)
{
    m_state.setEditorOpen(open);
    follow();
}

void PatientListFollower::showSample(const SampleKey &key)
{
    m_state.showSample(key);
    follow();
}

void PatientListFollower::clearSample()
{
    m_state.clearSample();
    follow();
}

void PatientListFollower::readIfClean()
{
    // What the operator is typing stays; the list catches up once it is saved, taken back
    // or left.
    if (m_state.isStale() && !m_state.isHeld())
        readAgain();
}

void PatientListFollower::readAgain()
{
    // A list of a day's size is read whole: one left half-read keeps the engine's read of the
    // file open, and while it is open the write-ahead log cannot start over. A longer list
    // (show all, a month's search) is read only as far as the operator had scrolled, so that
    // the view stays where it was: reading thousands of rows at every burst of results would
    // hold the window a tenth of a second each time, and it would still be half-read.
    const int scrolled = patients()->rowCount();
    const int rows = patients()->filterTakesMoreThan(kListReadWholeRows)
        ? scrolled
        : kListReadWholeRows;
    patients()->select();
    while (patients()->canFetchMore() && patients()->rowCount() < rows)
        patients()->fetchMore();
}

void PatientListFollower::onSamplesChanged(SampleStore::Change change,
                                           const QVector<SampleKey> &keys)
{
    // A list already stale reads every change with it; none is dropped while it waits.
    if (!m_state.isStale() && !listShows(change, keys))
        return;
    m_state.changeArrived();
    follow();
}

bool PatientListFollower::listShows(SampleStore::Change change,
                                    const QVector<SampleKey> &keys) const
{
    // A test edit changes no row of the list.
    if (change == SampleStore::Change::TestsEdited)
        return false;
    for (const SampleKey &key : keys) {
        if (change != SampleStore::Change::Added && patients()->rowOfSample(key) >= 0)
            return true;
        if (change != SampleStore::Change::Removed && patients()->filterTakes(key))
            return true;
    }
    return false;
}

void PatientListFollower::onListReset()
{
    m_state.listRead(Clock::monotonicMs());
    follow();
    emit listRead();
}

void PatientListFollower::follow()
{
    const qint64 delay = m_state.readDelay(Clock::monotonicMs());
    if (delay < 0)
        m_timer->stop();
    else
        m_timer->start(int(delay));
}
