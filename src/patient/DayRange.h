#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The Unix seconds of a period of local days: from the first second of the first day to the
// last second of the last day. Days are cut where the local clock says a day starts, so a
// day on which daylight saving begins or ends has its true 23 or 25 hours.
struct DayRange
{
    qint64 first = 0;
    qint64 last = -1;

    bool isValid() const { return first <= last; }
    bool contains(qint64 secs) const { return secs >= first && secs <= last; }

    static DayRange of(const QDate &from, const QDate &to);
    static DayRange ofDay(const QDate &day) { return of(day, day); }
    // A date button's text in the form "yyyy/MM/dd"; an unreadable text gives an invalid
    // range, which matches nothing.
    static DayRange ofButtonText(const QString &text);
};
