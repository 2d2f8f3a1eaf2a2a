#pragma once

#include <QSqlTableModel>

// The current language's reference-range table (by test, sex and age band). Age limits read
// with two decimals; the window that edits it adds the look (EditIconDisplayModel).
class TestRRModel : public QSqlTableModel
{
public:
    TestRRModel();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
