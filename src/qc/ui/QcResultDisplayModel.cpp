/*
 * Recasts the stored columns of a QC result row for display only: the result, unit and first
 * target columns give the Chinese name, the formatted result and the unit. Each shown text is
 * worked out on request from the row's stored cells, so nothing is cached. Other roles fall
 * through to the base model.
 */
#include "qc/ui/QcResultDisplayModel.h"

#include "database/AccessInterface.h"
#include "database/TableNames.h"

#include <QBrush>

namespace {
const int kNameColumn = QcResultTable::TestNameColumn;
const int kResultColumn = QcResultTable::ResultColumn;     // shown as the display name
const int kUnitColumn = QcResultTable::UnitColumn;         // shown as the result
const int kShownUnitColumn = QcResultTable::TargetCommonColumn; // shown as the unit
} // namespace

QcResultDisplayModel::QcResultDisplayModel(QObject *parent)
    : TitledDisplayModel({{kNameColumn, QT_TRANSLATE_NOOP("QObject", "项目名称")},
                          {kResultColumn, QT_TRANSLATE_NOOP("QObject", "中文名称")},
                          {kUnitColumn, QT_TRANSLATE_NOOP("QObject", "质控结果")},
                          {kShownUnitColumn, QT_TRANSLATE_NOOP("QObject", "参考单位")}},
                         parent)
{
}

QColor QcResultDisplayModel::plainColor()
{
    return QColor(255, 255, 224);
}

QVariant QcResultDisplayModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole)
        return QBrush(plainColor());
    // The edit role leaves here untouched, which lets a caller read stored values under cells that
    // show something else.
    if (role != Qt::DisplayRole || !index.isValid())
        return TitledDisplayModel::data(index, role);
    // Goes through the base class on purpose: this class's own data() would return the formatted
    // result for the unit column, not the unit.
    auto stored = [&](int column) {
        return TitledDisplayModel::data(index.sibling(index.row(), column), Qt::DisplayRole);
    };
    switch (index.column()) {
    case kResultColumn: {
        const QString name = stored(kNameColumn).toString();
        const auto &names = AccessInterface::instance()->testNameMap();
        // A test without an entry in the map shows its stored name instead of an empty cell.
        return names.contains(name) ? names.value(name) : name;
    }
    case kUnitColumn: {
        const QString name = stored(kNameColumn).toString();
        const QString system =
            AccessInterface::unitSystemOf(name, stored(kUnitColumn).toString());
        return AccessInterface::formatResult(name, stored(kResultColumn).toDouble(), system);
    }
    case kShownUnitColumn:
        return stored(kUnitColumn).toString();
    default:
        return TitledDisplayModel::data(index, role);
    }
}
