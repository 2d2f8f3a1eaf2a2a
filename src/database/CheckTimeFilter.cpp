#include "database/CheckTimeFilter.h"

#include "database/SqlText.h"

QString CheckTimeFilter::text(const QString &machineId, qint64 first, qint64 last)
{
    const QString span = QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2 ")
                             .arg(first)
                             .arg(last);
    if (machineId.isEmpty())
        return span;
    return SqlText::equals(QStringLiteral("Machine_ID"), machineId) + QStringLiteral(" and ")
           + span;
}
