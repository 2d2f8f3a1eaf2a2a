/*
 * Presents each stored test row as the page shows it, with texts and colours worked out on request
 * and nothing written back. data answers the display, background and alignment roles itself and
 * leaves the others to the base class, so the Edit role still gives stored values. The helpers
 * read those through stored, because the column being painted often holds something else than it
 * shows. A result of 0 means that the mark column carries the outcome, and four whole numbers
 * stand for words.
 */
#include "patient/ui/PatientTestDisplayModel.h"

#include "database/AccessInterface.h"
#include "database/TableNames.h"
#include "foundation/GlobalVariable.h"
#include "patient/TestItemLookup.h"

#include <QCoreApplication>

namespace {
namespace Tests = PatientTestTable;
// Shown in other columns than stored: the Chinese name in the result's, the result in the low
// limit's, the range in the high limit's.

const int kQualitativeFirst = 100001;
const int kQualitativeLast = 100004;

// An exact comparison works here because a double holds whole numbers of this size without
// rounding.
bool isQualitativeCode(double result)
{
    return result == 100001 || result == 100002 || result == 100003 || result == 100004;
}

bool isLocalTest(const QString &name)
{
    return !name.isEmpty() && GlobalVariable::gs_testnames.contains(name, Qt::CaseInsensitive);
}

QString limitText(double value)
{
    return QString::number(value, 'g', 6);
}

QString rangeOf(double low, double high)
{
    return limitText(low) + QStringLiteral(" -- ") + limitText(high);
}
// Built once and shared by all instances. QT_TRANSLATE_NOOP only marks a text for translation, so
// the list holds source texts. The titles follow what a column shows, not what it stores.
const TitledDisplayModel::Titles &titles()
{
    static const TitledDisplayModel::Titles list = {
        {Tests::TestNameColumn, QT_TRANSLATE_NOOP("QObject", "项目名称")},
        {Tests::ResultColumn, QT_TRANSLATE_NOOP("QObject", "中文名称")},
        {Tests::LowLimitColumn, QT_TRANSLATE_NOOP("QObject", "检验结果")},
        {Tests::HighLimitColumn, QT_TRANSLATE_NOOP("QObject", "参考范围")},
        {Tests::UnitColumn, QT_TRANSLATE_NOOP("QObject", "参考单位")},
    };
    return list;
}

} // namespace

PatientTestDisplayModel::PatientTestDisplayModel(QObject *parent)
    : TitledDisplayModel(titles(), parent)
{
}

QColor PatientTestDisplayModel::belowColor() { return QColor(192, 192, 255); }
QColor PatientTestDisplayModel::aboveColor() { return QColor(255, 148, 150); }
QColor PatientTestDisplayModel::noValueColor() { return QColor(0, 255, 0); }
QColor PatientTestDisplayModel::plainColor() { return QColor(255, 255, 224); }
QColor PatientTestDisplayModel::addedTestColor() { return QColor(254, 246, 99); }

// Goes to the base class with the Edit role, so comparisons work on stored values and never on
// shown text.
QVariant PatientTestDisplayModel::stored(const QModelIndex &index, int column) const
{
    return TitledDisplayModel::data(index.sibling(index.row(), column), Qt::EditRole);
}

QVariant PatientTestDisplayModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return TitledDisplayModel::data(index, role);
    switch (role) {
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        return background(index);
    case Qt::DisplayRole:
        return shown(index);
    default:
        return TitledDisplayModel::data(index, role);
    }
}

QColor PatientTestDisplayModel::background(const QModelIndex &index) const
{
    // A test that is not local has this one colour in all its columns, even if its result is out
    // of range.
    if (!isLocalTest(stored(index, Tests::TestNameColumn).toString()))
        return addedTestColor();
    return index.column() == Tests::LowLimitColumn ? resultBackground(index) : plainColor();
}

