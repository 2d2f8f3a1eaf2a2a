#pragma once

#include <QtGlobal>

// Check times for results a test sends while the program lists today's samples. The program's
// page lists the samples checked on this machine's day; a check time an hour or some minutes
// back from now is yesterday's just after midnight, and a test that expects its result in the
// list then fails for the hour of the day it ran at.
class TodayCheckTime final
{
public:
    TodayCheckTime() = delete;

    // A check time of today, at most `back` seconds before now, that stays today while the
    // test runs: within `marginSecs` of midnight it first waits for the new day.
    static qint64 take(qint64 back = 60, int marginSecs = 120);
};
