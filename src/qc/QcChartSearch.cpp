/*
 * Rows pass three checks in turn, on their number, their presence and a target and SD that can be
 * charted, before any of them is converted. The newest row alone sets the scale, so targets stored
 * with older runs do not count. evaluate() stops at the first check that fails and returns no
 * points.
 */
#include "qc/QcChartSearch.h"

#include "database/ResultText.h"
#include "database/UnitConversion.h"
#include "patient/ShanghaiTime.h"

double QcChartSearch::valueIn(const QcResultRow &row, const QString &system)
{
    const QString own = row.unitSystem();
    if (own == system)
        return row.result;
    return system == QLatin1String("Common") ? UnitConversion::siToCommon(row.testName, row.result)
                                             : UnitConversion::commonToSi(row.testName, row.result);
}

QcChartSearch::Result QcChartSearch::evaluate(const QVector<QcResultRow> &newestFirst)
{
    Result result;
    if (newestFirst.size() > kMaxRuns) {
        result.outcome = Outcome::TooManyRuns;
        return result;
    }
    // The outcome stays at its default, TargetNotSet.
    if (newestFirst.isEmpty())
        return result;
    const QcResultRow &newest = newestFirst.first();
    result.unitSystem = newest.unitSystem();
    result.target = newest.target(result.unitSystem);
    result.sd = newest.sd(result.unitSystem);
    if (!QcChartScale::isChartable(result.target, result.sd)) {
        result.outcome = Outcome::TargetNotSet;
        return result;
    }
    for (const QcResultRow &row : newestFirst) {
        const double value = valueIn(row, result.unitSystem);
        // Prepending turns the order round: rows of runs 3, 2, 1 become points 1, 2, 3.
        result.points.prepend({ShanghaiTime::text(row.chkDatetime, QStringLiteral("MM-dd")),
                               value,
                               ResultText::formatResult(row.testName, value, result.unitSystem)});
    }
    result.outcome = Outcome::Drawn;
    return result;
}
