#pragma once

#include "database/SampleKey.h"

#include <QHash>
#include <QList>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>

// The shared model of Table_PatientInfo, one row per sample: centred cells, the check time
// in Asia/Shanghai, a background that flags interference, and a tick box in column 0.
//
// Ticks are kept by sample key (check time and machine number), not by row number: a new
// import, a re-filter or a re-sort never moves a tick onto another sample. Rows are asked and
// answered by row number of the current filter.
class PatientInfoSqlTableModel : public QSqlTableModel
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
    // The row as it is stored now, read again by its key, ready to be changed and handed to
    // setRecord; empty (with lastError saying why) when the key no longer finds one row. The model writes only what differs from its copy of a row; a copy older
    // than the table would let a value set back to the copy's (a "send again" mark after an
    // acknowledgement) look unchanged and never reach the table.
    QSqlRecord storedRecord(int row);
    int checkState(int row) const;
    // Ticks or unticks one row's sample without the untick signal (the page's tick-all box).
    void setCheckState(int row, int state);
    // Every row of the current filter (all rows are fetched first).
    void setAllCheckStates(int state);
    void clearCheckStates() { m_checkStates.clear(); }

    static QColor interferenceColor();
    static QColor plainColor();

signals:
    void Signals_setCheckBoxPrintallUn();

protected:
    // A change counts only when it reached exactly one stored row: the engine reports an
    // UPDATE that matched nothing (the sample was removed or re-keyed elsewhere) as a
    // success, and a file that still held a sample twice would change both copies. A removal
    // that finds nothing succeeds: the sample is gone, as asked.
    bool updateRowInTable(int row, const QSqlRecord &values) override;
    bool deleteRowFromTable(int row) override;

private:
    bool changeOneRow(QSqlDriver::StatementType type, const QSqlRecord &values,
                      const QSqlRecord &where);
    QString whereOf(const QSqlRecord &key) const;
    static void bindKey(QSqlQuery &query, const QSqlRecord &key);
    static QSqlError notOneRow(int rows);

    QHash<SampleKey, int> m_checkStates;
};
