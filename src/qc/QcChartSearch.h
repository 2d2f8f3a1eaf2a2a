#pragma once

#include "database/QcChartScale.h"
#include "qc/QcChartPoint.h"
#include "qc/QcResultRow.h"

#include <QString>
#include <QVector>

// Turns the stored results of one test of one lot, newest first, into what the control chart
// draws: the newest run decides the unit system and gives the target and SD; every run's
// result is converted to that system and written with its decimals, oldest first, with the
// run's date on the analyzers' clock ("MM-dd", Asia/Shanghai).
class QcChartSearch final
{
public:
    enum class Outcome {
        Drawn,
        TooManyRuns,   // more than kMaxRuns results: the operator narrows the dates
        TargetNotSet,  // no result, or a target and SD that cannot be charted
                       // (QcChartScale::isChartable: a target below kMinTarget, an SD
                       // below the smallest the pages write, an axis doubles cannot hold)
    };

    struct Result {
        Outcome outcome = Outcome::TargetNotSet;
        QString unitSystem;
        double target = 0;
        double sd = 0;
        QVector<QcChartPoint> points; // oldest first
    };

    static constexpr int kMaxRuns = 40;
    static constexpr double kMinTarget = QcChartScale::kMinTarget;

    QcChartSearch() = delete;

    static Result evaluate(const QVector<QcResultRow> &newestFirst);
    // The row's result in `system`, converted when the row was stored in the other one.
    static double valueIn(const QcResultRow &row, const QString &system);
};
