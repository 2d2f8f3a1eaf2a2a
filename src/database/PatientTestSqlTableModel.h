#pragma once

#include "database/SampleKey.h"
#include "database/StoreWrittenTableModel.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlTableModel>
#include <QString>

// The shared model of Table_PatientTest, one row per test of a sample: the stored values,
// which cells the operator edits, and the print tick. How a window shows the rows is the
// window's (the patient page's display model); reading a row never writes it.
//
// Which tests print is a tick per test row, kept by the row's identity (sample, test number
// and name), so re-filtering or re-selecting never moves it; a test without an entry is
// ticked.
class PatientTestSqlTableModel : public StoreWrittenTableModel
{
public:
    PatientTestSqlTableModel();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value,
                 int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Lists the tests of one sample. Its key stays at hand for the store's notices of the rows
    // written meanwhile; a filter set otherwise forgets it.
    void setSample(const SampleKey &key);
    SampleKey sample() const { return m_sample; }
    void setFilter(const QString &filter) override;

    // Test row identity -> tick (2 ticked, 0 unticked).
    QHash<QString, int> &checkStateMap() { return m_checkStates; }
    QString rowKey(int row) const;
    int checkState(int row) const;
    // Sets one row's tick as the page decides it (no "last tick" rule).
    void setCheckState(int row, int state);
    // Rows of the current filter that are ticked, ascending (every row is fetched first).
    QList<int> checkedRows();

protected:
    // The sort the page sets (Test_ID), tests that share a number as they were stored: the
    // table's index lists a sample's tests by name.
    QString orderByClause() const override;
    // Every row write goes through the sample store, which writes samples alone.
    StoreResult writeToStore(QSqlDriver::StatementType type, const QSqlRecord &values,
                             const QSqlRecord &where, int row) override;

private:
    bool isLocalTest(const QString &name) const;
    QString storedText(int row, int column) const;

    QHash<QString, int> m_checkStates;
    SampleKey m_sample;
};
