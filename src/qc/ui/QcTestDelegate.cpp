/*
 * Lets the operator correct one QC result in place and sends the change to the sample store
 * instead of the model. Opening an editor notes the shown text and the row's key on the editor
 * itself; committing compares the text with the noted one, looks the key up in the list, checks
 * the typed number and then stores it. The model is never set for the result column, so after a
 * refusal or a failed save the cell still has its stored value.
 */
#include "qc/ui/QcTestDelegate.h"

#include "database/SampleStore.h"
#include "foundation/LogCategories.h"
#include "database/QcNumber.h"
#include "database/TableNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QVariant>

namespace {

// Names of the dynamic properties that carry the state of one edit. They sit on the editor because
// the delegate's methods are const and its notes must end with that editor.
const char kKeyProperty[] = "qcResultKey";
const char kShownProperty[] = "qcShownResult";

// The stored key of a result row: check time (whole seconds), test name and machine.
QVariantList keyOf(const QAbstractItemModel *model, int row)
{
    // The edit role gives the stored columns; the display role may give a text made for the list.
    const auto stored = [model, row](int column) {
        return model->index(row, column).data(Qt::EditRole);
    };
    return {stored(QcResultTable::ChkDatetimeColumn).toLongLong(),
            stored(QcResultTable::TestNameColumn).toString(),
            stored(QcResultTable::MachineIdColumn).toString()};
}

// Tries the row the editor was opened on first, then searches the whole list. Returns -1 when no
// row has the key.
int rowOfKey(QAbstractItemModel *model, const QVariantList &key, int hint)
{
    if (hint >= 0 && hint < model->rowCount() && keyOf(model, hint) == key)
        return hint;
    // An SQL model loads its rows in portions, so a row not fetched yet would otherwise count as
    // gone.
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    for (int row = 0; row < model->rowCount(); ++row) {
        if (keyOf(model, row) == key)
            return row;
    }
    return -1;
}

QString text(const char *source)
{
    // The context must be the one named in the QT_TRANSLATE_NOOP marks below, or the lookup misses
    // and the Chinese source text is shown.
    return QCoreApplication::translate("QcTestDelegate", source);
}

} // namespace

QcTestDelegate::QcTestDelegate(QObject *parent) : QItemDelegate(parent)
{
}

bool QcTestDelegate::typedResult(const QString &text, double *value)
{
    return QcNumber::readTyped(text, QcNumber::Kind::Result, value);
}

QWidget *QcTestDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // The test name is part of the row's key and the other columns are stored values the
    // list does not offer for editing.
    if (index.column() != kResultColumn)
        return nullptr;
    return QItemDelegate::createEditor(parent, option, index);
}

void QcTestDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (index.column() != kResultColumn || !line) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString shown = index.data(Qt::DisplayRole).toString();
    line->setText(shown);
    // Text, shown text and key are set together, so they describe the same row even if the view
    // fills the editor again.
    line->setProperty(kShownProperty, shown);
    line->setProperty(kKeyProperty, keyOf(index.model(), index.row()));
}

void QcTestDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                  const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (index.column() != kResultColumn || !line) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Compares texts, not numbers: if 1.23456 is shown as 1.23 and left alone, 1.23 equals 1.23
    // and the stored 1.23456 stays as it is.
    if (line->text() == line->property(kShownProperty).toString())
        return;
    // The key comes from the editor, because the index may stand for another run's row after a
    // re-read; its row number serves only as a hint.
    const QVariantList key = line->property(kKeyProperty).toList();
    if (rowOfKey(model, key, index.row()) < 0) {
        qCWarning(lcQc).noquote() << "qc: the edited QC result is no longer listed; nothing written"
                             << key;
        return;
    }
    // Whatever happens next, this text has been dealt with: a box below takes the focus,
    // and the editor's commit on losing it must not write or ask again.
    const QString typed = line->text();
    // A second commit of the same text now ends at the comparison above, while a text typed anew
    // differs and is handled.
    line->setProperty(kShownProperty, typed);
    double value = 0;
    if (!typedResult(typed, &value)) {
        qCWarning(lcQc).noquote() << "qc: typed QC result refused, not a result:" << key
                                  << typed.left(32);
        const QString why =
            typed.trimmed().isEmpty()
                ? text(QT_TRANSLATE_NOOP("QcTestDelegate", "未输入质控结果，结果未修改。"))
                : text(QT_TRANSLATE_NOOP("QcTestDelegate",
                                         "“%1”不是有效的质控结果，结果未修改。"))
                      .arg(typed.left(32));
        const QString range = text(QT_TRANSLATE_NOOP("QcTestDelegate",
                                                     "请输入 %1 至 %2 之间的数值。"))
                                  .arg(QcNumber::lowestText(QcNumber::Kind::Result),
                                       QcNumber::largestText());
        QMessageBox::warning(editor->window(),
                             text(QT_TRANSLATE_NOOP("QcTestDelegate", "警告")),
                             why + QLatin1Char('\n') + range, QMessageBox::Yes);
        return;
    }
    // The store writes it and tells the lists showing the run to re-read it.
    const SampleKey run{key.at(0).toLongLong(), key.at(2).toString()};
    // The key holds time, test name and machine in that order, so the run takes parts 0 and 2 and
    // the test part 1.
    const StoreResult stored =
        SampleStore::instance()->storeQcResult(run, key.at(1).toString(), value);
    if (!stored.isStored()) {
        qCWarning(lcQc).noquote() << "qc: QC result not stored" << key << stored.reason();
        QMessageBox::warning(editor->window(), text(QT_TRANSLATE_NOOP("QcTestDelegate", "警告")),
                             text(QT_TRANSLATE_NOOP("QcTestDelegate", "保存失败")),
                             QMessageBox::Yes);
    }
}
