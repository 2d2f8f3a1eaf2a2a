/*
 * Fills both unit systems from one target and SD: "Common" keeps the given pair and converts it to
 * SI, while every other system string takes the SI branch and converts the other way.
 */
#include "qc/QcTargets.h"

#include "database/UnitConversion.h"

QcTargets QcTargets::fromSystem(const QString &test, const QString &unitSystem, double target,
                                double sd)
{
    QcTargets t;
    if (unitSystem == QLatin1String("Common")) {
        t.targetCommon = target;
        t.sdCommon = sd;
        t.targetSi = UnitConversion::commonToSi(test, target);
        t.sdSi = UnitConversion::commonToSi(test, sd);
    } else {
        t.targetSi = target;
        t.sdSi = sd;
        t.targetCommon = UnitConversion::siToCommon(test, target);
        t.sdCommon = UnitConversion::siToCommon(test, sd);
    }
    return t;
}
