#include "patient/ui/PatientTestDelegate.h"

#include "database/AccessInterface.h"
#include "foundation/GlobalVariable.h"
#include "patient/PatientSampleLookup.h"
#include "patient/ResultMerger.h"
#include "patient/TestItemLookup.h"
#include "patient/ui/PageHost.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegExpValidator>
#include <QSqlTableModel>

namespace {

enum Column {
    NameColumn = 2,
    ResultColumn = 3,  // shown as the Chinese name
    LowColumn = 4,     // shown as the result
    HighColumn = 5,    // shown as the range
    UnitColumn = 6,
    MarkColumn = 7,
};

const QString kRangeSeparator = QStringLiteral(" -- ");

QString stored(const QAbstractItemModel *model, const QModelIndex &index, int column)
{
    return model->data(index.sibling(index.row(), column), Qt::EditRole).toString();
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

PatientTestDelegate::PatientTestDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QString PatientTestDelegate::resultPattern()
{
    return QStringLiteral("100|([0-9]{0,5}[\\.]{0,1}[0-9]{1,3})");
}

bool PatientTestDelegate::eventFilter(QObject *editor, QEvent *event)
{
    // Another window taking the activation (the wait box of a result that arrives, another
    // program) does not end the editing: what is half typed is no name or result to store.
    // The editor keeps it and the focus comes back with the window.
    if (event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    return QItemDelegate::eventFilter(editor, event);
}

QWidget *PatientTestDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    switch (index.column()) {
    case ResultColumn:
    case HighColumn:
        return new QLineEdit(parent);
    case LowColumn: {
        auto *editor = new QLineEdit(parent);
        if (GlobalVariable::isAnalyzerTest(stored(index.model(), index, NameColumn)))
            editor->setValidator(
                new QRegExpValidator(QRegExp(resultPattern(), Qt::CaseSensitive), editor));
        return editor;
    }
    default:
        return QItemDelegate::createEditor(parent, option, index);
    }
}

QString PatientTestDelegate::editorText(const QModelIndex &index) const
{
    const QAbstractItemModel *model = index.model();
    switch (index.column()) {
    case ResultColumn: {
        const QString name = stored(model, index, NameColumn);
        const TestItemLookup::Item item = TestItemLookup::item(name);
        return item.found ? item.nameZh : name;
    }
    case LowColumn:
        return model->data(index, Qt::DisplayRole).toString();
    case HighColumn:
        return number(model->data(index.sibling(index.row(), LowColumn), Qt::EditRole).toDouble())
            + kRangeSeparator
            + number(model->data(index.sibling(index.row(), HighColumn), Qt::EditRole)
                         .toDouble());
    default:
        return model->data(index, Qt::EditRole).toString();
    }
}

void PatientTestDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && index.column() >= ResultColumn && index.column() <= HighColumn) {
        line->setText(editorText(index));
        return;
    }
    QItemDelegate::setEditorData(editor, index);
}

void PatientTestDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const int column = index.column();
    if (!line || column < NameColumn || column > UnitColumn) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An editor opened and left alone must not turn what it showed back into data: the shown
    // result of a qualitative code is a word, the shown range is rounded.
    const QString text = line->text();
    if (text == editorText(index))
        return;

    switch (column) {
    case NameColumn:
        setName(text, model, index, editor);
        break;
    case ResultColumn:
        setChineseName(text, index);
        break;
    case LowColumn:
        setResult(text, model, index);
        break;
    case HighColumn:
        setRange(text, model, index, editor);
        break;
    case UnitColumn: {
        const TestItemLookup::Item item = TestItemLookup::item(stored(model, index, NameColumn));
        if (item.found)
            TestItemLookup::setItemUnit(item.nameEn, text);
        QItemDelegate::setModelData(editor, model, index);
        break;
    }
    default:
        break;
    }
}

void PatientTestDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    QItemDelegate::destroyEditor(editor, index);
    if (m_editorClosed)
        m_editorClosed();
}

