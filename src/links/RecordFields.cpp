#include "links/RecordFields.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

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

const char *const kLevels[] = {" 1+", " 2+", " 3+"};

// Every word an interference field is searched for, by kind and level (level 0 the bare
// word, 1 to 3 the word with " 1+" to " 3+"), built once.
struct InterferenceWords {
    QString chinese[3][4];
    QString english[3][4];

    InterferenceWords()
    {
        for (int kind = 0; kind < 3; ++kind) {
            chinese[kind][0] = QString::fromUtf16(kInterferenceWords[kind].chinese);
            english[kind][0] = QLatin1String(kInterferenceWords[kind].english);
            for (int level = 0; level < 3; ++level) {
                chinese[kind][level + 1] = chinese[kind][0] + QLatin1String(kLevels[level]);
                english[kind][level + 1] = english[kind][0] + QLatin1String(kLevels[level]);
            }
        }
    }
};

const InterferenceWords &interferenceWords()
{
    static const InterferenceWords words;
    return words;
}

// The fields searched are a few characters long: a plain look at each place beats the
// library's search, which first prepares a table for the word.
bool containsWord(QStringView text, QStringView word)
{
    const qsizetype last = text.size() - word.size();
    for (qsizetype at = 0; at <= last; ++at) {
        if (text.at(at) == word.at(0) && text.mid(at, word.size()) == word)
            return true;
    }
    return false;
}

// Powers of ten a double holds exactly.
const double kExactPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15};

// The plain decimals analyzers write ("42", "-3", "4.25"), read without the locale's
// machinery: at most 15 digits, no leading zero in front of another digit, digits on both
// sides of a point. Such a number is an exact integer divided by an exact power of ten, so
// the one division rounds it exactly as any correct reader does. Anything else is left to
// the locale (false).
bool readPlainDecimal(QStringView text, double *value, bool *integral)
{
    const char16_t *c = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const end = c + text.size();
    const bool negative = c != end && *c == u'-';
    if (negative)
        ++c;
    // No leading zero in front of another digit.
    if (end - c > 1 && c[0] == u'0' && c[1] != u'.')
        return false;
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = -1;   // -1: no point yet
    for (; c != end; ++c) {
        if (*c == u'.' && decimals < 0 && digits > 0) {
            decimals = 0;
            continue;
        }
        const unsigned digit = unsigned(*c) - u'0';
        if (digit > 9 || ++digits > 15)
            return false;
        mantissa = mantissa * 10 + digit;
        if (decimals >= 0)
            ++decimals;
    }
    if (digits == 0 || decimals == 0)
        return false;
    const bool point = decimals > 0;
    decimals = qMax(0, decimals);
    // Minus zero is the locale's to spell.
    if (negative && mantissa == 0)
        return false;
    const double magnitude = double(mantissa) / kExactPowers[decimals];
    *value = negative ? -magnitude : magnitude;
    *integral = !point;
    return true;
}
}

namespace {
// The record zone's offset by local day. A day well away from any change of offset (every
// day since 1991 in China) turns its wall-clock times into seconds by one subtraction; the
// days around a change are left to the library, which knows their gaps and repeats. The
// last day asked for is kept: a run of records is mostly of one day.
class DayOffsets
{
public:
    qint64 secsOf(const QDate &date, const QTime &time)
    {
        if (date.toJulianDay() != m_day) {
            m_day = date.toJulianDay();
            m_steady = isSteady(date, &m_offset);
        }
        if (!m_steady)
            return QDateTime(date, time, RecordFields::recordZone()).toSecsSinceEpoch();
        return (m_day - kUnixEpochDay) * kDaySecs + time.msecsSinceStartOfDay() / 1000
               - m_offset;
    }

private:
    static constexpr qint64 kUnixEpochDay = 2440588;   // Julian day of 1970-01-01
    static constexpr qint64 kDaySecs = 86400;

    static bool isSteady(const QDate &date, int *offset)
    {
        const QTimeZone zone = RecordFields::recordZone();
        const QDateTime start(date, QTime(0, 0), zone);
        *offset = zone.offsetFromUtc(start);
        if (!zone.hasTransitions())
            return true;
        // No change from two days before the day to two days after it.
        const QDateTime from = start.addSecs(-2 * kDaySecs);
        const QTimeZone::OffsetData change = zone.nextTransition(from);
        return change.atUtc.isValid()
                   ? change.atUtc.toSecsSinceEpoch() > start.toSecsSinceEpoch() + 3 * kDaySecs
                   : true;
    }

