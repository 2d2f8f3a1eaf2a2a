#pragma once

#include "database/SampleTest.h"

#include <QString>
#include <QtGlobal>

// One test result as a merge collects it from one of the samples being merged, with the unit
// system and check time of the sample it came from.
struct MergeTestRecord
{
    SampleTest test;
    QString unitType;
    qint64 sampleChkDatetime = 0;
};
