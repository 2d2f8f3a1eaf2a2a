#pragma once

#include <QSqlTableModel>

// Table_TestPara: default reference limits and units per test in both unit systems. The test
// name and the units are fixed; the four limits carry an edit icon.
class TestParaModel : public QSqlTableModel
{
public:
    TestParaModel();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
