#pragma once

#include <QIdentityProxyModel>
#include <QSet>

// The look of the settings tables the operator edits in place (reference ranges, test
// parameters), over their plain models: centred cells, and the edit icon on the columns that
// take an edit (every column when none is named).
class EditIconDisplayModel final : public QIdentityProxyModel
{
public:
    explicit EditIconDisplayModel(const QSet<int> &editedColumns = {},
                                  QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QSet<int> m_editedColumns;
};
