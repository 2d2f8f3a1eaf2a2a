/*
 * Pins down how a result value becomes the text a reader sees: converted between the SI and Common
 * unit systems, rounded by test and size, replaced by a limit mark or "---" where it leaves its
 * range, and accompanied by the words for interference. The cases call UnitConversion,
 * AccessInterface and ResultText directly, without a database, and each _data slot feeds the slot
 * of the same name one row at a time. One state runs between calls, the last TG value, which the
 * caller holds and passes to formatResultMark by reference.
 */
#include "database/AccessInterface.h"
#include "database/ResultText.h"
#include "database/UnitConversion.h"

#include <QtTest>

class tst_ResultText : public QObject
{
    Q_OBJECT
private slots:
    void siToCommon_data();
    void siToCommon();
    void roundTrip_data();
    void roundTrip();
    void unitSystem_data();
    void unitSystem();
    void factors();
    void formatResult_data();
    void formatResult();
    void marks_data();
    void marks();
    void ldlFollowsTheSamplesTg_data();
    void ldlFollowsTheSamplesTg();
    void errcodeText_data();
    void errcodeText();
};

void tst_ResultText::siToCommon_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<double>("si");
    QTest::addColumn<double>("common");
    QTest::newRow("ALB divides by 10") << "ALB" << 40.0 << 4.0;
    // Names are matched exactly, so "alb" finds no factor and its value comes back unchanged.
    QTest::newRow("name in other case has no factor") << "alb" << 40.0 << 40.0;
    QTest::newRow("CRE divides by 88.402") << "CRE" << 88.402 << 1.0;
    QTest::newRow("UA divides by 59.48") << "UA" << 594.8 << 10.0;
    QTest::newRow("TG times 88.5") << "TG" << 2.0 << 177.0;
    // The factor is 0.0585, as for TBIL: 100 x 0.0585 = 5.85.
    QTest::newRow("IBIL shares the bilirubin factor") << "IBIL" << 100.0 << 5.85;
    QTest::newRow("LDL-C shares HDL-C's factor") << "LDL-C" << 1.0 << 38.46;
    QTest::newRow("NH3 times 1.7") << "NH3" << 10.0 << 17.0;
    QTest::newRow("K+ has no factor") << "K+" << 4.2 << 4.2;
    QTest::newRow("Greek alpha is another test") << "α-HBDH" << 183.0 << 183.0;
}

void tst_ResultText::siToCommon()
{
    QFETCH(QString, test);
    QFETCH(double, si);
    QFETCH(double, common);
    // qFuzzyCompare allows a relative difference and cannot match against 0, so the rows hold no
    // zero; roundTrip checks zero by itself.
    QVERIFY(qFuzzyCompare(UnitConversion::siToCommon(test, si), common));
    QVERIFY(qFuzzyCompare(UnitConversion::commonToSi(test, common), si));
}

void tst_ResultText::roundTrip_data()
{
    QTest::addColumn<QString>("test");
    // The rows come from the factor table, so a factor added there is tried without a change here.
    // keys() returns a list of its own, which lives on through the loop.
    for (const QString &test : UnitConversion::factors().keys())
        QTest::newRow(qPrintable(test)) << test;
}

void tst_ResultText::roundTrip()
{
    QFETCH(QString, test);
    for (double value : {123.456, 0.001, -5.5, 98765.4}) {
        const double back = UnitConversion::commonToSi(test, UnitConversion::siToCommon(test, value));
        QVERIFY2(qFuzzyCompare(back, value), qPrintable(QString::number(back, 'g', 17)));
        QCOMPARE(UnitConversion::siToCommon(test, value) < 0, value < 0);
    }
    QCOMPARE(UnitConversion::siToCommon(test, 0), 0.0);
    QCOMPARE(UnitConversion::commonToSi(test, 0), 0.0);
}

