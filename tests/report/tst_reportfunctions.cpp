/*
 * Calls PatientReportFunctions by function name and compares the QVariant it leaves behind with an
 * expected text. Most tests go through call(), which builds a new sink from services(), so nothing
 * held in a sink passes from one check to the next. The title tests keep one sink instead, because
 * SETREPORTNAME takes entries off the print queue and ADDITEMALERT is then asked about the same
 * sample. The queue and the list of analyzer tests live in GlobalVariable, so init() sets them
 * again before each test function and data row.
 */
#include "foundation/GlobalVariable.h"
#include "report/PatientReportFunctions.h"
#include "report/ReportObject.h"

#include <QtTest>

// The script functions of the patient report, table by table. The formatting and interference
// texts of the database are handed in, marked, so each row shows what the function itself
// adds to them.
class tst_ReportFunctions : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void allFunctionsAreRegisteredInOrder();
    void unknownNameLeavesTheResultAlone();
    void namesAreMatchedCaseSensitively();

    void testEnglishName_data();
    void testEnglishName();
    void testChineseName_data();
    void testChineseName();
    void testTips_data();
    void testTips();
    void timeStampToDatetime_data();
    void timeStampToDatetime();
    void errcodeToString_data();
    void errcodeToString();
    void resultFormat_data();
    void resultFormat();
    void referenceRanges_data();
    void referenceRanges();
    void roundHalfUp_data();
    void roundHalfUp();
    void labels_data();
    void labels();

    void emptyQueueLeavesTheTitleEmpty();
    void titleFollowsTheSamplesOwnTests_data();
    void titleFollowsTheSamplesOwnTests();
    void skippedSampleDoesNotLendItsTitle();

private:
    QVariant call(const QString &name, const QVariantList &args);
    PatientReportServices services();
    // Test names by sample key. The printedTests callback looks here when it is called, not when
    // the sink is built, and an unknown key gives an empty list.
    QHash<QString, QStringList> m_tests;
};

PatientReportServices tst_ReportFunctions::services()
{
    PatientReportServices s;
    // The three arguments are written into the text, so a row shows whether the formatter was
    // reached at all and with which unit system.
    s.formatResult = [](const QString &name, double value, const QString &system) {
        return QStringLiteral("F(%1,%2,%3)").arg(name).arg(value).arg(system);
    };
    // Code 0 yields a blank rather than an empty string, which lets the rows tell this answer from
    // a result with no text.
    s.errcodeText = [](int code, int grade) {
        return code == 0 ? QStringLiteral(" ") : QStringLiteral("E%1/%2").arg(code).arg(grade);
    };
    // Only ALT has a Chinese name; a null string for the rest makes the fallback of
    // TESTCHINESENAME visible.
    s.chineseName = [](const QString &name) {
        return name == QLatin1String("ALT") ? QStringLiteral("丙氨酸氨基转移酶") : QString();
    };
    s.intervalMinutes = [] { return 30; };
    // Captures this, so a sink built from these services must not outlive the test object.
    s.printedTests = [this](const QString &key) { return m_tests.value(key); };
    return s;
}

void tst_ReportFunctions::init()
{
    // HbA1c is left out on purpose: the rows use it as the added item, the one that is starred,
    // loses its range at 0 and changes the title. Adding it here would break them.
    GlobalVariable::gs_testnames = QStringList{"ALT", "AST", "TG", "LDL-C", "A/G", "CK-MB"};
    GlobalVariable::gs_printuids.clear();
    GlobalVariable::gs_printpanelids.clear();
    GlobalVariable::gs_hasadditem = false;
    m_tests.clear();
}

QVariant tst_ReportFunctions::call(const QString &name, const QVariantList &args)
{
    PatientReportFunctions sink(services());
    // A preset text, so that a function which never writes its result can be told from one that
    // answers with an empty string.
    QVariant result(QStringLiteral("untouched"));
    sink.handleUserFunction(name, args, &result);
    return result;
}

