#include "links/RecordFields.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {
const int kMachineIdLength = 6;
const qint64 kLastCheckTime = 0xFFFFFFFFLL;

int digitsValue(QStringView text, int from, int count, bool *ok)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar();
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            *ok = false;
            return 0;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// Characters [from, from + count) read as an integer the way the record's date parts are:
// whatever is there, 0 when it is no number.
int partValue(QStringView text, int from, int count)
{
    return RecordFields::toInt(text.mid(from, count));
}

struct Word {
    const char16_t *chinese;
    const char *english;
};

const Word kInterferenceWords[] = {
    {u"黄疸", "icterus"},
    {u"溶血", "hemolysis"},
    {u"脂血", "lipemia"},
};

bool containsWord(QStringView text, const QString &word)
{
    return text.indexOf(word) >= 0;
}

QString chineseWord(int kind, const char *suffix = "")
{
    return QString::fromUtf16(kInterferenceWords[kind].chinese) + QLatin1String(suffix);
}

QString englishWord(int kind, const char *suffix = "")
{
    return QLatin1String(kInterferenceWords[kind].english) + QLatin1String(suffix);
}
}

static const QLocale &recordLocale()
{
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

int RecordFields::toInt(QStringView text)
{
    bool ok = false;
    const int value = recordLocale().toInt(text.trimmed(), &ok);
    return ok ? value : 0;
}

double RecordFields::toDouble(QStringView text)
{
    bool ok = false;
    const double value = recordLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString RecordFields::machineIdOf(QStringView machineNumber)
{
    return machineNumber.right(kMachineIdLength).toString();
}

QTimeZone RecordFields::recordZone()
{
    // Without the zone database China's offset still holds: no daylight saving since 1991.
    static const QTimeZone zone = [] {
        QTimeZone shanghai("Asia/Shanghai");
        return shanghai.isValid() ? shanghai : QTimeZone(8 * 3600);
    }();
    return zone;
}

qint64 RecordFields::checkTimeOf(QStringView text)
{
    if (text.size() != 14)
        return -1;
    bool ok = true;
    const int year = digitsValue(text, 0, 4, &ok);
    const int month = digitsValue(text, 4, 2, &ok);
    const int day = digitsValue(text, 6, 2, &ok);
    const int hour = digitsValue(text, 8, 2, &ok);
    const int minute = digitsValue(text, 10, 2, &ok);
    const int second = digitsValue(text, 12, 2, &ok);
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!ok || !date.isValid() || !time.isValid())
        return -1;
    const qint64 secs = QDateTime(date, time, recordZone()).toSecsSinceEpoch();
    return secs >= 0 && secs <= kLastCheckTime ? secs : -1;
}

QDate RecordFields::dateOf(QStringView text)
{
    return QDate(partValue(text, 0, 4), partValue(text, 4, 2), partValue(text, 6, 2));
}

QString RecordFields::recordTimeText(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, recordZone())
        .toString(QStringLiteral("yyyyMMddHHmmss"));
}

RecordFields::Age RecordFields::ageOf(QStringView birthText, const QDate &checkDate)
{
    if (birthText.isEmpty())
        return {};
    const int year = partValue(birthText, 0, 4);
    const int month = partValue(birthText, 4, 2);
    const int day = partValue(birthText, 6, 2);
    if (day != 0) {
        const QDate birth(year, month, day);
        const qint64 days = birth.isValid() && checkDate.isValid() ? birth.daysTo(checkDate) : 0;
        return {QString::number(days), AgeUnit::Days};
    }
    if (month != 0) {
        const int months = (checkDate.year() * 12 + checkDate.month()) - (year * 12 + month);
        return {QString::number(months), AgeUnit::Months};
    }
    return {QString::number(checkDate.year() - year), AgeUnit::Years};
}

RecordFields::Sex RecordFields::sexOf(QStringView code)
{
    if (code == QLatin1String("M"))
        return Sex::Male;
    if (code == QLatin1String("F"))
        return Sex::Female;
    return Sex::None;
}

RecordFields::Interference RecordFields::interferenceOf(QStringView text, int version)
{
    Interference result;
    if (version == 3) {
        result.code = toInt(text);
        return result;
    }
    if (version > 3)
        return result;

    int chinese = 0;
    int english = 0;
    for (int kind = 0; kind < 3; ++kind) {
        if (containsWord(text, chineseWord(kind)))
            chinese |= 1 << kind;
        if (containsWord(text, englishWord(kind)))
            english |= 1 << kind;
    }
    // The first combination, in the order 1 to 7, that one language shows exactly.
    for (int code = 1; code <= 7; ++code) {
        if (chinese == code || english == code) {
            result.code = code;
            break;
        }
    }
    static const char *const kLevels[] = {" 1+", " 2+", " 3+"};
    for (int kind = 0; kind < 3; ++kind) {
        for (int level = 0; level < 3; ++level) {
            if (containsWord(text, chineseWord(kind, kLevels[level]))
                    || containsWord(text, englishWord(kind, kLevels[level]))) {
                result.grade += 1 << (kind * 3 + level);
                break;
            }
        }
    }
    return result;
}

RecordFields::Result RecordFields::resultOf(QStringView text)
{
    Result result;
    if (text.contains(QLatin1String("/1"))) {
        result.value = toDouble(text.left(qMax(0, int(text.size()) - 2)));
        return result;
    }
    QString marked;
    if (text.contains(QLatin1String(">=")))
        marked = text.toString().replace(QLatin1String(">="), QString(QChar(0x2265)));
    else if (text.contains(QLatin1String("<=")))
        marked = text.toString().replace(QLatin1String("<="), QString(QChar(0x2264)));
    else if (text.contains(QLatin1String("---")))
        marked = text.toString();
    if (!marked.isNull()) {
        result.value = toDouble(marked);
        result.mark = marked;
        return result;
    }
    result.value = toDouble(text);
    return result;
}

RecordFields::Range RecordFields::rangeOf(QStringView text)
{
    // The separating "-" is the first one that follows a character of the low limit; a "-"
    // at the start, or right behind the separator, is the sign of its number.
    int separator = -1;
    for (int i = 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('-')) {
            separator = i;
            break;
        }
    }
    if (separator < 0)
        return {toDouble(text), 0.0};
    QStringView rest = text.mid(separator + 1);
    int end = -1;
    for (int i = 1; i < rest.size(); ++i) {
        if (rest.at(i) == QLatin1Char('-')) {
            end = i;
            break;
        }
    }
    return {toDouble(text.left(separator)), toDouble(end < 0 ? rest : rest.left(end))};
}
