/*
 * Checks how the text fields of an analyzer's record become typed values: numbers, check times,
 * ages, sex, interference flags, results and ranges. Qt Test pairs a slot with the _data slot of
 * the same name and runs it once for each row, which holds an input and the values expected from
 * it. Two tests compare with Qt instead of a table: random number texts with the C locale, and
 * wall-clock times with the time zone. Text that cannot be read is expected back as a plain value
 * such as 0, -1 or an empty string, not as an error.
 */
#include "links/RecordFields.h"

#include <QtTest>

#include <cmath>
#include <cstring>

// Runs under more than one TZ: the record's wall-clock times are China's whatever zone the
// computer is set to.
class tst_RecordFields : public QObject
{
    Q_OBJECT
private slots:
    void numbers_data();
    void numbers();
    void numbersReadAsTheCLocaleReadsThem();
    void checkTime_data();
    void checkTime();
    void checkTimeAsTheZoneSaysAroundOffsetChanges();
    void recordTimeTextRoundTrips();
    void age_data();
    void age();
    void sex_data();
    void sex();
    void interference_data();
    void interference();
    void result_data();
    void result();
    void range_data();
    void range();
};

// Each text is read both as an integer and as a double, and the two may disagree: "1.5" is 1.5 as
// a double but 0 as an integer, since an integer is not cut out of a decimal. What is no number
// gives 0 in both columns.
void tst_RecordFields::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("number");
    QTest::newRow("integer") << "42" << 42 << 42.0;
    QTest::newRow("decimal point") << "1.5" << 0 << 1.5;
    QTest::newRow("decimal comma is no number") << "1,5" << 0 << 0.0;
    QTest::newRow("group separator is no number") << "1,000" << 0 << 0.0;
    QTest::newRow("blanks around") << " 7 " << 7 << 7.0;
    QTest::newRow("negative") << "-3" << -3 << -3.0;
    // An exponent makes a valid double, 1000.0, but no integer, although the value is whole.
    QTest::newRow("exponent") << "1e3" << 0 << 1000.0;
    QTest::newRow("text") << "abc" << 0 << 0.0;
    QTest::newRow("empty") << "" << 0 << 0.0;
    QTest::newRow("infinity is no number") << "inf" << 0 << 0.0;
    QTest::newRow("nan is no number") << "nan" << 0 << 0.0;
    // Too large for an int yet fine for a double, so only the integer falls back to 0; it is
    // neither clamped nor wrapped.
    QTest::newRow("overflowing integer") << "99999999999" << 0 << 99999999999.0;
    QTest::newRow("overflowing double") << "1e999" << 0 << 0.0;
    QTest::newRow("leading zero") << "007" << 7 << 7.0;
    QTest::newRow("zero point") << "0.25" << 0 << 0.25;
    QTest::newRow("minus zero point") << "-0.5" << 0 << -0.5;
    QTest::newRow("point without decimals") << "3." << 0 << 3.0;
    QTest::newRow("point without integer") << ".5" << 0 << 0.5;
    QTest::newRow("fifteen digits") << "123456789.012345" << 0 << 123456789.012345;
    // The value lies below 2^53, about 9.007e15, so a double still holds it exactly.
    QTest::newRow("sixteen digits") << "1234567890123456" << 0 << 1234567890123456.0;
    QTest::newRow("largest int") << "2147483647" << 2147483647 << 2147483647.0;
    // One above the largest int, 2147483647, and therefore 0; the row before it shows that the
    // limit itself is still read.
    QTest::newRow("int overflow by one") << "2147483648" << 0 << 2147483648.0;
    QTest::newRow("plus sign") << "+5" << 5 << 5.0;
}

void tst_RecordFields::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(double, number);
    QCOMPARE(RecordFields::toInt(text), integer);
    // QCOMPARE lets doubles differ by a tiny relative amount, so this table does not prove the
    // last bits; the random test below compares those.
    QCOMPARE(RecordFields::toDouble(text), number);
}

