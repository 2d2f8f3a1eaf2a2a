#include "database/TestRRModel.h"

#include <QSqlDatabase>

TestRRModel::TestRRModel() : QSqlTableModel(nullptr, QSqlDatabase::database())
{
}

QVariant TestRRModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole && (index.column() == 2 || index.column() == 3))
        return QString::number(QSqlTableModel::data(index, role).toDouble(), 'f', 2);
    return QSqlTableModel::data(index, role);
}