    qint64 m_day = std::numeric_limits<qint64>::min();
    bool m_steady = false;
    int m_offset = 0;
};

DayOffsets &dayOffsets()
{
    static thread_local DayOffsets offsets;
    return offsets;
}
} // namespace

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
    double plain = 0;
    bool integral = false;
    if (text.size() <= 9 && readPlainDecimal(text, &plain, &integral))
        return integral ? int(plain) : 0;
    bool ok = false;
    const int value = recordLocale().toInt(text.trimmed(), &ok);
    return ok ? value : 0;
}

double RecordFields::toDouble(QStringView text)
{
    double value = 0;
    return readNumber(text, &value) ? value : 0.0;
}

bool RecordFields::readNumber(QStringView text, double *value)
{
    bool integral = false;
    if (readPlainDecimal(text, value, &integral))
        return true;
    bool ok = false;
    const double read = recordLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(read))
        return false;
    *value = read;
    return true;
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
    const qint64 secs = dayOffsets().secsOf(date, time);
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

QString RecordFields::sampleText(const SampleKey &key)
{
    if (key.machineId.isEmpty() && key.chkDatetime < 0)
        return QString();
    const QString time = key.chkDatetime < 0
        ? QStringLiteral("unknown")
        : QDateTime::fromSecsSinceEpoch(key.chkDatetime, recordZone())
              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString machine = key.machineId.isEmpty() ? QStringLiteral("?") : key.machineId;
    return QStringLiteral("analyzer %1, checked %2").arg(machine, time);
}

RecordFields::Age RecordFields::ageOf(QStringView birthText, const QDate &checkDate)
{
    if (birthText.isEmpty())
        return {};
    // What is no date, or a birth after the check, gives no age at all: an age of 2024
    // years, a negative one or "0 days" for 30 February would be printed on the report.
    const Age none{QString(), AgeUnit::None};
    const QStringView dateParts = birthText.left(8);
    const bool digitsOnly = std::all_of(dateParts.begin(), dateParts.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (dateParts.size() < 4 || !digitsOnly || !checkDate.isValid())
        return none;
    const int year = partValue(birthText, 0, 4);
    const int month = partValue(birthText, 4, 2);
    const int day = partValue(birthText, 6, 2);
    if (year < 1 || month > 12)
        return none;
    qint64 age = 0;
    AgeUnit unit = AgeUnit::Years;
    if (day != 0) {
        const QDate birth(year, month, day);
        if (!birth.isValid())
            return none;
        age = birth.daysTo(checkDate);
        unit = AgeUnit::Days;
    } else if (month != 0) {
        age = (checkDate.year() * 12 + checkDate.month()) - (year * 12 + month);
        unit = AgeUnit::Months;
    } else {
        age = checkDate.year() - year;
    }
    if (age < 0)
        return none;
    return {QString::number(age), unit};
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

    const InterferenceWords &words = interferenceWords();
    int chinese = 0;
    int english = 0;
    for (int kind = 0; kind < 3; ++kind) {
        if (containsWord(text, words.chinese[kind][0]))
            chinese |= 1 << kind;
        if (containsWord(text, words.english[kind][0]))
            english |= 1 << kind;
    }
    // A level is its word with " 1+" to " 3+": without the word there is none to look for.
    // The first combination, in the order 1 to 7, that one language shows exactly.
    for (int code = 1; code <= 7; ++code) {
        if (chinese == code || english == code) {
            result.code = code;
            break;
        }
    }
    for (int kind = 0; kind < 3; ++kind) {
        const bool inChinese = chinese & (1 << kind);
        const bool inEnglish = english & (1 << kind);
        for (int level = 0; level < 3 && (inChinese || inEnglish); ++level) {
            if ((inChinese && containsWord(text, words.chinese[kind][level + 1]))
                    || (inEnglish && containsWord(text, words.english[kind][level + 1]))) {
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
    if (containsWord(text, u"/1")) {
        result.value = toDouble(text.left(qMax(0, int(text.size()) - 2)));
        return result;
    }
    QString marked;
    if (containsWord(text, u">="))
        marked = text.toString().replace(QLatin1String(">="), QString(QChar(0x2265)));
    else if (containsWord(text, u"<="))
        marked = text.toString().replace(QLatin1String("<="), QString(QChar(0x2264)));
    else if (containsWord(text, u"---"))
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