// Decimals like the ones analyzers write, and their near misses (leading zeros, lone points,
// signs, many digits), read exactly as the C locale reads them: same value, same bits.
void tst_RecordFields::numbersReadAsTheCLocaleReadsThem()
{
    QLocale c = QLocale::c();
    // Without this option the C locale takes a comma as a group separator and reads "1,000" as
    // 1000, which the table above counts as no number.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    // The fixed seed gives the same texts on every run, so a failing text comes up again.
    QRandomGenerator random(12);
    // The extra zeros make runs of zeros likelier. Together with the point, signs, exponent and
    // blank they give 18 characters, of which five are not digits.
    const QString alphabet = QStringLiteral("0123456789000.-+e ");
    for (int n = 0; n < 20000; ++n) {
        QString text;
        const int length = 1 + random.bounded(18);
        for (int i = 0; i < length; ++i) {
            // Three characters in four are plain digits and the rest come from the alphabet, so
            // many texts are real numbers while others have a sign, point or blank in an odd
            // place.
            const bool digit = random.bounded(4) != 0;
            text += digit ? QChar('0' + random.bounded(10))
                          : alphabet.at(random.bounded(alphabet.size()));
        }
        bool ok = false;
        const double expected = c.toDouble(QStringView(text).trimmed(), &ok);
        // The C locale may report infinity, which the record reader must turn into 0, so a value
        // that is not finite counts as unreadable here too.
        const double wanted = ok && std::isfinite(expected) ? expected : 0.0;
        const double read = RecordFields::toDouble(text);
        // Comparing bytes also tells -0.0 from 0.0, which == treats as equal, and allows no
        // rounding difference. The text is printed on failure because it is random.
        QVERIFY2(std::memcmp(&read, &wanted, sizeof read) == 0, qPrintable(text));
        // This overwrites ok, which is why the expected double is settled before it.
        const int integer = c.toInt(QStringView(text).trimmed(), &ok);
        QCOMPARE(RecordFields::toInt(text), ok ? integer : 0);
    }
}

// Times are 14 digits, yyyyMMddHHmmss, on China's wall clock, and the result is in seconds since
// the epoch. For 2024 the offset is 8 hours: 10:20:30 is 02:20:30 UTC, or 1718331630. Text of
// another length, with other characters or with an impossible date or time gives -1.
void tst_RecordFields::checkTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("secs");
    QTest::newRow("China wall clock") << "20240614102030" << qint64(1718331630);
    QTest::newRow("year end") << "20201231235959" << qint64(1609430399);
    // China kept summer time in 1988, so the offset is 9 hours: noon is 03:00 UTC. A fixed offset
    // of 8 hours would be 3600 seconds too late.
    QTest::newRow("summer time of 1988") << "19880601120000" << qint64(581137200);
    QTest::newRow("epoch") << "19700101080000" << qint64(0);
    // 4294967295 is 2^32 - 1, the last value an unsigned 32-bit count can hold; one second more is
    // refused in the next row.
    QTest::newRow("last 32-bit second") << "21060207142815" << qint64(4294967295LL);
    QTest::newRow("beyond 32 bits") << "21060207142816" << qint64(-1);
    QTest::newRow("before the epoch") << "19700101075959" << qint64(-1);
    QTest::newRow("30 February") << "20240230101010" << qint64(-1);
    QTest::newRow("hour 24") << "20240614240000" << qint64(-1);
    QTest::newRow("13 digits") << "2024061410203" << qint64(-1);
    QTest::newRow("15 digits") << "202406141020301" << qint64(-1);
    QTest::newRow("letter inside") << "2024061410203x" << qint64(-1);
    QTest::newRow("sign inside") << "2024-614102030" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    // These are digits to Unicode, and QChar::isDigit accepts them, but only ASCII digits count in
    // a record.
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٢٠٢٤٠٦١٤١٠٢٠٣٠") << qint64(-1);
}

void tst_RecordFields::checkTime()
{
    QFETCH(QString, text);
    QFETCH(qint64, secs);
    QCOMPARE(RecordFields::checkTimeOf(text), secs);
}

// Every half hour of the days around China's offset changes (1986 to 1991), and days spread
// over the whole range read one after another, give what the zone itself gives.
void tst_RecordFields::checkTimeAsTheZoneSaysAroundOffsetChanges()
{
    const QTimeZone zone = RecordFields::recordZone();
    QVector<QPair<QDate, QTime>> moments;
    for (int year = 1986; year <= 1991; ++year) {
        // April, May and September all have at least 30 days, so days 1 to 30 always make valid
        // dates.
        for (const int month : {4, 5, 9}) {
            for (int day = 1; day <= 30; ++day) {
                // Half hours run from 0 to 47: 47 gives hour 23 and minute 30.
                for (int half = 0; half < 48; ++half)
                    moments.append({QDate(year, month, day), QTime(half / 2, half % 2 * 30)});
            }
        }
    }
    // Starting on 2 January keeps every moment after the epoch, and stopping before 2106 keeps
    // them below the 32-bit limit in February of that year. The step of 37 days moves through the
    // months and the days of the month.
    for (QDate day(1970, 1, 2); day.year() < 2106; day = day.addDays(37)) {
        moments.append({day, QTime(13, 14, 15)});
        // The following day comes right after, so neighbouring days and long jumps alternate. A
        // result remembered from the previous call must not leak into the next.
        moments.append({day.addDays(1), QTime(1, 2, 3)});
    }
    for (const auto &wall : moments) {
        const QString text = wall.first.toString(QStringLiteral("yyyyMMdd"))
                             + wall.second.toString(QStringLiteral("HHmmss"));
        // A wall time that a clock change skips or repeats has no single answer; what Qt picks for
        // it is the value required.
        const qint64 secs = QDateTime(wall.first, wall.second, zone).toSecsSinceEpoch();
        QCOMPARE(RecordFields::checkTimeOf(text), secs);
    }
}

