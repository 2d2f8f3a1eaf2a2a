#include "widgets/EditIconDisplayModel.h"

#include <QIcon>

EditIconDisplayModel::EditIconDisplayModel(const QSet<int> &editedColumns, QObject *parent)
    : QIdentityProxyModel(parent), m_editedColumns(editedColumns)
{
}

QVariant EditIconDisplayModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::DecorationRole) {
        if (m_editedColumns.isEmpty() || m_editedColumns.contains(index.column()))
            return QIcon(QStringLiteral(":/images/edit.png"));
        return QVariant();
    }
    return QIdentityProxyModel::data(index, role);
}
