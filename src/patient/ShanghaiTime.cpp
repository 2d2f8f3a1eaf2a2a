#include "patient/ShanghaiTime.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
const QTimeZone &zone()
{
    static const QTimeZone shanghai(QByteArrayLiteral("Asia/Shanghai"));
    return shanghai;
}
}

QString ShanghaiTime::text(qint64 secs, const QString &format)
{
    return QDateTime::fromSecsSinceEpoch(secs, zone()).toString(format);
}

qint64 ShanghaiTime::secs(const QString &text, const QString &format, bool *ok)
{
    // Date and time are read apart: read as one local time, a Shanghai time that falls into
    // this computer's daylight-saving gap would be shifted before it reached the zone.
    const int formatSpace = format.indexOf(QLatin1Char(' '));
    const int textSpace = text.indexOf(QLatin1Char(' '));
    const QDate date = QDate::fromString(formatSpace < 0 ? text : text.left(textSpace),
                                         formatSpace < 0 ? format : format.left(formatSpace));
    QTime time(0, 0);
    if (formatSpace >= 0)
        time = textSpace < 0 ? QTime() : QTime::fromString(text.mid(textSpace + 1),
                                                           format.mid(formatSpace + 1));
    const QDateTime value(date, time, zone());
    if (ok)
        *ok = value.isValid();
    return value.isValid() ? value.toSecsSinceEpoch() : 0;
}
