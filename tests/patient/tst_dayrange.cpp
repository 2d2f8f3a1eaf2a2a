/*
 * Checks the turning of calendar days into spans of seconds since the epoch, and of such seconds
 * into Shanghai time and back. The DayRange cases work in the computer's local zone and test
 * relations between borders instead of fixed seconds, which is why they hold in any zone. The
 * ShanghaiTime cases compare with fixed texts and with Qt's own zone rules, whatever the local
 * zone is. The cases share no state, so their order does not matter.
 */
#include "patient/DayRange.h"
#include "patient/ShanghaiTime.h"

#include <QDateTime>
#include <QtTest>

// Run under several zones (see CMakeLists.txt): the properties hold in each, and the dates
// include the daylight-saving days of Europe and of São Paulo (where the clock once jumped
// from 23:59:59 straight to 01:00).
class tst_DayRange : public QObject
{
    Q_OBJECT
private slots:
    void bordersOfTheDay_data();
    void bordersOfTheDay();
    void periodOfDays();
    void unreadableButtonText();
    void shanghaiText_data();
    void shanghaiText();
    void shanghaiTextFollowsTheZone();
};

void tst_DayRange::bordersOfTheDay_data()
{
    QTest::addColumn<QDate>("day");
    QTest::newRow("ordinary day") << QDate(2024, 5, 6);
    QTest::newRow("europe spring forward") << QDate(2024, 3, 31);
    QTest::newRow("europe fall back") << QDate(2024, 10, 27);
    // In São Paulo this day has no midnight, so its first second is 01:00:00 and the second before
    // it is 23:59:59 of the 3rd.
    QTest::newRow("sao paulo midnight gap") << QDate(2018, 11, 4);
    // Here the hour from 23:00 comes twice, so the last second must be the second 23:59:59: one
    // after the first of them it is still the 16th.
    QTest::newRow("sao paulo fall back") << QDate(2019, 2, 16);
    QTest::newRow("leap day") << QDate(2024, 2, 29);
    // 2 January has positive seconds in every zone, while 1 January begins before the epoch east
    // of Greenwich.
    QTest::newRow("first day of 1970") << QDate(1970, 1, 2);
}

// Both borders belong to the day, and the test steps one second beyond each instead of adding 24
// hours. An ordinary day ends at first + 86399, but in Berlin 31 March 2024 has 23 hours and ends
// at first + 82799.
void tst_DayRange::bordersOfTheDay()
{
    QFETCH(QDate, day);
    const DayRange range = DayRange::ofDay(day);
    QVERIFY(range.isValid());
    auto localDay = [](qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs).date(); };
    QCOMPARE(localDay(range.first), day);
    QCOMPARE(localDay(range.last), day);
    QCOMPARE(localDay(range.first - 1), day.addDays(-1));
    QCOMPARE(localDay(range.last + 1), day.addDays(1));
    QCOMPARE(QDateTime::fromSecsSinceEpoch(range.last).time(), QTime(23, 59, 59));
    QVERIFY(range.contains(range.last));
    QVERIFY(!range.contains(range.last + 1));
    QVERIFY(!range.contains(range.first - 1));
    const QString button = day.toString(QStringLiteral("yyyy/MM/dd"));
    QCOMPARE(DayRange::ofButtonText(button).first, range.first);
    QCOMPARE(DayRange::ofButtonText(button).last, range.last);
}

void tst_DayRange::periodOfDays()
{
    const DayRange range = DayRange::of(QDate(2024, 3, 30), QDate(2024, 4, 1));
    QCOMPARE(range.first, DayRange::ofDay(QDate(2024, 3, 30)).first);
    QCOMPARE(range.last, DayRange::ofDay(QDate(2024, 4, 1)).last);
    // A period whose end lies before its start is invalid; the two days are not swapped.
    QVERIFY(!DayRange::of(QDate(2024, 4, 2), QDate(2024, 4, 1)).isValid());
}

void tst_DayRange::unreadableButtonText()
{
    for (const QString &text : {QString(), QStringLiteral("2024/04/31"), QStringLiteral("x")}) {
        const DayRange range = DayRange::ofButtonText(text);
        QVERIFY(!range.isValid());
        // Time 0 is tried because a range left at 0 to 0 would contain it.
        QVERIFY(!range.contains(0));
        QVERIFY(!range.contains(1700000000));
    }
}

void tst_DayRange::shanghaiText_data()
{
    QTest::addColumn<qint64>("secs");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("new year 2021") << qint64(1609459200) << "yyyy/MM/dd HH:mm"
                                   << "2021/01/01 08:00";
    QTest::newRow("epoch") << qint64(0) << "yyyy/MM/dd HH:mm" << "1970/01/01 08:00";
    // 1609430400 is midnight in Shanghai. The text has no time of day, so only a midnight can be
    // read back to the same seconds.
    QTest::newRow("day only") << qint64(1609459200 - 8 * 3600) << "yyyy/MM/dd" << "2021/01/01";
    // 02:30 on 31 March 2024 does not exist in Berlin; in Shanghai it does.
    QTest::newRow("inside a european gap") << qint64(1711823400) << "yyyy/MM/dd HH:mm"
                                           << "2024/03/31 02:30";
    // Beyond 2147483647, the largest signed 32-bit value.
    QTest::newRow("beyond 2038") << qint64(4102444800) << "yyyy/MM/dd HH:mm"
                                 << "2100/01/01 08:00";
}

void tst_DayRange::shanghaiTextFollowsTheZone()
{
    // The text of every time, the steady offset's or not, is what the zone's rules give.
    const QTimeZone shanghai("Asia/Shanghai");
    QVERIFY(shanghai.isValid());
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // China's last daylight-saving time, whose end made the hour from 01:00 come twice.
    QCOMPARE(ShanghaiTime::text(684867599, format), QString("1991-09-15 01:59:59"));
    // One second after the line above, yet the text goes back an hour, because the offset drops
    // from nine hours to eight.
    QCOMPARE(ShanghaiTime::text(684867600, format), QString("1991-09-15 01:00:00"));
    // Midnight UTC in the summer of 1990. A fixed offset of eight hours would give 08:00.
    QCOMPARE(ShanghaiTime::text(647654400, format), QString("1990-07-11 09:00:00"));
    // The step is 90 days and 1777 seconds, so the samples pass through the seasons and also drift
    // through the hours of the day.
    for (qint64 secs = 0; secs < 4102444800; secs += 7777777) {
        QCOMPARE(ShanghaiTime::text(secs, format),
                 QDateTime::fromSecsSinceEpoch(secs, shanghai).toString(format));
    }
    const qint64 now = 1781654400;
    // The "t" asks for the zone's abbreviation, which an offset alone does not give.
    QCOMPARE(ShanghaiTime::text(now, QStringLiteral("hh:mm t")),
             QDateTime::fromSecsSinceEpoch(now, shanghai).toString(QStringLiteral("hh:mm t")));
}

void tst_DayRange::shanghaiText()
{
    QFETCH(qint64, secs);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(ShanghaiTime::text(secs, format), text);
    bool ok = false;
    QCOMPARE(ShanghaiTime::secs(text, format, &ok), secs);
    QVERIFY(ok);
    // ok is still true from the call before, so a failed reading has to set it to false itself.
    ShanghaiTime::secs(QStringLiteral("2021/13/01 08:00"), format, &ok);
    QVERIFY(!ok);
}

QTEST_APPLESS_MAIN(tst_DayRange)
#include "tst_dayrange.moc"
