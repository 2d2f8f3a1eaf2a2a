#include "database/TestParaModel.h"

#include "database/TableNames.h"

#include <QSqlDatabase>

TestParaModel::TestParaModel() : QSqlTableModel(nullptr, QSqlDatabase::database())
{
}

Qt::ItemFlags TestParaModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The test and its units stay as defined; only the limits take an edit.
    const int c = index.column();
    if (c == TestParaTable::NameColumn || c == TestParaTable::UnitSiColumn
        || c == TestParaTable::UnitCommonColumn)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}
