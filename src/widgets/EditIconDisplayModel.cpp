/*
 * Decorates a table model through data(): centring and the edit icon are answered here, while the
 * remaining roles go to TitledDisplayModel, which receives the column titles in the constructor.
 * The two static functions supply ready title maps for callers to pass in as those titles.
 */
#include "widgets/EditIconDisplayModel.h"

#include "database/TableNames.h"

#include <QIcon>

namespace {
// QT_TRANSLATE_NOOP only marks the texts for translation under the "QObject" context; the
// constants themselves hold the source text.
const char *const kTest = QT_TRANSLATE_NOOP("QObject", "项目名称");
const char *const kLow = QT_TRANSLATE_NOOP("QObject", "参考下限");
const char *const kHigh = QT_TRANSLATE_NOOP("QObject", "参考上限");
const char *const kUnit = QT_TRANSLATE_NOOP("QObject", "参考单位");
} // namespace

EditIconDisplayModel::EditIconDisplayModel(const QSet<int> &editedColumns, const Titles &titles,
                                           QObject *parent)
    : TitledDisplayModel(titles, parent), m_editedColumns(editedColumns)
{
}

const TitledDisplayModel::Titles &EditIconDisplayModel::testParameterTitles()
{
    namespace Para = TestParaTable;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The SI and common columns share their titles.
    static const Titles titles = {
        {Para::NameColumn, kTest},      {Para::LowSiColumn, kLow},
        {Para::HighSiColumn, kHigh},    {Para::UnitSiColumn, kUnit},
        {Para::LowCommonColumn, kLow},  {Para::HighCommonColumn, kHigh},
        {Para::UnitCommonColumn, kUnit},
    };
    return titles;
}

const TitledDisplayModel::Titles &EditIconDisplayModel::referenceRangeTitles()
{
    namespace Range = TestRangeTable;
    static const Titles titles = {
        {Range::NameColumn, kTest},
        {Range::SexColumn, QT_TRANSLATE_NOOP("QObject", "性别")},
        {Range::AgeLowColumn, QT_TRANSLATE_NOOP("QObject", "年龄下限")},
        {Range::AgeHighColumn, QT_TRANSLATE_NOOP("QObject", "年龄上限")},
        {Range::LowSiColumn, kLow},
        {Range::HighSiColumn, kHigh},
        {Range::LowCommonColumn, kLow},
        {Range::HighCommonColumn, kHigh},
    };
    return titles;
}

QVariant EditIconDisplayModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    // Answered here for all columns, so an icon from the base model never shows through.
    if (role == Qt::DecorationRole) {
        if (m_editedColumns.isEmpty() || m_editedColumns.contains(index.column()))
            return QIcon(QStringLiteral(":/images/edit.png"));
        return QVariant();
    }
    return TitledDisplayModel::data(index, role);
}
