/*
 * Sends the row writes of QSqlTableModel to writeToStore(). Each override emits the model's edit
 * signal first and then calls write(), which turns the store's answer into the success flag and
 * last error that the base class works with.
 */
#include "database/StoreWrittenTableModel.h"

#include <QSqlError>
#include <QSqlRecord>

bool StoreWrittenTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    // Listeners receive this copy by reference, and what they change in it is what gets written.
    QSqlRecord changed(values);
    emit beforeUpdate(row, changed);
    return write(QSqlDriver::UpdateStatement, changed, primaryValues(row), row);
}

bool StoreWrittenTableModel::deleteRowFromTable(int row)
{
    emit beforeDelete(row);
    return write(QSqlDriver::DeleteStatement, QSqlRecord(), primaryValues(row), row);
}

bool StoreWrittenTableModel::insertRowIntoTable(const QSqlRecord &values)
{
    QSqlRecord added(values);
    emit beforeInsert(added);
    return write(QSqlDriver::InsertStatement, added, QSqlRecord(), -1);
}

bool StoreWrittenTableModel::write(QSqlDriver::StatementType type, const QSqlRecord &values,
                                   const QSqlRecord &where, int row)
{
    const StoreResult result = writeToStore(type, values, where, row);
    // Anything but Stored returns false, a Duplicate or Ignored record included; those set an
    // empty error.
    if (!result.isStored())
        setLastError(result.databaseError());
    return result.isStored();
}