// Compares a nonzero result with the row's stored limits, which themselves count as normal: with
// 3.5 to 9.5, a result of 3.5 is plain and 3.4 is below.
QColor PatientTestDisplayModel::resultBackground(const QModelIndex &index) const
{
    const double result = stored(index, Tests::ResultColumn).toDouble();
    if (result == 0) {
        const QString mark = stored(index, Tests::MarkColumn).toString();
        if (mark.contains(QStringLiteral("≤")))
            return belowColor();
        if (mark.contains(QStringLiteral("≥")))
            return aboveColor();
        // An empty mark also counts as only zeros, since the loop never runs, so a row with
        // neither result nor mark gets the no-value colour. A word such as "neg" stays plain.
        bool onlyZeros = true;
        for (const QChar c : mark)
            onlyZeros = onlyZeros && c == QLatin1Char('0');
        if (mark.contains(QLatin1String("---")) || onlyZeros)
            return noValueColor();
        return plainColor();
    }
    if (result < stored(index, Tests::LowLimitColumn).toDouble())
        return belowColor();
    if (result > stored(index, Tests::HighLimitColumn).toDouble())
        return aboveColor();
    return plainColor();
}

QString PatientTestDisplayModel::shown(const QModelIndex &index) const
{
    const QString name = stored(index, Tests::TestNameColumn).toString();
    switch (index.column()) {
    case Tests::TestNameColumn: {
        const TestItemLookup::Item item = TestItemLookup::item(name);
        return item.found ? item.nameEn : name;
    }
    case Tests::ResultColumn: {
        const auto &names = AccessInterface::instance()->testNameMap();
        // A name missing from the map is shown as stored, so the cell is not left blank.
        return names.contains(name) ? names.value(name) : name;
    }
    case Tests::LowLimitColumn:
        return resultText(index);
    case Tests::HighLimitColumn:
        return rangeText(index);
    case Tests::UnitColumn:
        return unitText(index);
    default:
        return TitledDisplayModel::data(index, Qt::DisplayRole).toString();
    }
}

QString PatientTestDisplayModel::resultText(const QModelIndex &index) const
{
    const QString name = stored(index, Tests::TestNameColumn).toString();
    const QString unitSystem =
        AccessInterface::unitSystemOf(name, stored(index, Tests::UnitColumn).toString());
    const double result = stored(index, Tests::ResultColumn).toDouble();
    // Checked before the zero case, so this test shows a formatted number with "/1" even for a
    // result of 0, and never its mark.
    if (name == QLatin1String("A/G"))
        return AccessInterface::formatResult(name, result, unitSystem) + QStringLiteral("/1");
    if (result == 0)
        return stored(index, Tests::MarkColumn).toString();
    // The words keep the context they have always been translated in.
    static const char *const words[] = {
        QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "阴性"),
        QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "阳性"),
        QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "假阴性"),
        QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "假阳性"),
    };
    const qint64 whole = qint64(result);
    // The words stand in the order of the codes, so 100003 gives index 2, the third word. Adding a
    // code means extending the array and the last constant together.
    if (whole >= kQualitativeFirst && whole <= kQualitativeLast)
        return QCoreApplication::translate("PatientTestSqlTableModel",
                                           words[whole - kQualitativeFirst]);
    return AccessInterface::formatResult(name, result, unitSystem);
}

// Qualitative results have no range. A dictionary item shows the dictionary's limits, and other
// tests show the row's own. A test that is neither an item nor an analyzer test, with a result of
// 0, shows nothing instead of a range.
QString PatientTestDisplayModel::rangeText(const QModelIndex &index) const
{
    const double result = stored(index, Tests::ResultColumn).toDouble();
    if (isQualitativeCode(result))
        return QString();
    const QString name = stored(index, Tests::TestNameColumn).toString();
    const TestItemLookup::Item item = TestItemLookup::item(name);
    if (item.found)
        return rangeOf(item.low, item.high);
    if (result != 0 || GlobalVariable::isAnalyzerTest(name)) {
        QString text = rangeOf(stored(index, Tests::LowLimitColumn).toDouble(),
                               stored(index, Tests::HighLimitColumn).toDouble());
        if (name == QLatin1String("A/G"))
            text += QStringLiteral("/1");
        return text;
    }
    return QString();
}

QString PatientTestDisplayModel::unitText(const QModelIndex &index) const
{
    if (isQualitativeCode(stored(index, Tests::ResultColumn).toDouble()))
        return QString();
    const QString name = stored(index, Tests::TestNameColumn).toString();
    const TestItemLookup::Item item = TestItemLookup::item(name);
    // The dictionary's unit wins over the row's, in step with the range above.
    return item.found ? item.unit : stored(index, Tests::UnitColumn).toString();
}