void tst_RecordFields::recordTimeTextRoundTrips()
{
    // The two ends of the accepted range and one moment between them.
    for (const qint64 secs : {qint64(0), qint64(1718331630), qint64(4294967295LL)}) {
        const QString text = RecordFields::recordTimeText(secs);
        QCOMPARE(text.size(), 14);
        QCOMPARE(RecordFields::checkTimeOf(text), secs);
    }
    // The round trip alone would pass if both directions were wrong by the same offset, so one
    // text is also compared with a known wall time.
    QCOMPARE(RecordFields::recordTimeText(1718331630), QString("20240614102030"));
}

// The precision of the birth date chooses the unit: a year alone gives years, year and month give
// months, a full date gives days. Zeros stand for the parts not known.
void tst_RecordFields::age_data()
{
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QDate>("check");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("unit");
    const QDate check(2024, 6, 14);
    // The units travel through the table as int, a type that a test column can hold without
    // registration.
    const int years = int(RecordFields::AgeUnit::Years);
    const int months = int(RecordFields::AgeUnit::Months);
    const int days = int(RecordFields::AgeUnit::Days);
    // A missing birth date leaves the number empty but keeps the unit Years, unlike an unreadable
    // one, which has the unit None.
    QTest::newRow("no birth date") << "" << check << "" << years;
    QTest::newRow("year only") << "19800000" << check << "44" << years;
    // The months are (2024 - 1980) * 12 + (6 - 12) = 522.
    QTest::newRow("year and month") << "19801200" << check << "522" << months;
    // 1980-02-29 to 2024-02-29 is 11 * 1461 = 16071 days, and 106 more lead to 14 June: 16177.
    QTest::newRow("full date") << "19800229" << check << "16177" << days;
    QTest::newRow("full date with time") << "19800229120000" << check << "16177" << days;
    QTest::newRow("four digits only") << "1980" << check << "44" << years;
    QTest::newRow("born on the check day") << "20240614" << check << "0" << days;
    QTest::newRow("born in the check month") << "20240600" << check << "0" << months;
    QTest::newRow("born in the check year") << "20240000" << check << "0" << years;
    // What is no date, or a birth after the check, is no age: empty and without a unit.
    const int none = int(RecordFields::AgeUnit::None);
    QTest::newRow("30 February") << "19800230" << check << "" << none;
    QTest::newRow("month 13") << "19801300" << check << "" << none;
    QTest::newRow("a day without its month") << "19800015" << check << "" << none;
    QTest::newRow("year 0") << "00000000" << check << "" << none;
    // Each of the three units has its own row for a birth after the check, as the difference is
    // taken in days, months or years.
    QTest::newRow("born the day after the check") << "20240615" << check << "" << none;
    QTest::newRow("born the month after the check") << "20240700" << check << "" << none;
    QTest::newRow("born the year after the check") << "20250000" << check << "" << none;
    QTest::newRow("letters") << "abcd" << check << "" << none;
    QTest::newRow("letters in the day") << "198002xx" << check << "" << none;
    QTest::newRow("a sign in the month") << "1980-200" << check << "" << none;
    QTest::newRow("three characters") << "198" << check << "" << none;
    QTest::newRow("day of an invalid check date") << "19800101" << QDate() << "" << none;
    QTest::newRow("year of an invalid check date") << "19800000" << QDate() << "" << none;
}

void tst_RecordFields::age()
{
    QFETCH(QString, birth);
    QFETCH(QDate, check);
    QFETCH(QString, number);
    QFETCH(int, unit);
    const RecordFields::Age age = RecordFields::ageOf(birth, check);
    QCOMPARE(age.number, number);
    QCOMPARE(int(age.unit), unit);
}

// Only the capital letters M and F are known; other codes, even "m", give None.
void tst_RecordFields::sex_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("sex");
    QTest::newRow("M") << "M" << int(RecordFields::Sex::Male);
    QTest::newRow("F") << "F" << int(RecordFields::Sex::Female);
    QTest::newRow("O") << "O" << int(RecordFields::Sex::None);
    QTest::newRow("lower case") << "m" << int(RecordFields::Sex::None);
    QTest::newRow("empty") << "" << int(RecordFields::Sex::None);
}

void tst_RecordFields::sex()
{
    QFETCH(QString, code);
    QFETCH(int, sex);
    QCOMPARE(int(RecordFields::sexOf(code)), sex);
}

