#pragma once

#include <QString>
#include <QtGlobal>

// One test result as a merge collects it from one of the samples being merged, with the unit
// system and check time of the sample it came from.
struct MergeTestRecord
{
    int testNumber = 0;
    QString testName;
    double result = 0;
    double rrLow = 0;
    double rrHigh = 0;
    QString unit;
    QString mark;
    QString unitType;
    qint64 sampleChkDatetime = 0;
};
