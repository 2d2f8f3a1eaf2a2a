#pragma once

#include "database/TableNames.h"

#include <QItemDelegate>

// The editor of the QC result list: the operator corrects a result in place. Only the result
// column (8, the formatted result) opens an editor; what is typed is stored as the row's
// Test_Result in the row's own unit. Leaving the editor without a change writes nothing, so
// looking at a result never rounds it. A text that is no result a measurement can have
// ("abc", "NaN", "1e309", an emptied cell) is refused with a box: nothing is written and the
// cell shows the stored result again. The row is found again by its key before writing (a
// row the list no longer shows is not written), and the sample store writes that one stored
// result by its key, so a list re-read meanwhile never has another run's result overwritten.
// The list shows the stored value once the store says the run changed.
class QcTestDelegate : public QItemDelegate
{
public:
    explicit QcTestDelegate(QObject *parent = nullptr);

    // The list shows the result in the unit's column (QcResultDisplayModel).
    static constexpr int kResultColumn = QcResultTable::UnitColumn;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // What a typed result stores: a decimal comma is a decimal point; false for a text that
    // is no finite number within QcNumber's range of results.
    static bool typedResult(const QString &text, double *value);
};
