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

    // The sample of a row (invalid for a row that lacks its key), and the row of a listed
    // sample (-1 when the list does not hold it).
    SampleKey sampleKey(int row) const;
    int rowOf(const SampleKey &key) const;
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

private:
    const PatientListRow *rowAt(int row) const;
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
    void removeAt(int row);
    void emitRowChanged(int row);

    PatientListReader m_reader;
    mutable PatientListWindows m_windows;
    PatientListTicks m_ticks;
    int m_keyed = 0;
    int m_unkeyed = 0;
    bool m_refused = false;
    mutable bool m_refreshDue = false;
    int m_arrivalMs = 0;
    QVector<SampleKey> m_arrived;
    ClockTimer *m_arrivalTimer = nullptr;
    bool m_enteredOnce = false;
    qint64 m_lastEnteredMs = 0;
};
