/*
 * Turns what is typed into a test row into stored values, and for some tests into dictionary
 * entries too. setEditorData fills an editor with editorText, and setModelData compares the text
 * with it again, so that only a real change reaches the setter for that column. The columns shown
 * differ from the columns stored: an edit in the low limit's column goes to the result or the
 * mark, and one in the high limit's column sets both limits. The current sample supplies the sex,
 * age and unit system used when a test is named.
 */
#include "patient/ui/PatientTestDelegate.h"

#include "database/AccessInterface.h"
#include "database/TableNames.h"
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

namespace Tests = PatientTestTable;
// The page's look shows the Chinese name in the result's column, the result in the low
// limit's and the range in the high limit's (PatientTestDisplayModel); the editors follow it.

const QString kRangeSeparator = QStringLiteral(" -- ");

// Reads the Edit role of another column in the same row, which gives the stored value and not the
// text the page shows there.
QString stored(const QAbstractItemModel *model, const QModelIndex &index, int column)
{
    return model->data(index.sibling(index.row(), column), Qt::EditRole).toString();
}

// Six significant digits without trailing zeros: 5.0 becomes "5" and 3.1234567 becomes "3.12346".
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

PatientTestDelegate::PatientTestDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

// Either 100, or up to five digits, an optional point and one to three digits. So "12.5", ".5"
// and, without a point, up to eight digits match; signs and letters do not.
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
    case Tests::ResultColumn:
    case Tests::HighLimitColumn:
        return new QLineEdit(parent);
    case Tests::LowLimitColumn: {
        auto *editor = new QLineEdit(parent);
        // Other tests get no validator, because setResult keeps a typed word as a text result. The
        // validator is a child of the editor and goes with it.
        if (GlobalVariable::isAnalyzerTest(stored(index.model(), index, Tests::TestNameColumn)))
            editor->setValidator(
                new QRegExpValidator(QRegExp(resultPattern(), Qt::CaseSensitive), editor));
        return editor;
    }
    default:
        return QItemDelegate::createEditor(parent, option, index);
    }
}

// Serves both to fill the editor and to detect a change, so it must give the same text for the
// same row each time. A difference between the two calls would count as an edit.
QString PatientTestDelegate::editorText(const QModelIndex &index) const
{
    const QAbstractItemModel *model = index.model();
    switch (index.column()) {
    case Tests::ResultColumn: {
        const QString name = stored(model, index, Tests::TestNameColumn);
        const TestItemLookup::Item item = TestItemLookup::item(name);
        return item.found ? item.nameZh : name;
    }
    case Tests::LowLimitColumn:
        // The display text is used because this column shows the result, while its Edit value is
        // the low limit.
        return model->data(index, Qt::DisplayRole).toString();
    case Tests::HighLimitColumn: {
        const auto limit = [model, &index](int column) {
            return number(model->data(index.sibling(index.row(), column), Qt::EditRole)
                              .toDouble());
        };
        return limit(Tests::LowLimitColumn) + kRangeSeparator + limit(Tests::HighLimitColumn);
    }
    default:
        return model->data(index, Qt::EditRole).toString();
    }
}

void PatientTestDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    // The range check relies on the result, low limit and high limit columns being numbered in
    // that order, as does the wider one in setModelData.
    if (line && index.column() >= Tests::ResultColumn
        && index.column() <= Tests::HighLimitColumn) {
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
    if (!line || column < Tests::TestNameColumn || column > Tests::UnitColumn) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An editor opened and left alone must not turn what it showed back into data: the shown
    // result of a qualitative code is a word, the shown range is rounded.
    const QString text = line->text();
    if (text == editorText(index))
        return;

    switch (column) {
    case Tests::TestNameColumn:
        setName(text, model, index, editor);
        break;
    case Tests::ResultColumn:
        setChineseName(text, index);
        break;
    case Tests::LowLimitColumn:
        setResult(text, model, index);
        break;
    case Tests::HighLimitColumn:
        setRange(text, model, index, editor);
        break;
    case Tests::UnitColumn: {
        const TestItemLookup::Item item =
            TestItemLookup::item(stored(model, index, Tests::TestNameColumn));
        // For a dictionary item the unit goes to the dictionary as well as the row, because the
        // display model shows the dictionary's unit whenever the item is found.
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

// Names the row and fills in its limits and unit. An empty name is ignored, and one already used
// in another row, in whatever case, is refused with a warning; both leave the row as it was.
void PatientTestDelegate::setName(const QString &typed, QAbstractItemModel *model,
                                  const QModelIndex &index, QWidget *editor) const
{
    if (typed.isEmpty())
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (row == index.row())
            continue;
        if (stored(model, model->index(row, Tests::TestNameColumn), Tests::TestNameColumn)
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
        // Takes over the spelling of the known name: with "ALT" in the map, a typed "alt" is
        // stored as "ALT".
        if (it.key().compare(typed, Qt::CaseInsensitive) == 0) {
            name = it.key();
            known = true;
            break;
        }
    }

    auto write = [&](int column, const QVariant &value) {
        model->setData(index.sibling(index.row(), column), value, Qt::EditRole);
    };
    // An unknown name becomes a new dictionary item with empty limits and unit. The maps are
    // reloaded at once, so that later lookups through testNameMap read them afresh.
    if (!known) {
        TestItemLookup::addItem(name);
        db->loadNameMaps();
        write(Tests::TestNameColumn, name);
        write(Tests::LowLimitColumn, 0);
        write(Tests::HighLimitColumn, 0);
        write(Tests::UnitColumn, QString());
    } else if (const TestItemLookup::Item item = TestItemLookup::item(name); item.found) {
        write(Tests::TestNameColumn, name);
        write(Tests::LowLimitColumn, item.low);
        write(Tests::HighLimitColumn, item.high);
        write(Tests::UnitColumn, item.unit);
    } else {
        // The name is written before unitSystem is asked, since that may fall back on the name
        // stored in this row.
        write(Tests::TestNameColumn, name);
        const PatientSampleLookup::SampleInfo sample = PatientSampleLookup::sampleInfo(m_sample);
        const bool common = unitSystem(model, index) == QLatin1String("Common");
        const TestItemLookup::Range range =
            TestItemLookup::referenceRange(name, sample.sex, sample.age, common);
        const TestItemLookup::Parameter parameter = TestItemLookup::parameter(name);
        double low = 0;
        double high = 0;
        QString unit;
        // The reference range for the sample's sex and age comes first, then the parameter's own
        // limits in the chosen system, and 0 to 0 if neither exists. The unit comes from the
        // parameter even when the range does not.
        if (range.found) {
            low = range.low;
            high = range.high;
        } else if (parameter.found) {
            low = common ? parameter.lowCommon : parameter.lowSi;
            high = common ? parameter.highCommon : parameter.highSi;
        }
        if (parameter.found)
            unit = common ? parameter.unitCommon : parameter.unitSi;
        write(Tests::LowLimitColumn, low);
        write(Tests::HighLimitColumn, high);
        write(Tests::UnitColumn, unit);
    }
    // submitAll sends all pending changes of the table, not just this row's. A model that is not a
    // QSqlTableModel gets no submit here.
    if (auto *table = qobject_cast<QSqlTableModel *>(model))
        table->submitAll();
}

// Changes the dictionary and not the row: the column under this editor stores the result, which
// must stay untouched. Empty text and tests without a dictionary item are ignored. The reload
// refreshes the map from which the display model takes the name.
void PatientTestDelegate::setChineseName(const QString &text, const QModelIndex &index) const
{
    if (text.isEmpty())
        return;
    const TestItemLookup::Item item =
        TestItemLookup::item(stored(index.model(), index, Tests::TestNameColumn));
    if (!item.found)
        return;
    TestItemLookup::setItemNameZh(item.nameEn, text);
    AccessInterface::instance()->loadNameMaps();
}

// Stores a nonzero number as the result, and anything else as a mark beside a result of 0. "5.2"
// gives result 5.2, "neg" gives mark "neg", and "00" or empty text gives mark "0".
void PatientTestDelegate::setResult(const QString &text, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const QString name = stored(model, index, Tests::TestNameColumn);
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
            // A value whose mark is a limit mark is kept as that mark only. The result must be 0
            // then, because the display model reads the mark only for a zero result.
            if (ResultMerger::isLimitMark(mark)) {
                write(Tests::MarkColumn, mark);
                write(Tests::ResultColumn, 0);
                return;
            }
        }
        // The old mark can stay in the row, as it is not shown beside a nonzero result.
        write(Tests::ResultColumn, value);
        return;
    }
    const bool onlyZeros = !text.isEmpty() ? text.count(QLatin1Char('0')) == text.size() : true;
    write(Tests::MarkColumn, onlyZeros ? QStringLiteral("0") : text);
    write(Tests::ResultColumn, 0);
}

void PatientTestDelegate::setRange(const QString &text, QAbstractItemModel *model,
                                   const QModelIndex &index, QWidget *editor) const
{
    // simplified trims the ends and shrinks runs of blanks, so "3.5  --   9.5" passes. "3.5--9.5"
    // lacks the blanks and is refused, and so is "3.5 -- " with no second limit, since trimming
    // removes the blank the separator needs.
    const QString range = text.simplified();
    if (!range.contains(kRangeSeparator)) {
        warn(editor, tr("输入格式错误！xx -- xx"));
        return;
    }
    const QStringList parts = range.split(kRangeSeparator);
    const double low = parts.value(0).toDouble();
    const double high = parts.value(1).toDouble();
    model->setData(index.sibling(index.row(), Tests::LowLimitColumn), low, Qt::EditRole);
    model->setData(index.sibling(index.row(), Tests::HighLimitColumn), high, Qt::EditRole);
    const TestItemLookup::Item item =
        TestItemLookup::item(stored(model, index, Tests::TestNameColumn));
    // The display model takes the range of a dictionary item from the dictionary, so writing only
    // the row would not change what is shown.
    if (item.found)
        TestItemLookup::setItemLimits(item.nameEn, low, high);
}

// Answers "Common" or "SI" from the sample when it names a system, and any name other than
// "Common" counts as "SI". Otherwise the row's test name and unit decide.
QString PatientTestDelegate::unitSystem(const QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    // The sample says in which system its analyzer reported; the unit of a single row is
    // only a guess (most units are the same in both systems).
    const PatientSampleLookup::SampleInfo sample = PatientSampleLookup::sampleInfo(m_sample);
    if (sample.found && !sample.unitType.isEmpty())
        return sample.unitType == QLatin1String("Common") ? QStringLiteral("Common")
                                                          : QStringLiteral("SI");
    return AccessInterface::unitSystemOf(stored(model, index, Tests::TestNameColumn),
                                         stored(model, index, Tests::UnitColumn));
}

void PatientTestDelegate::warn(QWidget *editor, const QString &text)
{
    QMessageBox::warning(PageHost::dialogParent(editor ? editor->window() : nullptr),
                         tr("警告"), text, QMessageBox::Yes);
}