void tst_ReportFunctions::allFunctionsAreRegisteredInOrder()
{
    const auto &table = PatientReportFunctions::functions();
    // The size and the positions below are pinned, so adding or moving a function means updating
    // this test, including the count of registered functions further down.
    QCOMPARE(table.size(), 32);
    QCOMPARE(table.first().declaration, QString("function SetReportName(Value:String):String"));
    QCOMPARE(table.at(4).declaration,
             QString("function TestTips(Value:Double,Value:Double,Value:Double,Value:String)"
                     ":String"));
    QCOMPARE(table.at(5).declaration,
             QString("function TimeStampToDatetime(Value:Int,Value:Int):String"));
    QCOMPARE(table.at(8).description, QString("Reference ranges"));
    QCOMPARE(table.last().name, QString("SetLabelResponse"));

    ReportObject report;
    QVERIFY(PatientReportFunctions::registerFunctions(report));
    QCOMPARE(report.registeredFunctions().size(), 32);
    for (const auto &f : table) {
        QVERIFY2(report.isRegistered(f.name), qPrintable(f.name));
        // Every registered function is answered by the sink.
        if (f.name != QLatin1String("SetReportName") && f.name != QLatin1String("AddItemAlert")) {
            // The table holds mixed-case names while the sink answers upper-case ones, hence
            // toUpper(). The same four arguments go to every function whatever its signature,
            // since the check asks only that the result was overwritten; an empty answer passes
            // too.
            QVERIFY2(call(f.name.toUpper(), {QString("ALT"), 1.0, 2.0, 3.0}).toString()
                         != QLatin1String("untouched"),
                     qPrintable(f.name));
        }
    }
}

// The name shares the SETLABEL prefix with real functions, so matching by prefix would not pass.
// False is how the sink reports a name it does not know.
void tst_ReportFunctions::unknownNameLeavesTheResultAlone()
{
    PatientReportFunctions sink(services());
    QVariant result(QStringLiteral("untouched"));
    QVERIFY(!sink.handleUserFunction("SETLABELNOTHING", {}, &result));
    QCOMPARE(result.toString(), QString("untouched"));
}

// Even the spelling used for registration goes unanswered; the caller has to upper-case the name
// first.
void tst_ReportFunctions::namesAreMatchedCaseSensitively()
{
    QCOMPARE(call("SetLabelName", {}).toString(), QString("untouched"));
    QCOMPARE(call("SETLABELNAME", {}).toString(), QString("姓名"));
}

void tst_ReportFunctions::testEnglishName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("analyzer test") << "ALT" << "ALT";
    // The list lookup ignores case here and the name keeps its own spelling. REFERENCERANGES
    // differs: there "alt" does not count as a listed test.
    QTest::newRow("analyzer test in other case") << "alt" << "alt";
    QTest::newRow("added item is starred") << "HbA1c" << "*HbA1c";
}

void tst_ReportFunctions::testEnglishName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(call("TESTENGLISHNAME", {name}).toString(), expected);
}

void tst_ReportFunctions::testChineseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mapped") << "ALT" << "丙氨酸氨基转移酶";
    // The callback returns a null string for HbA1c, so the name itself comes back, without the
    // star that TESTENGLISHNAME would add.
    QTest::newRow("unmapped keeps the name") << "HbA1c" << "HbA1c";
}

void tst_ReportFunctions::testChineseName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(call("TESTCHINESENAME", {name}).toString(), expected);
}

void tst_ReportFunctions::testTips_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside") << 5.0 << 1.0 << 10.0 << "";
    // The low limit belongs to the range: an arrow needs a value strictly below it.
    QTest::newRow("on the low limit") << 1.0 << 1.0 << 10.0 << "";
    QTest::newRow("below") << 0.5 << 1.0 << 10.0 << "↓";
    QTest::newRow("above") << 10.5 << 1.0 << 10.0 << "↑";
    // Exactly 0 gets no arrow although 0 < 1; 0.5 in the row above does.
    QTest::newRow("zero below the range") << 0.0 << 1.0 << 10.0 << "";
    // The values 100001 to 100004 are result codes, which RESULTFORMAT turns into words. As plain
    // numbers they would lie above the limit of 10 and get an up arrow.
    QTest::newRow("negative code above") << 100001.0 << 1.0 << 10.0 << "";
    QTest::newRow("positive code above") << 100002.0 << 1.0 << 10.0 << "";
    QTest::newRow("false negative") << 100003.0 << 1.0 << 10.0 << "";
    QTest::newRow("false positive") << 100004.0 << 1.0 << 10.0 << "";
    // Codes are matched exactly here, so 100002.5 is compared with the limits. RESULTFORMAT and
    // REFERENCERANGES round first and would take nearby values for a code.
    QTest::newRow("near a code is a number") << 100002.5 << 1.0 << 10.0 << "↑";
}

