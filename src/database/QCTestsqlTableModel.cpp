/*
 * Shows the stored QC rows shifted one column to the right: for the display role, column 7 shows
 * the name from 6, column 8 the result from 7 and column 9 the unit from 8. Other roles get the
 * stored columns, apart from a fixed alignment and background. Row writes go to the sample store
 * with the key of the run they belong to.
 */
#include "database/QCTestsqlTableModel.h"

#include "database/AccessInterface.h"
#include "database/SampleStore.h"

#include <QBrush>
#include <QColor>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

namespace {
// The first three are named after what is stored there, the last after what it shows.
const int kNameColumn = 6;
const int kResultColumn = 7;
const int kUnitColumn = 8;
const int kShownUnitColumn = 9;
}

QCTestsqlTableModel::QCTestsqlTableModel()
    : StoreWrittenTableModel(nullptr, QSqlDatabase::database())
{
}

QVariant QCTestsqlTableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole)
        return QBrush(QColor(255, 255, 224));
    if (role == Qt::DisplayRole && index.isValid()) {
        auto stored = [&](int column) {
            // Asking the base class gives the stored value; calling data() here would apply the
            // shift again and, for the result column, recurse without end.
            return QSqlTableModel::data(this->index(index.row(), column), Qt::DisplayRole);
        };
        switch (index.column()) {
        case kResultColumn: {
            const QString name = stored(kNameColumn).toString();
            const auto &names = AccessInterface::instance()->testNameMap();
            return names.contains(name) ? names.value(name) : name;
        }
        case kUnitColumn: {
            const QString name = stored(kNameColumn).toString();
            // The unit system follows from the test's stored name and unit together, not from the
            // display name shown in column 7.
            const QString system =
                AccessInterface::unitSystemOf(name, stored(kUnitColumn).toString());
            return AccessInterface::formatResult(name, stored(kResultColumn).toDouble(), system);
        }
        case kShownUnitColumn:
            return stored(kUnitColumn).toString();
        default:
            break;
        }
    }
    return QSqlTableModel::data(index, role);
}

Qt::ItemFlags QCTestsqlTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    switch (index.column()) {
    case kNameColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable
               | Qt::ItemIsEditable;
    case kUnitColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    default:
        return Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
}

StoreResult QCTestsqlTableModel::writeToStore(QSqlDriver::StatementType type,
                                              const QSqlRecord &values, const QSqlRecord &where,
                                              int)
{
    // The run of the row: its stored key, or what a new row brings.
    const QSqlRecord &run = type == QSqlDriver::InsertStatement ? values : where;
    // For an update the key in `where` counts, even if the new values change the time or the
    // machine number.
    const SampleKey key{run.value(QStringLiteral("Sample_ChkDatetime")).toLongLong(),
                        run.value(QStringLiteral("Machine_ID")).toString()};
    return SampleStore::instance()->writeQcRow(type, values, where, key);
}
