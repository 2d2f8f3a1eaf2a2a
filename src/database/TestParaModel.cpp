#include "database/TestParaModel.h"

#include <QIcon>
#include <QSqlDatabase>

TestParaModel::TestParaModel() : QSqlTableModel(nullptr, QSqlDatabase::database())
{
}

QVariant TestParaModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::DecorationRole) {
        const int c = index.column();
        if (c == 1 || c == 2 || c == 4 || c == 5)
            return QIcon(QStringLiteral(":/images/edit.png"));
    }
    return QSqlTableModel::data(index, role);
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