void tst_ResultText::unitSystem_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("system");
    QTest::newRow("TP g/dL") << "TP" << "g/dL" << "Common";
    QTest::newRow("UREA mg/dL") << "UREA" << "mg/dL" << "Common";
    QTest::newRow("TG mg/dL") << "TG" << "mg/dL" << "Common";
    // A unit counts as Common only for the tests that use it: mg/dL does for TG, but ALB falls
    // back to "SI", as do the differently spelled units further down.
    QTest::newRow("ALB mg/dL is not ALB's unit") << "ALB" << "mg/dL" << "SI";
    QTest::newRow("NH3 has a factor but no conventional unit") << "NH3" << "mg/dL" << "SI";
    QTest::newRow("K+ mmol/L") << "K+" << "mmol/L" << "SI";
    QTest::newRow("unit in other case") << "GLU" << "MG/DL" << "SI";
    QTest::newRow("unit with blanks") << "GLU" << " mg/dL" << "SI";
    QTest::newRow("SI unit") << "GLU" << "mmol/L" << "SI";
}

void tst_ResultText::unitSystem()
{
    QFETCH(QString, test);
    QFETCH(QString, unit);
    QFETCH(QString, system);
    QCOMPARE(AccessInterface::unitSystemOf(test, unit), system);
}

void tst_ResultText::factors()
{
    const QMap<QString, double> f = UnitConversion::factors();
    QCOMPARE(f.size(), 18);
    QCOMPARE(f.value("CRE"), 1 / 88.402);
    QCOMPARE(f.value("UA"), 1 / 59.48);
    QCOMPARE(f.value("TBIL"), 0.0585);
    QCOMPARE(f.value("UREA"), 6.006);
    QVERIFY(!f.contains("K+"));
}

void tst_ResultText::formatResult_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("text");
    // The number of decimals is chosen by the value before rounding: 9.99 is below 10, gets one
    // decimal and prints "10.0", while 10 itself gets none.
    QTest::newRow("ALT 9.99 is below 10 before rounding") << "ALT" << 9.99 << "SI" << "10.0";
    QTest::newRow("ALT 10") << "ALT" << 10.0 << "SI" << "10";
    QTest::newRow("TBA 5") << "TBA" << 5.0 << "SI" << "5.00";
    QTest::newRow("TBA 50") << "TBA" << 50.0 << "Common" << "50.0";
    QTest::newRow("TBA 150") << "TBA" << 150.0 << "SI" << "150";
    QTest::newRow("TG SI") << "TG" << 1.234 << "SI" << "1.23";
    QTest::newRow("TG SI from 10") << "TG" << 12.34 << "SI" << "12.3";
    QTest::newRow("TG Common") << "TG" << 123.4 << "Common" << "123";
    QTest::newRow("CRE SI") << "CRE" << 88.0 << "SI" << "88";
    QTest::newRow("CRE Common") << "CRE" << 1.0 << "Common" << "1.00";
    // 25.25 lies exactly halfway, in binary too, and must go up; rounding ties to even would give
    // "25.2".
    QTest::newRow("TBIL SI below 100") << "TBIL" << 25.25 << "SI" << "25.3";
    QTest::newRow("TBIL SI from 100") << "TBIL" << 100.0 << "SI" << "100";
    QTest::newRow("TBIL Common") << "TBIL" << 1.234 << "Common" << "1.23";
    QTest::newRow("CHOL Common below 100") << "CHOL" << 99.44 << "Common" << "99.4";
    QTest::newRow("GLU Common from 100") << "GLU" << 110.6 << "Common" << "111";
    QTest::newRow("Na+") << "Na+" << 140.4 << "SI" << "140";
    QTest::newRow("K+") << "K+" << 4.2 << "SI" << "4.20";
    QTest::newRow("unknown test SI") << "XYZ" << 1.5 << "SI" << "1.50";
    QTest::newRow("unknown test Common") << "XYZ" << 1234.5 << "Common" << "1234.50";
    // Only the exact word "Common" selects the Common rules: 123.4 keeps the decimal SI gives TG
    // from 10, where Common would print "123".
    QTest::newRow("lower-case common uses SI") << "TG" << 123.4 << "common" << "123.4";
    QTest::newRow("negative below 10") << "ALT" << -3.0 << "SI" << "-3.0";
}

