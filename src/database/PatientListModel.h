#pragma once

#include "database/PatientListReader.h"
#include "database/PatientListTicks.h"
#include "database/PatientListWindows.h"
#include "database/PatientRecord.h"
#include "database/SampleStore.h"

#include <QAbstractTableModel>
#include <QVector>

#include <algorithm>

class ClockTimer;

// The patient page's list of samples: every sample a filter takes, newest first
// (PatientListOrder), in the columns of Table_PatientInfo, with the operator's tick in the name
// column. It holds stored values only; how they look is the page's.
//
// The list's length is counted when its filter is set, and the rows are read as the view asks
// for them, a window at a time (PatientListReader), keeping only a few windows near the view
// (PatientListWindows): a list of a million samples costs the memory of a day's, and its end
// is one window's read away. No read stays open between two of them.
//
// Past a length (setMaxSliceRows) the model shows the views a slice of the list, a run of
// consecutive rows from sliceFirst() on, and the view scrolls the slice along the whole list
// (setSliceFirst): a view keeps a little for every row it has, and a list of a million
// samples would cost it megabytes. Row numbers of the model's own functions are rows of the
// slice; samples entering or leaving the list outside it are told by sliceShifted().
//
// The list follows the store by itself: a sample stored that the filter takes enters at its
// place (rowsInserted), an edited one is read again (dataChanged) or enters or leaves the list
// when the edit changed what the filter says of it, a removed one leaves (rowsRemoved). The
// view's current and selected rows thus stay on their samples, and no change of another
// sample resets the list. Where the held rows cannot tell a place and the counts leave it
// open, the list is read again with its persistent indexes carried over by key (refresh()).
//
// Stored samples may enter at a pace (setArrivalInterval): the first after a quiet interval
// at once, those arriving within the interval together at its end, so that a road storing
// hundreds of results a second costs the view one layout and one paint per interval, not per
// result. Any other change of the store lets the waiting samples enter first, as does
// enterArrived() (the page, before it looks for a sample it has just stored).
class PatientListModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kWindowRows = 200;
    static constexpr int kMaxWindows = 6;
    // The rows a view is shown at most at a time (more only while samples enter the slice).
    static constexpr int kSliceRows = 20000;

    explicit PatientListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // A new list: the samples the filter (a WHERE condition; empty for every sample) takes.
    // Ticks stay with their samples, except a tick-all, which belonged to the list before.
    void setFilter(const QString &filter);
    QString filter() const { return m_reader.filter(); }
    // The engine refused the filter (logged): the list is empty.
    bool isRefused() const { return m_refused; }
    // Milliseconds stored samples wait to enter together; 0 (the default): each at once.
    void setArrivalInterval(int ms) { m_arrivalMs = std::max(0, ms); }
    // Lets the samples waiting to enter do so now.
    void enterArrived();
    // Counts and reads the list again, the view's current and selected samples kept.
    void refresh();

    // The whole list's rows, and the slice of them the views are shown.
    int wholeRows() const { return m_keyed + m_unkeyed; }
    // Of them, the samples: the rows without a key stand after them.
    int keyedRows() const { return m_keyed; }
    int sliceFirst() const { return m_sliceFirst; }
    bool isSliced() const { return wholeRows() > rowCount(); }
    // The slice from the whole list's row `first` on (kept within the list). The views' rows
    // outside the new slice lose their indexes (layoutChanged); those inside stay on their
    // samples.
    void setSliceFirst(int first);
    // A list longer than `rows` is shown as a slice of so many rows; from the next list on.
    void setMaxSliceRows(int rows) { m_maxSliceRows = std::max(1, rows); }

    // The sample of a row (invalid for a row that lacks its key), and the row of a listed
    // sample (-1 when the list does not hold it, or holds it outside the slice).
    SampleKey sampleKey(int row) const;
    int rowOf(const SampleKey &key) const;
    // The sample's row in the whole list (-1 when the list does not hold it), and a row of the
    // whole list as a row of the slice (-1 outside it).
    int wholeRowOf(const SampleKey &key) const;
    int sliceRowOf(int wholeRow) const;
    // The stored row as one value.
    PatientRecord record(int row) const;

    bool isTicked(const SampleKey &key) const { return m_ticks.isTicked(key); }
    // Ticks or unticks without the untick signal (the page's own ticks).
    void setTicked(const SampleKey &key, bool ticked);
    void tickAll();
    void clearTicks();
    bool hasTicks() const { return !m_ticks.isEmpty(); }
    // The ticked samples in list order (a tick-all reads the list's keys for it).
    QVector<SampleKey> tickedSamples() const;

    // What the model holds now, for its tests and the bench.
    int heldRows() const { return m_windows.heldRows(); }

signals:
    // The operator unticked a sample (the page's tick-all box then unticks).
    void sampleUnticked();
    // Samples are about to enter or leave the whole list outside the slice; then `count`
    // entered (a negative count: left) at the whole list's row `first`, the slice moved along
    // with its samples if they were above it.
    void sliceAboutToShift();
    void sliceShifted(int first, int count);

private:
    const PatientListRow *rowAt(int row) const;
    const PatientListRow *wholeRowAt(int row) const;
    // Where the whole list's row stands to the slice: -1 above it, 0 in it, 1 below it; a
    // row entering at the slice's first row enters it only at the list's top.
    int sideOf(int wholeRow, bool entering) const;
    void fitSlice();
    // The rows' numbers changed with the slice's place: the views' row headers read again.
    void renumber();
    void read(int row) const;
    void readFar(int row) const;
    void readUnkeyed(int row) const;
    void hold(int first, QVector<PatientListRow> rows, int expected) const;
    QVector<int> pinnedRows() const;
    void recount();
    void scheduleRefresh() const;

    void onSamplesChanged(SampleStore::Change change, const QVector<SampleKey> &keys);
    void arrived(const QVector<SampleKey> &keys);
    void enter(QVector<SampleKey> keys);
    void insertAt(int row, const PatientListRow &value);
    // The rows enter at `first`; from then on the reads pass by only `stillUnlisted`.
    void insertBlock(int first, const QVector<PatientListRow> &rows,
                     const QVector<SampleKey> &stillUnlisted);
    void leave(QVector<SampleKey> keys);
    void edit(const QVector<SampleKey> &keys, bool rowsChanged);
    // Where a sample the list does not hold stands, or would stand, in it.
    int placeOf(const SampleKey &key) const;
    // `lastGone`: the row is the last of the gone samples the reads count in (leave()).
    void removeAt(int row, bool lastGone = false);
    void emitRowChanged(int wholeRow);

    PatientListReader m_reader;
    mutable PatientListWindows m_windows;
    PatientListTicks m_ticks;
    int m_keyed = 0;
    int m_unkeyed = 0;
    int m_sliceFirst = 0;
    int m_sliceRows = 0;
    int m_maxSliceRows = kSliceRows;
    bool m_refused = false;
    mutable bool m_refreshDue = false;
    int m_arrivalMs = 0;
    QVector<SampleKey> m_arrived;
    ClockTimer *m_arrivalTimer = nullptr;
    bool m_enteredOnce = false;
    qint64 m_lastEnteredMs = 0;
};
