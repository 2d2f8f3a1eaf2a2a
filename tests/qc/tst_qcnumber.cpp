#include "database/UnitConversion.h"
#include "qc/QcNumber.h"
#include "qc/QcTargets.h"

#include <QtTest>

// How QC values are read from texts and written back as texts, and how a target and SD of
// one unit system give the other system's pair.
class tst_QcNumber : public QObject
{
    Q_OBJECT
private slots:
    void readOrZero_data();
    void readOrZero();
    void readTyped_data();
    void readTyped();
    void readTypedOfAKind_data();
    void readTypedOfAKind();
    void exactText_data();
    void exactText();
    void targetsOfTheOtherSystemAreUnrounded_data();
    void targetsOfTheOtherSystemAreUnrounded();
};

void tst_QcNumber::readOrZero_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("number") << "4.5" << 4.5;
    QTest::newRow("blanks around") << " 12 " << 12.0;
    QTest::newRow("negative") << "-3.25" << -3.25;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("word") << "abc" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("inf") << "inf" << 0.0;
    QTest::newRow("-inf") << "-inf" << 0.0;
    QTest::newRow("overflow") << "1e999" << 0.0;
    QTest::newRow("thousands separator") << "1,234" << 0.0;
}

void tst_QcNumber::readOrZero()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(QcNumber::readOrZero(text), value);
}

void tst_QcNumber::readTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "0.4" << true << 0.4;
    QTest::newRow("decimal comma") << "0,4" << true << 0.4;
    QTest::newRow("blanks") << "  5.3 " << true << 5.3;
    QTest::newRow("empty is 0") << "" << true << 0.0;
    QTest::newRow("only blanks is 0") << "   " << true << 0.0;
    QTest::newRow("negative as typed") << "-1" << true << -1.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    QTest::newRow("comma and point") << "1,234.5" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
}

void tst_QcNumber::readTyped()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double read = -99;
    QCOMPARE(QcNumber::readTyped(text, &read), ok);
    if (ok)
        QCOMPARE(read, value);
}

void tst_QcNumber::readTypedOfAKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    const int result = int(QcNumber::Kind::Result);
    const int target = int(QcNumber::Kind::Target);
    const int sd = int(QcNumber::Kind::Sd);
    QTest::newRow("result") << "4.5" << result << true << 4.5;
    QTest::newRow("result, decimal comma") << "4,5" << result << true << 4.5;
    QTest::newRow("result below zero") << "-0.1" << result << true << -0.1;
    QTest::newRow("result, largest") << "999999" << result << true << 999999.0;
    QTest::newRow("result, lowest") << "-999999" << result << true << -999999.0;
    QTest::newRow("result beyond") << "1000000" << result << false << 0.0;
    QTest::newRow("result 1e308") << "1e308" << result << false << 0.0;
    QTest::newRow("result 1e309") << "1e309" << result << false << 0.0;
    QTest::newRow("result emptied") << "" << result << false << 0.0;
    QTest::newRow("result 12abc") << "12abc" << result << false << 0.0;
    QTest::newRow("target") << "140" << target << true << 140.0;
    QTest::newRow("target 0") << "0" << target << true << 0.0;
    QTest::newRow("target emptied: not set") << " " << target << true << 0.0;
    QTest::newRow("target negative") << "-1" << target << false << 0.0;
    QTest::newRow("target 1e308") << "1e308" << target << false << 0.0;
    QTest::newRow("SD") << "0.4" << sd << true << 0.4;
    QTest::newRow("SD, smallest") << "0.000001" << sd << true << 1e-6;
    QTest::newRow("SD emptied: not set") << "" << sd << true << 0.0;
    QTest::newRow("SD 0") << "0" << sd << false << 0.0;
    QTest::newRow("SD negative") << "-0.4" << sd << false << 0.0;
    QTest::newRow("SD 1e-12") << "1e-12" << sd << false << 0.0;
    QTest::newRow("SD 1e308") << "1e308" << sd << false << 0.0;
    QTest::newRow("SD NaN") << "NaN" << sd << false << 0.0;
}

void tst_QcNumber::readTypedOfAKind()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double read = -99;
    QCOMPARE(QcNumber::readTyped(text, QcNumber::Kind(kind), &read), ok);
    if (ok)
        QCOMPARE(read, value);
}

void tst_QcNumber::exactText_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("text");
    // Na+ and conventional TG are shown without decimals.
    QTest::newRow("Na+ SD 0.4") << "Na+" << 0.4 << "SI" << "0.4";
    QTest::newRow("Na+ target 140") << "Na+" << 140.0 << "SI" << "140";
    QTest::newRow("TG SD 0.3 Common") << "TG" << 0.3 << "Common" << "0.3";
    QTest::newRow("TG SD 12.25 Common") << "TG" << 12.25 << "Common" << "12.25";
    QTest::newRow("GLU keeps its two decimals") << "GLU" << 5.3 << "SI" << "5.30";
    QTest::newRow("GLU with more decimals") << "GLU" << 5.333 << "SI" << "5.333";
    QTest::newRow("endless fraction stops at six") << "Na+" << 1.0 / 3 << "SI" << "0.333333";
}

void tst_QcNumber::exactText()
{
    QFETCH(QString, test);
    QFETCH(double, value);
    QFETCH(QString, system);
    QFETCH(QString, text);
    QCOMPARE(QcNumber::exactText(test, value, system), text);
}

void tst_QcNumber::targetsOfTheOtherSystemAreUnrounded_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("sd");
    QTest::newRow("TG conventional") << "TG" << "Common" << 150.0 << 0.3;
    QTest::newRow("GLU SI") << "GLU" << "SI" << 5.3 << 0.17;
    QTest::newRow("CRE conventional (divides)") << "CRE" << "Common" << 1.1 << 0.07;
    QTest::newRow("Na+ has no factor") << "Na+" << "SI" << 140.0 << 0.4;
}

void tst_QcNumber::targetsOfTheOtherSystemAreUnrounded()
{
    QFETCH(QString, test);
    QFETCH(QString, system);
    QFETCH(double, target);
    QFETCH(double, sd);
    const QcTargets t = QcTargets::fromSystem(test, system, target, sd);
    if (system == QLatin1String("Common")) {
        QCOMPARE(t.targetCommon, target);
        QCOMPARE(t.sdCommon, sd);
        QCOMPARE(t.targetSi, UnitConversion::commonToSi(test, target));
        QCOMPARE(t.sdSi, UnitConversion::commonToSi(test, sd));
    } else {
        QCOMPARE(t.targetSi, target);
        QCOMPARE(t.sdSi, sd);
        QCOMPARE(t.targetCommon, UnitConversion::siToCommon(test, target));
        QCOMPARE(t.sdCommon, UnitConversion::siToCommon(test, sd));
    }
}

QTEST_APPLESS_MAIN(tst_QcNumber)
#include "tst_qcnumber.moc"
