#pragma once

#include <QString>

// One run on the control chart: its date on the analyzers' clock ("MM-dd"), its result in the
// chart's unit system as the number the chart places, and the same written with the test's
// decimals for the chart's table of runs.
struct QcChartPoint
{
    QString date;
    double value = 0;
    QString text;
};
