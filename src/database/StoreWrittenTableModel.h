#pragma once

#include "database/StoreResult.h"

#include <QSqlDriver>
#include <QSqlTableModel>

// A shared table model whose row writes go through the sample store instead of its own SQL:
// the store writes samples and QC runs alone, and tells the lists which ones changed. The
// model's edit signals (beforeUpdate, beforeInsert, beforeDelete) still come first, so their
// listeners can amend the record that is written.
class StoreWrittenTableModel : public QSqlTableModel
{
    Q_OBJECT
public:
    using QSqlTableModel::QSqlTableModel;

protected:
    // One row write handed to the store; `row` is the model's row, -1 for a new one. A
    // refusal's database error becomes the model's last error.
    virtual StoreResult writeToStore(QSqlDriver::StatementType type, const QSqlRecord &values,
                                     const QSqlRecord &where, int row) = 0;

    bool updateRowInTable(int row, const QSqlRecord &values) final;
    bool deleteRowFromTable(int row) final;
    bool insertRowIntoTable(const QSqlRecord &values) final;

private:
    bool write(QSqlDriver::StatementType type, const QSqlRecord &values, const QSqlRecord &where,
               int row);
};