void PatientTestDelegate::setName(const QString &typed, QAbstractItemModel *model,
                                  const QModelIndex &index, QWidget *editor) const
{
    if (typed.isEmpty())
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (row == index.row())
            continue;
        if (stored(model, model->index(row, NameColumn), NameColumn)
                .compare(typed, Qt::CaseInsensitive) == 0) {
            warn(editor, tr("该项目已存在！"));
            return;
        }
    }

    AccessInterface *db = AccessInterface::instance();
    QString name = typed;
    bool known = false;
    const QMap<QString, QString> &names = db->testNameMap();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.key().compare(typed, Qt::CaseInsensitive) == 0) {
            name = it.key();
            known = true;
            break;
        }
    }

    auto write = [&](int column, const QVariant &value) {
        model->setData(index.sibling(index.row(), column), value, Qt::EditRole);
    };
    if (!known) {
        TestItemLookup::addItem(name);
        db->loadNameMaps();
        write(NameColumn, name);
        write(LowColumn, 0);
        write(HighColumn, 0);
        write(UnitColumn, QString());
    } else if (const TestItemLookup::Item item = TestItemLookup::item(name); item.found) {
        write(NameColumn, name);
        write(LowColumn, item.low);
        write(HighColumn, item.high);
        write(UnitColumn, item.unit);
    } else {
        write(NameColumn, name);
        const PatientSampleLookup::SampleInfo sample = PatientSampleLookup::sampleInfo(m_sample);
        const bool common = unitSystem(model, index) == QLatin1String("Common");
        const TestItemLookup::Range range =
            TestItemLookup::referenceRange(name, sample.sex, sample.age, common);
        const TestItemLookup::Parameter parameter = TestItemLookup::parameter(name);
        double low = 0;
        double high = 0;
        QString unit;
        if (range.found) {
            low = range.low;
            high = range.high;
        } else if (parameter.found) {
            low = common ? parameter.lowCommon : parameter.lowSi;
            high = common ? parameter.highCommon : parameter.highSi;
        }
        if (parameter.found)
            unit = common ? parameter.unitCommon : parameter.unitSi;
        write(LowColumn, low);
        write(HighColumn, high);
        write(UnitColumn, unit);
    }
    if (auto *table = qobject_cast<QSqlTableModel *>(model))
        table->submitAll();
}

void PatientTestDelegate::setChineseName(const QString &text, const QModelIndex &index) const
{
    if (text.isEmpty())
        return;
    const TestItemLookup::Item item =
        TestItemLookup::item(stored(index.model(), index, NameColumn));
    if (!item.found)
        return;
    TestItemLookup::setItemNameZh(item.nameEn, text);
    AccessInterface::instance()->loadNameMaps();
}

void PatientTestDelegate::setResult(const QString &text, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const QString name = stored(model, index, NameColumn);
    bool isNumber = false;
    double value = text.toDouble(&isNumber);
    if (!isNumber)
        value = 0;
    auto write = [&](int column, const QVariant &data) {
        model->setData(index.sibling(index.row(), column), data, Qt::EditRole);
    };
    if (value != 0) {
        if (GlobalVariable::isAnalyzerTest(name)) {
            const QString mark = AccessInterface::instance()->formatResultMark(
                name, value, unitSystem(model, index), false, 0, 0);
            if (ResultMerger::isLimitMark(mark)) {
                write(MarkColumn, mark);
                write(ResultColumn, 0);
                return;
            }
        }
        write(ResultColumn, value);
        return;
    }
    const bool onlyZeros = !text.isEmpty() ? text.count(QLatin1Char('0')) == text.size() : true;
    write(MarkColumn, onlyZeros ? QStringLiteral("0") : text);
    write(ResultColumn, 0);
}

void PatientTestDelegate::setRange(const QString &text, QAbstractItemModel *model,
                                   const QModelIndex &index, QWidget *editor) const
{
    const QString range = text.simplified();
    if (!range.contains(kRangeSeparator)) {
        warn(editor, tr("输入格式错误！xx -- xx"));
        return;
    }
    const QStringList parts = range.split(kRangeSeparator);
    const double low = parts.value(0).toDouble();
    const double high = parts.value(1).toDouble();
    model->setData(index.sibling(index.row(), LowColumn), low, Qt::EditRole);
    model->setData(index.sibling(index.row(), HighColumn), high, Qt::EditRole);
    const TestItemLookup::Item item = TestItemLookup::item(stored(model, index, NameColumn));
    if (item.found)
        TestItemLookup::setItemLimits(item.nameEn, low, high);
}

QString PatientTestDelegate::unitSystem(const QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    // The sample says in which system its analyzer reported; the unit of a single row is
    // only a guess (most units are the same in both systems).
    const PatientSampleLookup::SampleInfo sample = PatientSampleLookup::sampleInfo(m_sample);
    if (sample.found && !sample.unitType.isEmpty())
        return sample.unitType == QLatin1String("Common") ? QStringLiteral("Common")
                                                          : QStringLiteral("SI");
    return AccessInterface::unitSystemOf(stored(model, index, NameColumn),
                                         stored(model, index, UnitColumn));
}

void PatientTestDelegate::warn(QWidget *editor, const QString &text)
{
    QMessageBox::warning(PageHost::dialogParent(editor ? editor->window() : nullptr),
                         tr("警告"), text, QMessageBox::Yes);
}
