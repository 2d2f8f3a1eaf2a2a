#pragma once

#include <QString>

// The last QC chart search, kept for the QC chart report.
struct QcChartInfo
{
    int firstChkDatetime = 0;
    // The searched period: the first and last second of the local days picked. The report
    // prints them on the analyzers' clock, as it prints its runs.
    int dateFrom = 0;
    int dateTo = 0;
    QString device;
    QString panel;
    QString lot;
    QString test;
    QString target;
    QString sd;
    // The target and SD the chart was drawn with, in the chart's unit system: the report
    // prints only what the chart could draw (QcChartScale::isChartable).
    double targetValue = 0;
    double sdValue = 0;
};
