#pragma once

#include "database/StoreWrittenTableModel.h"

#include <QSqlDriver>
#include <QSqlTableModel>

// The shared model of Table_QCResult, one row per test of a QC run. Columns 7 to 9 show the
// display name, the result with its test's decimals in its own unit system, and the unit;
// the edit role and whole records keep the stored columns.
class QCTestsqlTableModel : public StoreWrittenTableModel
{
public:
    QCTestsqlTableModel();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    // Every row write goes through the sample store, which writes QC runs alone and tells the
    // QC lists which run changed. A change counts only when it reached exactly one stored row.
    StoreResult writeToStore(QSqlDriver::StatementType type, const QSqlRecord &values,
                             const QSqlRecord &where, int row) override;
};
