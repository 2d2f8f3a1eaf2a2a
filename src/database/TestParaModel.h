#pragma once

#include <QSqlTableModel>

// Table_TestPara: default reference limits and units per test in both unit systems. The test
// name and the units are fixed; the four limits take an edit (the window that edits them
// marks them with EditIconDisplayModel).
class TestParaModel : public QSqlTableModel
{
public:
    TestParaModel();

    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