// The code adds 1 for icterus, 2 for hemolysis and 4 for lipemia. The grade gives each word three
// bits, from the lowest up in that order, with one bit for each level. Versions below 3 read
// words, version 3 reads the code as a number, and version 4 reads nothing.
void tst_RecordFields::interference_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("grade");
    QTest::newRow("nothing") << "" << 2 << 0 << 0;
    // Icterus 2+ is 2 and lipemia 1+ is 64, so the grade is 66; the code is 1 + 4 = 5.
    QTest::newRow("English words and grades") << "icterus 2+ lipemia 1+" << 2 << 5 << 66;
    // Icterus 3+ is 4, hemolysis 1+ is 8 and lipemia 2+ is 128, which makes 140.
    QTest::newRow("Chinese words and grades") << "黄疸 3+ 溶血 1+ 脂血 2+" << 1 << 7 << 140;
    QTest::newRow("English reads as Chinese") << "hemolysis 2+" << 2 << 2 << 16;
    QTest::newRow("Chinese hemolysis") << "溶血 2+" << 0 << 2 << 16;
    QTest::newRow("capital letter matches nothing") << "Hemolysis 2+" << 2 << 0 << 0;
    QTest::newRow("both languages, same word") << "黄疸 icterus" << 2 << 1 << 0;
    // Once a Chinese word is found the English hemolysis is not counted, so the code stays 1
    // rather than 3.
    QTest::newRow("Chinese icterus before English hemolysis") << "黄疸 hemolysis" << 2 << 1 << 0;
    QTest::newRow("word without grade") << "lipemia" << 2 << 4 << 0;
    QTest::newRow("lowest level wins") << "icterus 1+ icterus 3+" << 2 << 1 << 1;
    QTest::newRow("negative version reads words") << "lipemia 3+" << -4 << 4 << 256;
    QTest::newRow("version 3 code") << "6" << 3 << 6 << 0;
    QTest::newRow("version 3 no number") << "黄疸" << 3 << 0 << 0;
    QTest::newRow("version 4 reads nothing") << "5" << 4 << 0 << 0;
    QTest::newRow("version 4 words read nothing") << "icterus 1+" << 4 << 0 << 0;
}

void tst_RecordFields::interference()
{
    QFETCH(QString, text);
    QFETCH(int, version);
    QFETCH(int, code);
    QFETCH(int, grade);
    const RecordFields::Interference found = RecordFields::interferenceOf(text, version);
    QCOMPARE(found.code, code);
    QCOMPARE(found.grade, grade);
}

// A result is either a value or a mark. A plain number, or one followed by "/1", gives the value;
// a limit such as ">=500" or the dashes give a mark to show, with the value left at 0.
void tst_RecordFields::result_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("mark");
    QTest::newRow("number") << "5.5" << 5.5 << QString();
    QTest::newRow("ratio") << "1.25/1" << 1.25 << QString();
    QTest::newRow("at or above") << ">=500" << 0.0 << QString::fromUtf8("≥500");
    QTest::newRow("at or below") << "<=0.5" << 0.0 << QString::fromUtf8("≤0.5");
    QTest::newRow("below threshold") << "---" << 0.0 << "---";
    QTest::newRow("no number") << "abc" << 0.0 << QString();
    QTest::newRow("empty") << "" << 0.0 << QString();
    QTest::newRow("every >= replaced") << ">=5>=" << 0.0 << QString::fromUtf8("≥5≥");
    QTest::newRow("ratio mark alone") << "/1" << 0.0 << QString();
}

void tst_RecordFields::result()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, mark);
    const RecordFields::Result result = RecordFields::resultOf(text);
    QCOMPARE(result.value, value);
    QCOMPARE(result.mark, mark);
}

// The minus sign both separates the limits and marks a negative one. In "-5--1" the first and
// third are signs and the second separates, giving -5 and -1. A limit that is missing or no number
// is 0.
void tst_RecordFields::range_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("plain") << "3.5-5.5" << 3.5 << 5.5;
    QTest::newRow("negative low limit") << "-1-5" << -1.0 << 5.0;
    QTest::newRow("both negative") << "-5--1" << -5.0 << -1.0;
    QTest::newRow("third part ignored") << "1-2-3" << 1.0 << 2.0;
    QTest::newRow("no separator") << "5" << 5.0 << 0.0;
    QTest::newRow("empty") << "" << 0.0 << 0.0;
    QTest::newRow("separator only") << "-" << 0.0 << 0.0;
    QTest::newRow("text limits") << "a-b" << 0.0 << 0.0;
}

void tst_RecordFields::range()
{
    QFETCH(QString, text);
    QFETCH(double, low);
    QFETCH(double, high);
    const RecordFields::Range range = RecordFields::rangeOf(text);
    QCOMPARE(range.low, low);
    QCOMPARE(range.high, high);
}

QTEST_GUILESS_MAIN(tst_RecordFields)
#include "tst_recordfields.moc"
