/*
 * Picks the target and SD by unit system; a system text other than "Common" reads the SI columns.
 */
#include "qc/QcResultRow.h"

#include "database/UnitConversion.h"

QString QcResultRow::unitSystem() const
{
    return UnitConversion::unitSystemOf(testName, unit);
}

double QcResultRow::target(const QString &system) const
{
    return system == QLatin1String("Common") ? targetCommon : targetSi;
}

double QcResultRow::sd(const QString &system) const
{
    return system == QLatin1String("Common") ? sdCommon : sdSi;
}
