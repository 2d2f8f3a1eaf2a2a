#pragma once

#include "database/SampleKey.h"
#include "database/StoreWrittenTableModel.h"

#include <QHash>
#include <QList>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>

// The shared model of Table_PatientInfo, one row per sample: the stored values and a tick box
// in column 0. How a window shows the rows is the window's (the patient page's display
// model).
//
// Ticks are kept by sample key (check time and machine number), not by row number: a new
// import, a re-filter or a re-sort never moves a tick onto another sample. Rows are asked and
// answered by row number of the current filter.
class PatientInfoSqlTableModel : public StoreWrittenTableModel
{
    Q_OBJECT
public:
    PatientInfoSqlTableModel();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Rows of the current filter whose sample is ticked, ascending (every row is fetched).
    QList<int> checkedRows();
    // The ticks themselves, by sample (2 ticked, 0 unticked; no entry is unticked).
    QHash<SampleKey, int> &checkStateMap() { return m_checkStates; }

    SampleKey sampleKey(int row) const;
    // The fetched row that shows the sample, or -1.
    int rowOfSample(const SampleKey &key) const;
    // Whether the stored sample is one the current filter takes: one look-up by the table's
    // key, however many rows the filter holds.
    bool filterTakes(const SampleKey &key) const;
    // Whether the current filter takes more than `rows` samples: a step over at most that
    // many entries of an index, without reading the rows.
    bool filterTakesMoreThan(int rows) const;
    int checkState(int row) const;
    // Ticks or unticks one row's sample without the untick signal (the page's tick-all box).
    void setCheckState(int row, int state);
    // Every row of the current filter (all rows are fetched first).
    void setAllCheckStates(int state);
    void clearCheckStates() { m_checkStates.clear(); }

signals:
    void sampleUnticked();

protected:
    // Every row write goes through the sample store, which writes samples alone. A change
    // counts only when it reached exactly one stored row; a removal that finds nothing
    // succeeds: the sample is gone, as asked.
    StoreResult writeToStore(QSqlDriver::StatementType type, const QSqlRecord &values,
                             const QSqlRecord &where, int row) override;

private:
    QHash<SampleKey, int> m_checkStates;
};
