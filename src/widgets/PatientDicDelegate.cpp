/*
 * Edits dictionary cells and keeps the search code in step with the entry. When editing of an
 * entry ends, commitAndCloseEditor() emits commitData(), upon which the view calls setModelData()
 * to store the text and its derived code, and then asks for the next cell to be edited. Other
 * columns keep the QItemDelegate behaviour.
 */
#include "widgets/PatientDicDelegate.h"

#include "database/TableNames.h"
#include "foundation/OperatorText.h"
#include "foundation/PinyinInitials.h"

#include <QLineEdit>

namespace {
const int kEntryColumn = DictionaryTable::EntryColumn;
const int kCodeColumn = DictionaryTable::MnemonicColumn;
}

PatientDicDelegate::PatientDicDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QWidget *PatientDicDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (index.column() == kEntryColumn) {
        auto *editor = new QLineEdit(parent);
        // Only the entry's editor is connected; the code's editor closes in the standard way.
        connect(editor, &QLineEdit::editingFinished, this,
                &PatientDicDelegate::commitAndCloseEditor);
        return editor;
    }
    if (index.column() == kCodeColumn)
        return new QLineEdit(parent);
    return QItemDelegate::createEditor(parent, option, index);
}

void PatientDicDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QItemDelegate::setEditorData(editor, index);
}

void PatientDicDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || (index.column() != kEntryColumn && index.column() != kCodeColumn)) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Leaving a cell without a change writes nothing: a code the operator corrected by hand
    // must not be regenerated just because the entry's editor was opened again.
    const QString text = OperatorText::withoutControls(line->text());
    // The comparison comes before upper-casing, so a code typed as "abc" over "ABC" counts as
    // changed and is written again as "ABC".
    if (text == model->data(index, Qt::EditRole).toString())
        return;
    if (index.column() == kEntryColumn) {
        model->setData(index, text, Qt::EditRole);
        // Overwrites whatever code the row had, since the entry has changed.
        model->setData(index.sibling(index.row(), kCodeColumn), pinyinInitialsOf(text),
                       Qt::EditRole);
    } else {
        model->setData(index, text.toUpper(), Qt::EditRole);
    }
}

void PatientDicDelegate::commitAndCloseEditor()
{
    // The editor is known only through sender(), so a direct call does nothing.
    auto *editor = qobject_cast<QWidget *>(sender());
    if (!editor)
        return;
    // Commit first: closing lets the view dispose of the editor whose text is still needed.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
}
