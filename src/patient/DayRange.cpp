/*
 * Converts local calendar days into inclusive ranges of Unix seconds.
 */
#include "patient/DayRange.h"

#include <QDateTime>

DayRange DayRange::of(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return {};
    DayRange range;
    range.first = from.startOfDay(Qt::LocalTime).toSecsSinceEpoch();
    // One second before the next day's start: a 24-hour day starting at 0 ends at 86399.
    range.last = to.addDays(1).startOfDay(Qt::LocalTime).toSecsSinceEpoch() - 1;
    return range;
}

DayRange DayRange::ofButtonText(const QString &text)
{
    return ofDay(QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd")));
}
