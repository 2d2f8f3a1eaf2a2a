/*
 * Writes an edited cell of the added-items table back to its model, stripping control characters
 * from the two name columns and deriving the second from the first when it is empty; other columns
 * go to the base class.
 */
#include "settings/ui/ItemDicDelegate.h"

#include "database/TableNames.h"
#include "foundation/OperatorText.h"
#include "foundation/PinyinInitials.h"

#include <QLineEdit>

namespace {
const int kNameColumn = ItemTable::NameColumn;
const int kChineseColumn = ItemTable::ChineseNameColumn;
}

ItemDicDelegate::ItemDicDelegate(QObject *parent)
    : PatientDicDelegate(parent)
{
}

void ItemDicDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                   const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || (index.column() != kNameColumn && index.column() != kChineseColumn)) {
        PatientDicDelegate::setModelData(editor, model, index);
        return;
    }
    const QString text = OperatorText::withoutControls(line->text());
    // Leaving a cell unchanged writes nothing, so confirming the same test name does not fill an
    // empty second column either.
    if (text == model->data(index, Qt::EditRole).toString())
        return;
    model->setData(index, text, Qt::EditRole);
    if (index.column() != kNameColumn)
        return;
    const QModelIndex chinese = index.sibling(index.row(), kChineseColumn);
    // The second column is read only after the new name is written: text already there survives a
    // renamed test.
    if (model->data(chinese, Qt::EditRole).toString().isEmpty())
        model->setData(chinese, pinyinInitialsOf(text), Qt::EditRole);
}
