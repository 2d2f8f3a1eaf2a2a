#include "database/TestParaModel.h"

#include <QSqlDatabase>

TestParaModel::TestParaModel() : QSqlTableModel(nullptr, QSqlDatabase::database())
{
}

Qt::ItemFlags TestParaModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int c = index.column();
    if (c == 0 || c == 3 || c == 6)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