void tst_ResultText::formatResult()
{
    QFETCH(QString, test);
    QFETCH(double, value);
    QFETCH(QString, system);
    QFETCH(QString, text);
    QCOMPARE(AccessInterface::formatResult(test, value, system), text);
}

void tst_ResultText::marks_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("text");
    // Limits of 0 and 0 mean none were given. The test's entry in the maps is then used, and
    // without one the range runs from 0 to 100000, both ends marked.
    QTest::newRow("no entry: 0 at the lower limit") << "XYZ" << 0.0 << "SI" << 0.0 << 0.0 << "≤0";
    QTest::newRow("no entry: upper limit 100000") << "XYZ" << 100000.0 << "SI" << 0.0 << 0.0
                                                  << "≥100000";
    QTest::newRow("no entry: inside") << "XYZ" << 5.5 << "SI" << 0.0 << 0.0 << "5.5";
    QTest::newRow("given limits: above") << "ALT" << 60.0 << "SI" << 1.0 << 50.0 << "≥50";
    QTest::newRow("given limits: at the lower") << "ALT" << 1.0 << "SI" << 1.0 << 50.0 << "≤1";
    // 0.4 lies under the threshold 0.5 as well as under the lower limit 1; the threshold comes
    // first and hides the number.
    QTest::newRow("given limits: below threshold") << "ALT" << 0.4 << "SI" << 1.0 << 50.0
                                                   << "---";
    // CK-MB has the same threshold 0.5 and the same lower limit 1, yet neither "---" nor "≤1"
    // replaces its low value.
    QTest::newRow("CK-MB low stays a number") << "CK-MB" << 0.4 << "SI" << 1.0 << 50.0 << "0.4";
    QTest::newRow("map limits SI") << "ALT" << 1200.0 << "SI" << 0.0 << 0.0 << "≥1100";
    QTest::newRow("map limits Common") << "GLU" << 600.0 << "Common" << 0.0 << 0.0 << "≥540";
    QTest::newRow("map lower Common") << "GLU" << 10.0 << "Common" << 0.0 << 0.0 << "≤18";
    QTest::newRow("other unit system keeps given limits, no threshold")
        << "ALT" << 0.4 << "mg" << 1.0 << 50.0 << "≤1";
    QTest::newRow("lower limit 100000 written in full") << "XYZ" << 5.0 << "SI" << 1e5 << 1e6 << "≤100000";
    // Limits are written with six significant digits: 100000 just fits, 1000000 turns into
    // "1e+06".
    QTest::newRow("above a million") << "XYZ" << 2e6 << "SI" << 1.0 << 1e6 << "≥1e+06";
    QTest::newRow("six significant digits") << "XYZ" << 3.14159265 << "SI" << 1.0 << 50.0
                                            << "3.14159";
}

void tst_ResultText::marks()
{
    QFETCH(QString, test);
    QFETCH(double, value);
    QFETCH(QString, system);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, text);
    // Each pair holds the SI limit first and the Common one second: GLU at 600 in Common passes
    // 540, and at 10 stays under 18.
    const ResultText::LimitMap highs{{"ALT", {1100, 1100}}, {"GLU", {30, 540}}};
    const ResultText::LimitMap lows{{"ALT", {5, 5}}, {"GLU", {1, 18}}};
    const ResultText::LimitMap thresholds{{"ALT", {0.5, 0.5}}, {"CK-MB", {0.5, 0.5}}};
    double lastTg = 0;
    QCOMPARE(ResultText::formatResultMark(test, value, system, true, low, high,
                                          {highs, lows, thresholds}, lastTg),
             text);
}

void tst_ResultText::ldlFollowsTheSamplesTg_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<double>("tg");
    QTest::addColumn<bool>("newSample");
    QTest::addColumn<double>("ldl");
    QTest::addColumn<bool>("rule");
    QTest::addColumn<QString>("text");
    QTest::newRow("high TG withholds LDL-C") << "SI" << 5.0 << false << 3.2 << true << "---";
    QTest::newRow("rule off shows it") << "SI" << 5.0 << false << 3.2 << false << "3.20";
    QTest::newRow("normal TG shows it") << "SI" << 2.0 << false << 3.2 << true << "3.20";
    // 12.0 is past TG's upper limit 9.04, so its own text is a mark; the rule must still see the
    // measured value.
    QTest::newRow("TG above its linearity still counts") << "SI" << 12.0 << false << 3.2 << true
                                                          << "---";
    QTest::newRow("another patient's TG does not count")
        << "SI" << 5.0 << true << 3.2 << true << "3.20";
    QTest::newRow("Common high TG") << "Common" << 450.0 << false << 100.0 << true << "---";
    QTest::newRow("Common normal TG") << "Common" << 300.0 << false << 123.4 << true << "123";
}

