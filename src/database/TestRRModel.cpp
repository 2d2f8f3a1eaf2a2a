/*
 * Shows the age limits with two decimals, 1.5 as 1.50; a NULL age shows as 0.00.
 */
#include "database/TestRRModel.h"

#include "database/TableNames.h"

#include <QSqlDatabase>

TestRRModel::TestRRModel() : QSqlTableModel(nullptr, QSqlDatabase::database())
{
}

QVariant TestRRModel::data(const QModelIndex &index, int role) const
{
    // Other roles pass through, so an editor gets the unrounded stored value.
    if (role == Qt::DisplayRole
        && (index.column() == TestRangeTable::AgeLowColumn
            || index.column() == TestRangeTable::AgeHighColumn))
        return QString::number(QSqlTableModel::data(index, role).toDouble(), 'f', 2);
    return QSqlTableModel::data(index, role);
}
