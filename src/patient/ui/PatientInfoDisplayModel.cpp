#include "patient/ui/PatientInfoDisplayModel.h"

#include "database/TableNames.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
// The error code bits that tell of interference in the sample.
const int kInterferenceBits = 7;
} // namespace

PatientInfoDisplayModel::PatientInfoDisplayModel(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

QColor PatientInfoDisplayModel::interferenceColor()
{
    return QColor(255, 148, 150);
}

QColor PatientInfoDisplayModel::plainColor()
{
    return QColor(255, 255, 224);
}

QVariant PatientInfoDisplayModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::BackgroundRole) {
        const QModelIndex code = index.sibling(index.row(), PatientInfoTable::ErrcodeColumn);
        const int bits = QIdentityProxyModel::data(code, Qt::EditRole).toInt();
        return (bits & kInterferenceBits) ? interferenceColor() : plainColor();
    }
    const QVariant value = QIdentityProxyModel::data(index, role);
    if (role == Qt::DisplayRole && index.column() == PatientInfoTable::ChkDatetimeColumn
        && value.isValid()) {
        static const QTimeZone shanghai("Asia/Shanghai");
        const qint64 seconds = value.toUInt();
        return QDateTime::fromSecsSinceEpoch(seconds, shanghai)
            .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    }
    return value;
}
