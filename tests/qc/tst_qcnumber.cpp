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
