/*
 * Sets which cells of the QC results respond to the operator and routes row writes to the sample
 * store. Each write goes there with the key of its run, made of check time and machine.
 */
#include "database/QcTestSqlTableModel.h"

#include "database/SampleStore.h"
#include "database/TableNames.h"

#include <QSqlDatabase>
#include <QSqlRecord>

QcTestSqlTableModel::QcTestSqlTableModel()
    : StoreWrittenTableModel(nullptr, QSqlDatabase::database())
{
}

Qt::ItemFlags QcTestSqlTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (index.column()) {
    case QcResultTable::TestNameColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
               | Qt::ItemIsEditable;
    case QcResultTable::UnitColumn: // the list shows the result there
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    // Without ItemIsEnabled a view offers no editing here, although the cell is flagged editable.
    default:
        return Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
}

StoreResult QcTestSqlTableModel::writeToStore(QSqlDriver::StatementType type,
                                              const QSqlRecord &values, const QSqlRecord &where,
                                              int)
{
    // The run of the row: its stored key, or what a new row brings.
    const QSqlRecord &run = type == QSqlDriver::InsertStatement ? values : where;
    // An update that changes the key still goes under the old one. A field absent from the record
    // reads as 0 or an empty string.
    const SampleKey key{run.value(QcResultTable::Sample_ChkDatetime).toLongLong(),
                        run.value(QcResultTable::Machine_ID).toString()};
    return SampleStore::instance()->writeQcRow(type, values, where, key);
}