void tst_ResultText::ldlFollowsTheSamplesTg()
{
    QFETCH(QString, system);
    QFETCH(double, tg);
    QFETCH(bool, newSample);
    QFETCH(double, ldl);
    QFETCH(bool, rule);
    QFETCH(QString, text);
    // LDL-C's range is wide enough for the values used and the thresholds are empty, so "---" can
    // come only from the TG rule.
    const ResultText::LimitMap highs{{"TG", {9.04, 800}}, {"LDL-C", {1000, 1000}}};
    const ResultText::LimitMap lows{{"TG", {0.5, 44}}, {"LDL-C", {0, 0}}};
    const ResultText::LimitMap thresholds;
    const ResultText::LinearityMaps maps{highs, lows, thresholds};
    double lastTg = 0;
    // TG has to be formatted before LDL-C: this call is made for what it leaves in lastTg, and its
    // text is dropped.
    ResultText::formatResultMark("TG", tg, system, rule, 0, 0, maps, lastTg);
    if (newSample)
        lastTg = 0; // what AccessInterface::beginSample does
    QCOMPARE(ResultText::formatResultMark("LDL-C", ldl, system, rule, 0, 0, maps, lastTg), text);
}

void tst_ResultText::errcodeText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("text");
    QTest::newRow("no interference") << 0 << 77 << " ";
    QTest::newRow("code above 7") << 8 << 0 << " ";
    QTest::newRow("negative code") << -1 << 0 << " ";
    QTest::newRow("icterus") << 1 << 0 << "黄疸";
    QTest::newRow("hemolysis") << 2 << 0 << "溶血";
    // The code adds up its kinds: 1 icterus, 2 hemolysis, 4 lipemia, so 3 is the first two.
    QTest::newRow("icterus and hemolysis") << 3 << 0 << "黄疸 溶血";
    QTest::newRow("lipemia") << 4 << 0 << "脂血";
    QTest::newRow("icterus and lipemia") << 5 << 0 << "黄疸 脂血";
    QTest::newRow("hemolysis and lipemia") << 6 << 0 << "溶血 脂血";
    QTest::newRow("all three") << 7 << 0 << "黄疸 溶血 脂血";
    // Grade 6 is 2 + 4, icterus 2+ and 3+ at once, and the higher is shown.
    QTest::newRow("highest grade wins") << 1 << 6 << "黄疸 3+";
    QTest::newRow("two kinds graded") << 3 << 17 << "黄疸 1+ 溶血 2+";
    // Grade 16 belongs to hemolysis alone. The icterus word drops out but its blank stays, hence
    // the leading one.
    QTest::newRow("first kind without grade") << 3 << 16 << " 溶血 2+";
    // 268 = 4 + 8 + 256: icterus 3+, hemolysis 1+, lipemia 3+.
    QTest::newRow("three kinds graded") << 7 << 268 << "黄疸 3+ 溶血 1+ 脂血 3+";
    QTest::newRow("lipemia 2+") << 4 << 128 << "脂血 2+";
    // 8 is a hemolysis grade. With a grade present, an ungraded kind is left out, so nothing
    // remains; with grade 0 the bare word "黄疸" would show.
    QTest::newRow("grade of another kind only") << 1 << 8 << "";
}

void tst_ResultText::errcodeText()
{
    QFETCH(int, code);
    QFETCH(int, grade);
    QFETCH(QString, text);
    QCOMPARE(AccessInterface::errcodeText(code, grade), text);
}

QTEST_GUILESS_MAIN(tst_ResultText)
#include "tst_resulttext.moc"
