#include "patient/ShanghaiTime.h"

#include <QDateTime>
#include <QTimeZone>

#include <limits>

namespace {
const QTimeZone &zone()
{
    static const QTimeZone shanghai(QByteArrayLiteral("Asia/Shanghai"));
    return shanghai;
}

// China's clocks have stood at eight hours ahead of UTC since its last daylight-saving time
// ended (15 September 1991, 02:00): times from then on, up to the zone's next change should
// the rules ever get one, are that offset and need no look-up in the zone's rules. A list of
// thousands of samples asks for this text at every cell it paints or fits.
constexpr qint64 kSteadySince = 684867600;
constexpr int kSteadyOffset = 8 * 3600;

qint64 steadyUntil()
{
    static const qint64 until = [] {
        const QTimeZone::OffsetData next =
            zone().nextTransition(QDateTime::fromSecsSinceEpoch(kSteadySince, Qt::UTC));
        return next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch()
                                    : std::numeric_limits<qint64>::max();
    }();
    return until;
}
} // namespace

QString ShanghaiTime::text(qint64 secs, const QString &format)
{
    // A format that names the zone ("t") must get it from the zone itself.
    if (secs >= kSteadySince && secs < steadyUntil() && !format.contains(QLatin1Char('t')))
        return QDateTime::fromSecsSinceEpoch(secs + kSteadyOffset, Qt::UTC).toString(format);
    return QDateTime::fromSecsSinceEpoch(secs, zone()).toString(format);
}

QString ShanghaiTime::listText(qint64 secs)
{
    return text(secs, QStringLiteral("yyyy-MM-dd hh:mm"));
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
