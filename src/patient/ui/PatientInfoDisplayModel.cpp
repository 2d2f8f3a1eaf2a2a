#include "patient/ui/PatientInfoDisplayModel.h"

#include "patient/ShanghaiTime.h"

namespace {
const int kCheckTimeColumn = 5;
const int kErrcodeColumn = 13;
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
        const QModelIndex code = index.sibling(index.row(), kErrcodeColumn);
        const int bits = QIdentityProxyModel::data(code, Qt::EditRole).toInt();
        return (bits & kInterferenceBits) ? interferenceColor() : plainColor();
    }
    const QVariant value = QIdentityProxyModel::data(index, role);
    if (role == Qt::DisplayRole && index.column() == kCheckTimeColumn && value.isValid())
        return ShanghaiTime::text(value.toUInt(), QStringLiteral("yyyy-MM-dd hh:mm"));
    return value;
}
