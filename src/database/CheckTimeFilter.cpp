/*
 * Writes the span as SQL text with both ends included, so a `first` after `last` matches no row.
 */
#include "database/CheckTimeFilter.h"

#include "database/SqlText.h"
#include "database/TableNames.h"

QString CheckTimeFilter::text(const QString &machineId, qint64 first, qint64 last)
{
    // The QC results name their check time alike.
    const QString span = QStringLiteral("%1 >= %2 and %1 <= %3 ")
                             .arg(PatientInfoTable::Sample_ChkDatetime)
                             .arg(first)
                             .arg(last);
    if (machineId.isEmpty())
        return span;
    // Both forms end in the span's trailing space, so more text can follow directly.
    return SqlText::equals(PatientInfoTable::Machine_ID, machineId) + QStringLiteral(" and ")
           + span;
}
