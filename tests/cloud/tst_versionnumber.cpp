/*
 * Checks how a dotted version becomes one integer and how two such integers decide whether a
 * published version is newer. Each part is added to ten times the sum so far, so the number of
 * parts matters as much as their size, and the padding rule decides when a zero part is appended.
 * value() tests the number itself, and the two other tests apply one padding rule each against the
 * program's own version, where the same text can give different answers.
 */
#include "cloud/checkVersion.h"
#include "cloud/VersionNumber.h"

#include <QtTest>

#include <limits>

class tst_VersionNumber : public QObject
{
    Q_OBJECT
private slots:
    void value_data();
    void value();
    void checkAgainstOwnVersion_data();
    void checkAgainstOwnVersion();
    void changelogClientAgainstOwnVersion_data();
    void changelogClientAgainstOwnVersion();
};

using Padding = VersionNumber::Padding;
// Lets the enum be stored in a QVariant, which the data table needs for its Padding column. It has
// to stand outside any function and before the first addColumn<Padding>().
Q_DECLARE_METATYPE(VersionNumber::Padding)

void tst_VersionNumber::value_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<Padding>("padding");
    QTest::addColumn<int>("value");
    // 1 * 10000 + 0 * 1000 + 4 * 100 + 28 * 10 + 4 = 10684. Five parts are never padded, so both
    // rules agree.
    QTest::newRow("own version") << "1.0.4.28.4" << Padding::UpToFourParts << 10684;
    QTest::newRow("own version, other rule") << "1.0.4.28.4" << Padding::ExactlyThreeParts
                                             << 10684;
    // One zero is appended: 10000 + 400 + 290 + 0 = 10690. Without it, as in the next row, the
    // weights drop by ten: 1000 + 40 + 29 = 1069.
    QTest::newRow("four parts padded") << "1.0.4.29" << Padding::UpToFourParts << 10690;
    QTest::newRow("four parts not padded") << "1.0.4.29" << Padding::ExactlyThreeParts << 1069;
    QTest::newRow("three parts padded once") << "1.0.5" << Padding::UpToFourParts << 1050;
    QTest::newRow("three parts, other rule") << "1.0.5" << Padding::ExactlyThreeParts << 1050;
    // Padding adds one part and does not fill up to five: 2.1 becomes 2.1.0, worth 210. The other
    // rule pads three parts alone and leaves 21.
    QTest::newRow("two parts padded once") << "2.1" << Padding::UpToFourParts << 210;
    QTest::newRow("two parts not padded") << "2.1" << Padding::ExactlyThreeParts << 21;
    // 10000 + 300 + 990 + 9 = 11299. Parts are not limited to one digit, so 99 spills into the
    // higher places and beats 1.0.4.28.4.
    QTest::newRow("parts above nine carry") << "1.0.3.99.9" << Padding::UpToFourParts << 11299;
    QTest::newRow("blanks around parts") << " 1 . 0 .4.28. 5 " << Padding::UpToFourParts
                                         << 10685;
    QTest::newRow("non-numeric part counts 0") << "1.0.4.x8.5" << Padding::UpToFourParts
                                               << 10405;
    // Read as hexadecimal, 0x1c would be 28 and give 10684; as a non-number it counts 0 and leaves
    // 10404.
    QTest::newRow("hexadecimal is not read") << "1.0.4.0x1c.4" << Padding::UpToFourParts
                                             << 10404;
    QTest::newRow("empty parts count 0") << "1..4..4" << Padding::UpToFourParts << 10404;
    QTest::newRow("empty text") << "" << Padding::UpToFourParts << 0;
    QTest::newRow("six parts") << "1.0.0.0.0.1" << Padding::UpToFourParts << 100001;
    // Twelve nines would make 999999999999, far beyond int, so the result stops at the largest int
    // instead of wrapping to a small or negative number.
    QTest::newRow("absurd version saturates")
        << "9.9.9.9.9.9.9.9.9.9.9.9" << Padding::UpToFourParts
        << std::numeric_limits<int>::max();
    QTest::newRow("absurd negative saturates")
        << "-999999999.0.0.0.0.0" << Padding::UpToFourParts << std::numeric_limits<int>::min();
}

void tst_VersionNumber::value()
{
    QFETCH(QString, version);
    QFETCH(Padding, padding);
    QFETCH(int, value);
    QCOMPARE(VersionNumber::value(version, padding), value);
}

void tst_VersionNumber::checkAgainstOwnVersion_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("newer");
    // This row and the next pin the program's own version to 10684: 10685 is newer and 10684 is
    // not. When that version changes, these tables have to change with it.
    QTest::newRow("next build") << "1.0.4.28.5" << true;
    QTest::newRow("same version") << "1.0.4.28.4" << false;
    QTest::newRow("older build") << "1.0.4.28.3" << false;
    QTest::newRow("four parts, newer") << "1.0.4.29" << true;
    QTest::newRow("three parts, older") << "1.0.5" << false;
    QTest::newRow("carry makes 1.0.3.99.9 newer") << "1.0.3.99.9" << true;
    QTest::newRow("empty entry") << "" << false;
    // Text without a number is worth 0, so a damaged entry does not announce an update.
    QTest::newRow("words") << "latest" << false;
}

void tst_VersionNumber::checkAgainstOwnVersion()
{
    QFETCH(QString, published);
    QFETCH(bool, newer);
    QCOMPARE(checkVersion::compareVersion(published, VersionNumber::ownVersion()), newer);
}

void tst_VersionNumber::changelogClientAgainstOwnVersion_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("newer");
    QTest::newRow("next build") << "1.0.4.28.5" << true;
    QTest::newRow("same version") << "1.0.4.28.4" << false;
    // Without the extra part the four-part version is worth 1069.
    QTest::newRow("four parts not newer here") << "1.0.4.29" << false;
    QTest::newRow("three parts padded") << "1.1.0" << false;
    QTest::newRow("three parts with a small part") << "1.0.12" << false;
    QTest::newRow("three parts, newer") << "11.0.0" << true;
}

void tst_VersionNumber::changelogClientAgainstOwnVersion()
{
    QFETCH(QString, published);
    QFETCH(bool, newer);
    QCOMPARE(VersionNumber::isNewer(published, VersionNumber::ownVersion(),
                                    Padding::ExactlyThreeParts),
             newer);
}

QTEST_GUILESS_MAIN(tst_VersionNumber)
#include "tst_versionnumber.moc"
