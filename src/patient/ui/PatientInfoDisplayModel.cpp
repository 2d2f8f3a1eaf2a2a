/*
 * Decides how the cells of the sample list look: data() settles alignment and background itself
 * and passes other roles to TitledDisplayModel, rewriting just the check time's display text.
 */
#include "patient/ui/PatientInfoDisplayModel.h"

#include "database/TableNames.h"
#include "patient/ShanghaiTime.h"

namespace {
// The error code bits that tell of interference in the sample.
const int kInterferenceBits = 7;

const TitledDisplayModel::Titles &titles()
{
    namespace Patients = PatientInfoTable;
    static const TitledDisplayModel::Titles list = {
        {Patients::MachineIdColumn, QT_TRANSLATE_NOOP("QObject", "设备编号")},
        {Patients::PatientNameColumn, QT_TRANSLATE_NOOP("QObject", "姓名")},
        {Patients::PatientSexColumn, QT_TRANSLATE_NOOP("QObject", "性别")},
        {Patients::PatientAgeColumn, QT_TRANSLATE_NOOP("QObject", "年龄")},
        {Patients::PatientIdColumn, QT_TRANSLATE_NOOP("QObject", "病历号")},
        {Patients::ChkDatetimeColumn, QT_TRANSLATE_NOOP("QObject", "检测时间")},
    };
    return list;
}
} // namespace

PatientInfoDisplayModel::PatientInfoDisplayModel(QObject *parent)
    : TitledDisplayModel(titles(), parent)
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
        // The code is read from the cell's own row, so each column of a sample gets the same
        // colour.
        const QModelIndex code = index.sibling(index.row(), PatientInfoTable::ErrcodeColumn);
        const int bits = TitledDisplayModel::data(code, Qt::EditRole).toInt();
        // Any one of the three lowest bits is enough: code 10 gives 10 & 7 = 2 and is flagged,
        // code 8 gives 0 and stays plain, as does an empty code, which reads as 0.
        return (bits & kInterferenceBits) ? interferenceColor() : plainColor();
    }
    const QVariant value = TitledDisplayModel::data(index, role);
    // Other roles still get the stored number; an invalid value stays blank instead of being read
    // as time 0.
    if (role == Qt::DisplayRole && index.column() == PatientInfoTable::ChkDatetimeColumn
        && value.isValid())
        return ShanghaiTime::listText(value.toUInt());
    return value;
}
