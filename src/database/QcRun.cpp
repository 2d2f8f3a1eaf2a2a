#include "database/QcRun.h"

#include "database/ResultText.h"
#include "database/UnitConversion.h"

namespace {
const QString kSi = QStringLiteral("SI");
const QString kCommon = QStringLiteral("Common");

double rounded(const QString &test, double value, const QString &unitSystem)
{
    return ResultText::formatResult(test, value, unitSystem).toDouble();
}
}

QcRun::Targets QcRun::fromSi(const QString &test, double target, double sd)
{
    Targets t;
    t.targetSi = target;
    t.sdSi = sd;
    t.targetCommon = rounded(test, UnitConversion::siToCommon(test, target), kCommon);
    t.sdCommon = rounded(test, UnitConversion::siToCommon(test, sd), kCommon);
    return t;
}

QcRun::Targets QcRun::targetsOf(const QString &test, const QString &unit, double target,
                                double sd)
{
    if (UnitConversion::unitSystemOf(test, unit) != kCommon)
        return fromSi(test, target, sd);
    Targets t;
    t.targetCommon = target;
    t.sdCommon = sd;
    t.targetSi = rounded(test, UnitConversion::commonToSi(test, target), kSi);
    t.sdSi = rounded(test, UnitConversion::commonToSi(test, sd), kSi);
    return t;
}
