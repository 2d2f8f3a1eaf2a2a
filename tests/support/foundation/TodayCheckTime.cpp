/*
 * Gives a check time in epoch seconds that never lies before the start of the local day.
 */
#include "TodayCheckTime.h"

#include <QDateTime>
#include <QTest>

#include <algorithm>

qint64 TodayCheckTime::take(qint64 back, int marginSecs)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 toMidnight = now.secsTo(now.date().addDays(1).startOfDay());
    if (toMidnight < marginSecs)
        QTest::qWait(int(toMidnight + 2) * 1000);
    const qint64 dayStart = QDate::currentDate().startOfDay().toSecsSinceEpoch();
    // At 00:00:20 with back 60 the day start wins, 20 seconds ago.
    return std::max(dayStart, QDateTime::currentSecsSinceEpoch() - back);
}
