#pragma once

#include "database/StoreWrittenTableModel.h"

#include <QSqlDriver>
#include <QSqlTableModel>

// The shared model of Table_QCResult, one row per test of a QC run: the stored values and
// which cells the operator edits. How the QC result list shows them is the list's (its
// display model).
class QcTestSqlTableModel : public StoreWrittenTableModel
{
public:
    QcTestSqlTableModel();

    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    // Every row write goes through the sample store, which writes QC runs alone and tells the
    // QC lists which run changed. A change counts only when it reached exactly one stored row.
    StoreResult writeToStore(QSqlDriver::StatementType type, const QSqlRecord &values,
                             const QSqlRecord &where, int row) override;
};