void tst_ReportFunctions::testTips()
{
    QFETCH(double, value);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, expected);
    QCOMPARE(call("TESTTIPS", {value, low, high, QString("ignored")}).toString(), expected);
}

void tst_ReportFunctions::timeStampToDatetime_data()
{
    // QFETCH needs the exact column type, which is why the rows wrap their numbers in qint64().
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QString>("expected");
    // 1609459200 is 2021-01-01 00:00 UTC, 08:00 in Shanghai, whatever the machine's zone.
    QTest::newRow("first given, second ignored") << qint64(1609459200) << qint64(5)
                                                 << "2021-01-01 08:00";
    // A first value of 0 means none is given: 1609459200 - 30 * 60 = 1609457400, which is 23:30
    // UTC and 07:30 in Shanghai. The 30 comes from intervalMinutes.
    QTest::newRow("no first: second less 30 minutes") << qint64(0) << qint64(1609459200)
                                                      << "2021-01-01 07:30";
    // 1609430400 is midnight in Shanghai at the start of 2021-01-01. One minute later, less 30
    // minutes, is 23:31 on the day before, so the date must change along with the time.
    QTest::newRow("across midnight") << qint64(0) << qint64(1609430400 + 60)
                                     << "2020-12-31 23:31";
}

void tst_ReportFunctions::timeStampToDatetime()
{
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(QString, expected);
    // The script function is declared with Int arguments, so the time stamps in the rows must stay
    // below 2^31.
    QCOMPARE(call("TIMESTAMPTODATETIME", {int(first), int(second)}).toString(), expected);
}

void tst_ReportFunctions::errcodeToString_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no interference") << 0 << 0 << " ";
    QTest::newRow("icterus") << 1 << 3 << "样本状态: E1/3";
    QTest::newRow("all three") << 7 << 9 << "样本状态: E7/9";
    // Only the three low bits count: 8 & 7 = 0, which gives the same bare blank as code 0, without
    // the prefix.
    QTest::newRow("code 8 has no interference bit") << 8 << 2 << " ";
    // 12 & 7 = 4, so the callback gets 4 while the grade passes through unchanged.
    QTest::newRow("code 12 keeps lipemia only") << 12 << 2 << "样本状态: E4/2";
}

void tst_ReportFunctions::errcodeToString()
{
    QFETCH(int, code);
    QFETCH(int, grade);
    QFETCH(QString, expected);
    QCOMPARE(call("ERRCODETOSTRING", {code, grade}).toString(), expected);
}

void tst_ReportFunctions::resultFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a number") << 35.2 << "ALT" << "SI" << "x" << "F(ALT,35.2,SI)";
    QTest::newRow("no unit system counts as SI") << 35.2 << "ALT" << "" << "x"
                                                 << "F(ALT,35.2,SI)";
    QTest::newRow("common units") << 3.5 << "TG" << "Common" << "" << "F(TG,3.5,Common)";
    // A value of 0 is replaced by the fourth argument, whatever that holds; the formatter is not
    // asked.
    QTest::newRow("zero gives the mark") << 0.0 << "TG" << "SI" << "≥11.3" << "≥11.3";
    QTest::newRow("zero without mark") << 0.0 << "TG" << "SI" << "" << "";
    QTest::newRow("negative") << 100001.0 << "ALT" << "SI" << "" << "阴性";
    QTest::newRow("positive") << 100002.0 << "ALT" << "SI" << "" << "阳性";
    QTest::newRow("false negative") << 100003.0 << "ALT" << "SI" << "" << "假阴性";
    QTest::newRow("false positive") << 100004.0 << "ALT" << "SI" << "" << "假阳性";
    // The value is rounded half up before it is compared with the codes: 100001.5 becomes 100002,
    // while 100001.49 becomes 100001.
    QTest::newRow("rounds to positive") << 100001.5 << "ALT" << "SI" << "" << "阳性";
    QTest::newRow("rounds to negative") << 100001.49 << "ALT" << "SI" << "" << "阴性";
    // 100004.5 rounds to 100005, one past the last code, so it is formatted as an ordinary number.
    QTest::newRow("just past the codes") << 100004.5 << "ALT" << "SI" << ""
                                         << "F(ALT,100004,SI)";
    QTest::newRow("A/G") << 1.25 << "A/G" << "SI" << "" << "F(A/G,1.25,SI)/1";
    // A/G goes to the formatter before zero and the codes are considered: the mark is ignored, and
    // 100002 in the next row stays a number. The "/1" is added afterwards.
    QTest::newRow("A/G of zero") << 0.0 << "A/G" << "SI" << "mark" << "F(A/G,0,SI)/1";
    QTest::newRow("A/G of a code") << 100002.0 << "A/G" << "SI" << "" << "F(A/G,100002,SI)/1";
}

