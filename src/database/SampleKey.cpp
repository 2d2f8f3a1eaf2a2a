#include "database/SampleKey.h"

namespace {
const int kMachineIdLength = 6;
}

QString SampleKey::patientUid() const
{
    return patientUid(chkDatetime, machineId);
}

QString SampleKey::patientUid(qint64 chkDatetime, const QString &machineId)
{
    return QString::number(chkDatetime, 16).toUpper() + machineId;
}

QString SampleKey::patientUidSql(const QString &chkDatetimeColumn,
                                 const QString &machineIdColumn)
{
    // printf's %X writes the integer as patientUid() does: upper case, no prefix, no leading
    // zeros, a negative time as its 64-bit two's complement.
    return QStringLiteral("(printf('%X', %1) || %2)").arg(chkDatetimeColumn, machineIdColumn);
}

SampleKey SampleKey::fromPatientUid(const QString &patientUid)
{
    if (patientUid.size() <= kMachineIdLength)
        return {};
    bool ok = false;
    const qint64 time = patientUid.left(patientUid.size() - kMachineIdLength).toLongLong(&ok, 16);
    if (!ok || time < 0)
        return {};
    return {time, patientUid.right(kMachineIdLength)};
}