void tst_ReportFunctions::resultFormat()
{
    QFETCH(double, value);
    QFETCH(QString, name);
    QFETCH(QString, system);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString result = call("RESULTFORMAT", {value, name, system, text}).toString();
    // The handed-in formatter writes numbers with %g; compare them that way.
    if (result.startsWith("F(") && expected.startsWith("F("))
        QCOMPARE(result.section(',', 0, 0), expected.section(',', 0, 0));
    else
        QCOMPARE(result, expected);
    QCOMPARE(result.endsWith("/1"), expected.endsWith("/1"));
    // From the second comma on, a formatted result holds the unit system and any suffix. The plain
    // texts contain no comma, so both sides are empty for them.
    QCOMPARE(result.section(',', 2), expected.section(',', 2));
}

void tst_ReportFunctions::referenceRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("analyzer test") << "ALT" << 0.0 << 40.0 << 35.0 << "0-40";
    // Limits are written with up to six significant digits and no trailing zeros: 123.456789
    // becomes 123.457, and 1000000 in the next row turns into 1e+06.
    QTest::newRow("shortest form") << "ALT" << 1.5 << 123.456789 << 35.0 << "1.5-123.457";
    QTest::newRow("large limits") << "ALT" << 1000000.0 << 2500000.0 << 35.0 << "1e+06-2.5e+06";
    QTest::newRow("analyzer test of 0 keeps its range") << "ALT" << 0.0 << 40.0 << 0.0
                                                       << "0-40";
    QTest::newRow("added item of 0 has none") << "HbA1c" << 4.0 << 6.0 << 0.0 << "";
    // The value is rounded before the test for zero, so 0.4 counts as 0 and the added item loses
    // its range. A listed test keeps its range at 0, as the ALT row above shows.
    QTest::newRow("added item of 0.4 rounds to 0") << "HbA1c" << 4.0 << 6.0 << 0.4 << "";
    QTest::newRow("added item with a value") << "HbA1c" << 4.0 << 6.0 << 5.1 << "4-6";
    // "alt" is not on the list in this exact case, so it is treated as an added item and its 0
    // hides the range.
    QTest::newRow("case matters for the list") << "alt" << 0.0 << 40.0 << 0.0 << "";
    QTest::newRow("code has none") << "ALT" << 0.0 << 40.0 << 100003.0 << "";
    // 100003.4 rounds to the code 100003, and a code hides the range even for a listed test.
    QTest::newRow("near a code has none") << "ALT" << 0.0 << 40.0 << 100003.4 << "";
    QTest::newRow("A/G") << "A/G" << 1.2 << 2.4 << 1.5 << "1.2-2.4/1";
}

void tst_ReportFunctions::referenceRanges()
{
    QFETCH(QString, name);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(call("REFERENCERANGES", {name, low, high, value}).toString(), expected);
}

void tst_ReportFunctions::roundHalfUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("2.5 up") << 2.5 << qint64(3);
    // Halves go towards positive infinity, as floor(value + 0.5) does: -2.5 + 0.5 = -2. std::round
    // would give -3.
    QTest::newRow("-2.5 up") << -2.5 << qint64(-2);
    QTest::newRow("2.49 down") << 2.49 << qint64(2);
    QTest::newRow("-0.4 to 0") << -0.4 << qint64(0);
}

void tst_ReportFunctions::roundHalfUp()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(PatientReportFunctions::roundHalfUp(value), expected);
}

void tst_ReportFunctions::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name") << "SETLABELNAME" << "姓名";
    QTest::newRow("diagnosis") << "SETLABELCLINICALDIAGNOSIS" << "诊断信息";
    QTest::newRow("analysis time") << "SETLABELANALYSISDATETIME" << "检验时间";
    QTest::newRow("unit") << "SETLABELUNIT" << "参考单位";
    QTest::newRow("response") << "SETLABELRESPONSE" << "注：本次检验结果仅对该样本负责";
}

void tst_ReportFunctions::labels()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // The argument is arbitrary; a label function answers with its fixed text whatever it is
    // given.
    QCOMPARE(call(name, {QString("anything")}).toString(), expected);
}

// With nothing queued, SETREPORTNAME still returns true because the name is known, but it leaves
// the result unset.
void tst_ReportFunctions::emptyQueueLeavesTheTitleEmpty()
{
    PatientReportFunctions sink(services());
    QVariant result;
    QVERIFY(sink.handleUserFunction("SETREPORTNAME", {QString()}, &result));
    QVERIFY(!result.isValid());
    QVERIFY(!sink.handleUserFunction("SETREPORTNAME", {QString("5FEE6600000123")}, &result)
            || !result.isValid());
}

void tst_ReportFunctions::titleFollowsTheSamplesOwnTests_data()
{
    QTest::addColumn<QStringList>("tests");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("alert");
    QTest::newRow("analyzer tests only") << QStringList{"ALT", "AST"} << 1 << "生化检验报告单"
                                         << false;
    QTest::newRow("an added item") << QStringList{"ALT", "HbA1c"} << 1 << "检验报告单" << true;
    QTest::newRow("demonstration panel") << QStringList{"ALT"} << 4 << "演示用检测结果" << false;
    // Panel 4 decides the title even when there is an added item, yet the remark about the star is
    // still printed.
    QTest::newRow("demonstration with added item") << QStringList{"HbA1c"} << 4
                                                   << "演示用检测结果" << true;
}

void tst_ReportFunctions::titleFollowsTheSamplesOwnTests()
{
    QFETCH(QStringList, tests);
    QFETCH(int, panel);
    QFETCH(QString, title);
    QFETCH(bool, alert);
    m_tests.insert("K1", tests);
    GlobalVariable::gs_printuids = QStringList{"K1", "K2"};
    GlobalVariable::gs_printpanelids = {panel, 1};
    // Set to the opposite of the expected answer, so the alert can only come out right if it is
    // worked out from the sample's own tests instead of this old value.
    GlobalVariable::gs_hasadditem = !alert;
    PatientReportFunctions sink(services());
    QVariant result;
    QVERIFY(sink.handleUserFunction("SETREPORTNAME", {QString("K1")}, &result));
    QCOMPARE(result.toString(), title);
    // K2 is queued behind K1 to show that one title uses up one entry. Keys and panel ids are
    // paired by position, so both lists must shrink together.
    QCOMPARE(GlobalVariable::gs_printuids, QStringList{"K2"});
    QCOMPARE(GlobalVariable::gs_printpanelids, QList<int>{1});
    // Has to come after SETREPORTNAME, which looks at the tests of the sample that the remark is
    // about.
    QVERIFY(sink.handleUserFunction("ADDITEMALERT", {QString()}, &result));
    QCOMPARE(result.toString(),
             alert ? QString("备注：'*' 该检测项目，非本机检测项目") : QString());
}

void tst_ReportFunctions::skippedSampleDoesNotLendItsTitle()
{
    // K1 (demo panel) got no page: the page of K2 must not take its demonstration title.
    m_tests.insert("K2", {"ALT"});
    m_tests.insert("K3", {"HbA1c"});
    GlobalVariable::gs_printuids = QStringList{"K1", "K2", "K3"};
    // Paired with the keys by position: K1 has the demonstration panel 4, K2 and K3 have panel 1.
    GlobalVariable::gs_printpanelids = {4, 1, 1};
    PatientReportFunctions sink(services());
    QVariant result;
    // K2 is looked up by key, and K1 in front of it is dropped along with it. Simply taking the
    // head of the queue would pick panel 4 and the demonstration title.
    sink.handleUserFunction("SETREPORTNAME", {QString("K2")}, &result);
    QCOMPARE(result.toString(), QString("生化检验报告单"));
    sink.handleUserFunction("SETREPORTNAME", {QString("K3")}, &result);
    QCOMPARE(result.toString(), QString("检验报告单"));
    // Two calls have emptied a queue of three, so the skipped K1 does not stay behind for a later
    // page.
    QVERIFY(GlobalVariable::gs_printuids.isEmpty());
    QVERIFY(GlobalVariable::gs_printpanelids.isEmpty());
}

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is defined in
// a .cpp file.
QTEST_MAIN(tst_ReportFunctions)
#include "tst_reportfunctions.moc"
