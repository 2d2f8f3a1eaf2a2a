/*
 * Tests patient reports at three depths: which samples and tests PatientReportDriver picks, what
 * it writes to the scratch table Table_temp, and what can be read back from the finished PDF. Each
 * case starts from emptied sample tables, adds samples through ReportFixture, calls reload, and
 * turns list rows into sample keys. The driver first splits the samples into one-column and
 * two-column groups, then builds the scratch table for a group; the PDF cases do all of it through
 * exportGroups. Settings, the GlobalVariable lists and the database models are shared between
 * cases, so init resets what a case may have changed.
 */
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SqlText.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "report/PatientReportDriver.h"
#include "report/PatientReportServices.h"
#include "report/ReportObject.h"

#include "PdfProbe.h"
#include "QueryPlan.h"
#include "ReportFixture.h"
#include "StatementTrace.h"
#include "TestArtefacts.h"
#include "TestWorkDir.h"

#include <QImage>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QtTest>

// Patient reports from the patient list to the PDF a person would read.
class tst_PatientReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void grouping_data();
    void grouping();
    void pageTicksCountOnlyForTheCurrentSampleAlone_data();
    void pageTicksCountOnlyForTheCurrentSampleAlone();
    void scratchTableNumbersEveryTestOnce();
    void queueHoldsOnlySamplesWithPages();
    void scratchTableHoldsEachSamplesPrintableTests_data();
    void scratchTableHoldsEachSamplesPrintableTests();
    void onePreparationStatementWhateverTheSamples_data();
    void onePreparationStatementWhateverTheSamples();
    void scratchTableLookUpsUseItsIndexes_data();
    void scratchTableLookUpsUseItsIndexes();
    void runLeavesNoScratchTable();
    void hospitalTableOfEachLanguage_data();
    void hospitalTableOfEachLanguage();
    void templateOfEachFormat_data();
    void templateOfEachFormat();

    void pdfOnePagePerSampleInPageOrder_data();
    void pdfOnePagePerSampleInPageOrder();
    void pdfTwoColumnsPairTest1WithTest14();
    void pdfTwoColumnsContinueBeyond26Tests();
    void pdfLeavesOutItemsDontPrint();
    void pdfChineseNamesMarksHospitalAndLogo();
    void pdfBothGroupsOneColumnFirst();

private:
    QString exportGroups(const QList<int> &ticked, int currentRow);
    void reload();
    // The samples at these rows of the patient list (-1 for none).
    SampleKey keyAt(int row) const;
    QVector<SampleKey> keysAt(const QList<int> &rows) const;
    std::unique_ptr<TestWorkDir> m_dir;
    // Borrowed from AccessInterface and null until reload is called, so keyAt with a real row
    // needs reload first.
    PatientListModel *m_patients = nullptr;
    // Borrowed as well. It stands for the patient page, whose ticks can override the setting for
    // the current sample.
    PatientTestSqlTableModel *m_tests = nullptr;
};

// One database for all cases (building it is what costs); each case starts it empty.
void tst_PatientReport::initTestCase()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    QVERIFY(ReportFixture::open());
}

// Forgets the borrowed models, then closes the database, and only then lets the work directory go.
void tst_PatientReport::cleanupTestCase()
{
    m_patients = nullptr;
    m_tests = nullptr;
    ReportFixture::close();
    m_dir.reset();
}

// Runs before every case and every data row. The settings file goes first, so that a report type
// or a list of left-out tests set by one case doesn't reach the next.
void tst_PatientReport::init()
{
    QFile::remove(m_dir->filePath("Setting.ini"));
    ReportFixture::useChineseSettings();
    QSqlQuery clear;
    QVERIFY(clear.exec("DELETE FROM Table_PatientTest"));
    QVERIFY(clear.exec("DELETE FROM Table_PatientInfo"));
    ReportFixture::setHospital("ZH", " ", QString());
    // The names the program knows: seven real ones and T01 to T40, enough for the longest numbered
    // sample. A test outside this list is printed with a star, which one PDF case below relies on.
    GlobalVariable::gs_testnames = QStringList{"ALT", "AST", "TP", "ALB", "TG", "GLU", "UREA"};
    for (int i = 1; i <= 40; ++i)
        GlobalVariable::gs_testnames << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
    m_tests = AccessInterface::instance()->patientTestModel();
    // Column 1 is Test_ID, so row r of the page holds the sample's test r + 1 when the tests are
    // numbered.
    m_tests->setSort(1, Qt::AscendingOrder);
    m_tests->setFilter("Patient_UID = ''");
}

// Call it after adding samples and before keyAt, as the list must be read again to hold them. The
// samples then stand newest first, whatever order they were added in.
void tst_PatientReport::reload()
{
    m_patients = AccessInterface::instance()->patientListModel();
    m_patients->setFilter(QString());
}

// A negative row gives a default key, which the driver takes as no current sample.
SampleKey tst_PatientReport::keyAt(int row) const
{
    return row < 0 ? SampleKey() : m_patients->sampleKey(row);
}

// Keeps the order and repeats of the rows given, so a case can hand the driver unsorted ticks.
QVector<SampleKey> tst_PatientReport::keysAt(const QList<int> &rows) const
{
    QVector<SampleKey> keys;
    for (int row : rows)
        keys.append(keyAt(row));
    return keys;
}

// Runs a whole report as one PDF and returns its path, or a text starting with ERROR that callers
// must test for. Either group may be empty and is then skipped.
QString tst_PatientReport::exportGroups(const QList<int> &ticked, int currentRow)
{
    PatientReportDriver driver(m_tests);
    const SampleKey current = keyAt(currentRow);
    const auto groups = driver.splitPrintGroups(keysAt(ticked), current);
    ReportObject report;
    // True for the first group prepared and false for the one after, so that the second adds its
    // pages to the first. If there are only two-column samples, their group is the first and still
    // starts afresh.
    bool clear = true;
    if (!groups.oneColumn.isEmpty()) {
        // If the setup fails, prepare isn't reached, and the error text comes from the same report
        // object in both cases.
        if (!driver.setupPatientReport(report, groups.oneColumn, false, current)
            || !report.prepare(clear))
            return QStringLiteral("ERROR ") + report.errorString();
        clear = false;
    }
    if (!groups.twoColumns.isEmpty()) {
        if (!driver.setupPatientReport(report, groups.twoColumns, true, current)
            || !report.prepare(clear))
            return QStringLiteral("ERROR ") + report.errorString();
    }
    const QString pdf = m_dir->filePath("report.pdf");
    if (!report.exportPdf(pdf))
        return QStringLiteral("ERROR ") + report.errorString();
    TestArtefacts::keep(pdf, QStringLiteral("patientreport-%1.pdf")
                                 .arg(QString::fromLatin1(QTest::currentTestFunction())));
    return pdf;
}

// The limit is 13 printed tests, counted after the left-out ones are taken off: 15 less two is 13
// and stays in one column, 15 less one is 14 and needs two. Only names the sample really has
// reduce the count. A4 keeps one column even with 40.
void tst_PatientReport::grouping_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("tests");
    QTest::addColumn<QString>("dontPrint");
    QTest::addColumn<bool>("two");
    QTest::newRow("13 under HA5: one column") << "HA5" << 13 << "" << false;
    QTest::newRow("14 under HA5: two columns") << "HA5" << 14 << "" << true;
    QTest::newRow("14 under ZA5: two columns") << "ZA5" << 14 << "" << true;
    QTest::newRow("14 under A4: one column") << "A4" << 14 << "" << false;
    QTest::newRow("40 under A4: one column") << "A4" << 40 << "" << false;
    QTest::newRow("15 less two left out: one column") << "HA5" << 15 << "T01@T02@" << false;
    QTest::newRow("15 less one left out: two columns") << "HA5" << 15 << "T01@" << true;
    QTest::newRow("names not in the sample change nothing") << "HA5" << 14 << "XX@YY@" << true;
}

void tst_PatientReport::grouping()
{
    QFETCH(QString, type);
    QFETCH(int, tests);
    QFETCH(QString, dontPrint);
    QFETCH(bool, two);
    AppSetting::instance().setReportType(type);
    // The left-out names are kept per panel; 7 is also the panel of the sample added below.
    AppSetting::instance().setItemsDontPrint(7, dontPrint);
    ReportFixture::addSample(1609459200, "000123", 7, "张三", ReportFixture::numberedTests(tests));
    reload();
    PatientReportDriver driver(m_tests);
    const QVector<SampleKey> sample = keysAt({0});
    const auto groups = driver.splitPrintGroups(sample, SampleKey());
    // Both groups are compared, so a sample that landed in both, or in neither, would fail.
    QCOMPARE(groups.twoColumns, two ? sample : QVector<SampleKey>{});
    QCOMPARE(groups.oneColumn, two ? QVector<SampleKey>{} : sample);
}

void tst_PatientReport::pageTicksCountOnlyForTheCurrentSampleAlone_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("printed");
    // T02 is left out by the setting but ticked on the page; T03 unticked on the page.
    QTest::newRow("current sample alone: the page's ticks")
        << QList<int>{0} << 0 << QStringList{"T01", "T02", "T04"};
    QTest::newRow("not the current sample: the setting")
        << QList<int>{0} << 1 << QStringList{"T01", "T03", "T04"};
    QTest::newRow("with another sample: the setting")
        << QList<int>{0, 1} << 0 << QStringList{"T01", "T03", "T04"};
}

// The left-out names come from two places: the ticks on the page and the setting for the panel.
// The ticks count only if the current sample is the sole one printed, so the same first sample is
// checked under three selections.
void tst_PatientReport::pageTicksCountOnlyForTheCurrentSampleAlone()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, current);
    QFETCH(QStringList, printed);
    AppSetting::instance().setItemsDontPrint(7, "T02@");
    const QString uid = ReportFixture::addSample(1609459200, "000123", 7, "A",
                                                 ReportFixture::numberedTests(4));
    ReportFixture::addSample(1609459100, "000123", 7, "B", ReportFixture::numberedTests(4));
    reload();
    // The page shows the first sample's tests: T03 unticked, the others (T02 too) ticked.
    m_tests->setFilter(SqlText::equals("Patient_UID", uid));
    QCOMPARE(m_tests->rowCount(), 4);
    // Row 2 is T03. The values are Qt's check states, 0 for unchecked and 2 for checked.
    for (int r = 0; r < 4; ++r)
        m_tests->setCheckState(r, r == 2 ? 0 : 2);
    PatientReportDriver driver(m_tests);
    // Goes first because it sees the whole selection. The scratch table below is built for the
    // first sample alone, yet with two samples ticked it must still follow the setting, so the
    // choice made here has to carry over.
    driver.splitPrintGroups(keysAt(ticked), keyAt(current));
    QCOMPARE(driver.printableTests(keyAt(0)), printed);
    driver.buildReportTempTable(keysAt({0}), keyAt(current));
    QSqlQuery q("SELECT Test_Name FROM Table_temp ORDER BY ID");
    QStringList inTable;
    while (q.next())
        inTable << q.value(0).toString();
    QCOMPARE(inTable, printed);
}

// The scratch table's ID is its own running number, not Test_ID. That matters as the two-column
// layout pairs tests by position, where a repeated or missing number would double or lose a line.
void tst_PatientReport::scratchTableNumbersEveryTestOnce()
{
    QVector<FixtureTest> tests = ReportFixture::numberedTests(16);
    // Index 3 is T04, which now has the same ID as T03; index 9 is T10. Of 16 tests, 15 remain.
    tests[3].id = 3; // two tests share Test_ID 3
    tests[9].id = -1; // never printed
    ReportFixture::addSample(1609459200, "000123", 7, "A", tests);
    reload();
    PatientReportDriver driver(m_tests);
    driver.buildReportTempTable(keysAt({0}), SampleKey());
    QSqlQuery q("SELECT ID, Test_Name FROM Table_temp ORDER BY ID");
    QList<int> ids;
    QStringList names;
    while (q.next()) {
        ids << q.value(0).toInt();
        names << q.value(1).toString();
    }
    QCOMPARE(ids.size(), 15);
    for (int i = 0; i < ids.size(); ++i)
        QCOMPARE(ids.at(i), i + 1);
    QVERIFY(!names.contains("T10"));
    // The two tests sharing an ID keep the third and fourth places, in the order they were stored.
    QCOMPARE(names.mid(2, 2), (QStringList{"T03", "T04"}));
    // The two-column pairing holds each test once.
    QSqlQuery pairs;
    QVERIFY(pairs.prepare(PatientReportDriver::patientSql(true)));
    // With 1 for both values the statement returns the rows of the only sample.
    pairs.addBindValue(1);
    pairs.addBindValue(1);
    QVERIFY(pairs.exec());
    QStringList seen;
    while (pairs.next()) {
        seen << pairs.value("Test_Name").toString();
        // A column holds 13 tests, so of 15 only the last two stand on the right. The other eleven
        // lines have no partner and give NULL there.
        if (!pairs.value("R_Test_Name").isNull())
            seen << pairs.value("R_Test_Name").toString();
    }
    // Reading line by line mixes left and right, so both lists are sorted before they are
    // compared; a test seen twice or not at all would still show.
    seen.sort();
    names.sort();
    QCOMPARE(seen, names);
}

// The sample of panel 4 has both its tests left out, so it would print an empty page and must not
// be queued. The rows are passed as 3, 0, 1, 2 to show that the order of the ticks doesn't matter.
void tst_PatientReport::queueHoldsOnlySamplesWithPages()
{
    AppSetting::instance().setItemsDontPrint(4, "T01@T02@");
    ReportFixture::addSample(300, "000001", 1, "newest", ReportFixture::numberedTests(2));
    ReportFixture::addSample(200, "000001", 4, "all left out", ReportFixture::numberedTests(2));
    ReportFixture::addSample(100, "000002", 1, "oldest", ReportFixture::numberedTests(2));
    ReportFixture::addSample(100, "000001", 1, "same second", ReportFixture::numberedTests(2));
    reload();
    PatientReportDriver driver(m_tests);
    driver.buildReportTempTable(keysAt({3, 0, 1, 2}), SampleKey());
    // In list order: of the two in the same second the higher machine number first.
    QCOMPARE(GlobalVariable::gs_printuids,
             (QStringList{"12C000001", "64000002", "64000001"}));
    // Runs parallel to gs_printuids, one panel for each queued sample.
    QCOMPARE(GlobalVariable::gs_printpanelids, (QList<int>{1, 1, 1}));
}

void tst_PatientReport::scratchTableHoldsEachSamplesPrintableTests_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("rows"); // "<machine>:<test>" in page order
    // Panel 7 leaves out T01, panel 9 T02; sample 000003 is ticked but gone from the file.
    QTest::newRow("each sample its panel's names")
        << QList<int>{1, 2} << QStringList{"000002:T01", "000002:T03", "000001:T02",
                                            "000001:T03"};
    QTest::newRow("a sample ticked twice is printed once")
        << QList<int>{1, 1} << QStringList{"000001:T02", "000001:T03"};
    QTest::newRow("a sample gone from the file has no rows")
        << QList<int>{3, 1} << QStringList{"000001:T02", "000001:T03"};
}

// Makes the keys by hand instead of taking them from the list, because the list can't supply a key
// for a sample that isn't stored; hence no reload here.
void tst_PatientReport::scratchTableHoldsEachSamplesPrintableTests()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, rows);
    AppSetting::instance().setItemsDontPrint(7, "T01@");
    AppSetting::instance().setItemsDontPrint(9, "T02@");
    ReportFixture::addSample(1609459100, "000001", 7, "七", ReportFixture::numberedTests(3));
    ReportFixture::addSample(1609459200, "000002", 9, "九", ReportFixture::numberedTests(3));
    QVector<SampleKey> keys;
    // Machine 1 gives 1609459100 and machine 2 gives 1609459200, the times of the stored samples.
    // Machine 3 gets 1609459300, which no sample has.
    for (int machine : ticked)
        keys << SampleKey{machine == 3 ? 1609459300 : 1609459100 + 100 * (machine - 1),
                          QStringLiteral("00000%1").arg(machine)};
    PatientReportDriver driver(m_tests);
    driver.buildReportTempTable(keys, SampleKey());
    QSqlQuery q("SELECT Machine_ID, Test_Name, ID, Print_Order FROM Table_temp "
                "ORDER BY Print_Order, ID");
    QStringList seen;
    while (q.next())
        seen << q.value(0).toString() + ":" + q.value(1).toString();
    QCOMPARE(seen, rows);
    // Every sample with rows is queued once, in page order.
    QStringList queued;
    // Works out the expected queue from the expected rows: the machine part of each row, once, in
    // the order it first appears.
    for (const QString &row : rows) {
        const QString machine = row.section(':', 0, 0);
        if (!queued.contains(machine))
            queued << machine;
    }
    QCOMPARE(GlobalVariable::gs_printuids.size(), queued.size());
    // A UID ends with the machine number, so the suffix is enough to tell these samples apart.
    for (int i = 0; i < queued.size(); ++i)
        QVERIFY(GlobalVariable::gs_printuids.at(i).endsWith(queued.at(i)));
}

// Two sizes with the same expected counts: a statement per sample would pass for neither.
void tst_PatientReport::onePreparationStatementWhateverTheSamples_data()
{
    QTest::addColumn<int>("samples");
    QTest::newRow("3 samples") << 3;
    QTest::newRow("30 samples") << 30;
}

void tst_PatientReport::onePreparationStatementWhateverTheSamples()
{
    // Each step reads the file by one statement over all the samples: the work grows with
    // them, never with their square (a statement a sample reading a scratch table that grows
    // with every sample).
    QFETCH(int, samples);
    // Even samples get 15 tests and need two columns, odd ones get 4 and need one.
    for (int i = 0; i < samples; ++i) {
        ReportFixture::addSample(1609459200 + i, "000123", 7, QStringLiteral("S%1").arg(i),
                                 ReportFixture::numberedTests(i % 2 ? 4 : 15));
    }
    reload();
    AppSetting::instance().setReportType("HA5");
    // Picks every row of the list, 0 to samples - 1.
    const QVector<SampleKey> keys = keysAt([samples] {
        QList<int> rows;
        for (int i = 0; i < samples; ++i)
            rows << i;
        return rows;
    }());
    PatientReportDriver driver(m_tests);
    PatientReportDriver::Groups groups;
    {
        // The block ends this trace before the next one starts, so each counts the statements of
        // its own step only.
        StatementTrace trace;
        QVERIFY(trace.isTracing());
        groups = driver.splitPrintGroups(keys, SampleKey());
        QCOMPARE(trace.countNaming("Table_PatientTest"), 1);
    }
    // The even numbers below samples: 2 of 3, and 15 of 30.
    const int two = (samples + 1) / 2;
    QCOMPARE(groups.twoColumns.size(), two);
    StatementTrace trace;
    driver.buildReportTempTable(groups.twoColumns, SampleKey());
    QCOMPARE(trace.countNaming("Table_PatientTest"), 1);
    QCOMPARE(trace.countNaming("Table_temp"), 5); // drop, fill, two indexes, the queue
    QSqlQuery count("SELECT COUNT(*) FROM Table_temp");
    QVERIFY(count.next());
    // Only the two-column samples were passed in, each with 15 tests: 30 rows for 3 samples, 225
    // for 30.
    QCOMPARE(count.value(0).toInt(), 15 * two);
}

void tst_PatientReport::scratchTableLookUpsUseItsIndexes_data()
{
    QTest::addColumn<QString>("select");
    QTest::newRow("a page's printed tests") << PatientReportServices::printedTestsSql();
    QTest::newRow("a block of one-column pages") << PatientReportDriver::patientSql(false);
    QTest::newRow("a block of two-column pages") << PatientReportDriver::patientSql(true);
}

// The table has to be built first, since the plan is asked for statements that read it. An empty
// fault means the plan is accepted; otherwise the whole plan is printed with the fault.
void tst_PatientReport::scratchTableLookUpsUseItsIndexes()
{
    // Asked once a page (the printed tests) or once a few samples (a block): each must cost
    // the same however many samples the report holds.
    QFETCH(QString, select);
    ReportFixture::addSample(1609459200, "000123", 7, "A", ReportFixture::numberedTests(20));
    ReportFixture::addSample(1609459100, "000123", 7, "B", ReportFixture::numberedTests(3));
    reload();
    PatientReportDriver driver(m_tests);
    driver.buildReportTempTable(keysAt({0, 1}), SampleKey());
    const QString plan = QueryPlan::of(select);
    const QString fault = QueryPlan::fault(plan);
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QLatin1Char('\n') + plan));
}

// Both driver steps run before the clean-up, so tables left by either of them would be found.
void tst_PatientReport::runLeavesNoScratchTable()
{
    ReportFixture::addSample(1609459200, "000123", 7, "A", ReportFixture::numberedTests(3));
    reload();
    PatientReportDriver driver(m_tests);
    driver.splitPrintGroups(keysAt({0}), SampleKey());
    driver.buildReportTempTable(keysAt({0}), SampleKey());
    // Shows that the queue was filled, without which the checks for an empty one below would prove
    // nothing.
    QVERIFY(!GlobalVariable::gs_printuids.isEmpty());
    driver.removeScratchTables();
    // sqlite_temp_master lists the temporary tables of this connection, whatever their names.
    QSqlQuery q("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QVERIFY(GlobalVariable::gs_printuids.isEmpty());
    QVERIFY(GlobalVariable::gs_printpanelids.isEmpty());
}

// Codes are lower case in the setting and upper case in the table name. The whole setting has to
// match a known code, so a text that merely begins with zh falls back to English like any other
// unknown one.
void tst_PatientReport::hospitalTableOfEachLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("table");
    QTest::newRow("zh") << "zh" << "Table_Hospital_ZH";
    QTest::newRow("en") << "en" << "Table_Hospital_EN";
    QTest::newRow("pt") << "pt" << "Table_Hospital_PT";
    QTest::newRow("it") << "it" << "Table_Hospital_IT";
    QTest::newRow("sp") << "sp" << "Table_Hospital_SP";
    QTest::newRow("unknown code reads English") << "fr" << "Table_Hospital_EN";
    QTest::newRow("no SQL through the setting") << "zh; DROP TABLE Table_PatientInfo"
                                                << "Table_Hospital_EN";
}

void tst_PatientReport::hospitalTableOfEachLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, table);
    QCOMPARE(PatientReportDriver::hospitalSql(code),
             QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(table));
}

// A4 has one template for both layouts, which fits the grouping above, where A4 isn't split. An
// unknown format gives an empty name.
void tst_PatientReport::templateOfEachFormat_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    QTest::newRow("ZA5") << "ZA5" << "ZA5" << "ZA5-2";
    QTest::newRow("HA5") << "HA5" << "HA5" << "HA5-2";
    QTest::newRow("A4") << "A4" << "A4" << "A4";
    QTest::newRow("unknown") << "B5" << "" << "";
}

void tst_PatientReport::templateOfEachFormat()
{
    QFETCH(QString, type);
    QFETCH(QString, one);
    QFETCH(QString, two);
    QCOMPARE(PatientReportDriver::templateName(type, false), one);
    QCOMPARE(PatientReportDriver::templateName(type, true), two);
    ReportObject report;
    // Loading must succeed for every named template and fail for the empty name.
    QCOMPARE(report.loadTemplate(one), !one.isEmpty());
}

// Page sizes in points of 1/72 inch, rounded: A5 is 148 x 210 mm, which makes 419.5 x 595.3. The
// check therefore allows a difference of less than one point.
void tst_PatientReport::pdfOnePagePerSampleInPageOrder_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("A5 portrait") << "ZA5" << QSizeF(420, 595);
    QTest::newRow("A5 landscape") << "HA5" << QSizeF(595, 420);
    QTest::newRow("A4") << "A4" << QSizeF(595, 842);
}

void tst_PatientReport::pdfOnePagePerSampleInPageOrder()
{
    QFETCH(QString, type);
    QFETCH(QSizeF, points);
    AppSetting::instance().setReportType(type);
    // One hour lies between the samples, so the list shows 王二 in row 0, 王一 in row 1 and 王三 in row
    // 2. The 13 tests of 王三 are the most one column takes, and they must fit on a single page.
    ReportFixture::addSample(1609459200, "000123", 1, "王一", ReportFixture::numberedTests(5));
    ReportFixture::addSample(1609462800, "000123", 1, "王二", ReportFixture::numberedTests(12));
    ReportFixture::addSample(1609455600, "000123", 1, "王三", ReportFixture::numberedTests(13));
    reload();
    const QString pdf = exportGroups({2, 0, 1}, -1);
    QVERIFY2(!pdf.startsWith("ERROR"), qPrintable(pdf));
    PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    QCOMPARE(probe.pageCount(), 3);
    for (const QSizeF &size : probe.pageSizes()) {
        QVERIFY(qAbs(size.width() - points.width()) < 1);
        QVERIFY(qAbs(size.height() - points.height()) < 1);
    }
    // Newest first, as the patient list.
    QVERIFY(probe.pageText(0).contains("王二"));
    QVERIFY(probe.pageText(1).contains("王一"));
    QVERIFY(probe.pageText(2).contains("王三"));
    QVERIFY(probe.pageText(2).contains("T13"));
    for (int p = 0; p < 3; ++p)
        QVERIFY(probe.pageText(p).contains("生化检验报告单"));
}

// The right-hand column starts with test 14, after the 13 of the left one, so T01 and T14 share a
// printed line with T01 first.
void tst_PatientReport::pdfTwoColumnsPairTest1WithTest14()
{
    AppSetting::instance().setReportType("HA5");
    ReportFixture::addSample(1609459200, "000123", 1, "赵六", ReportFixture::numberedTests(20));
    reload();
    const QString pdf = exportGroups({0}, -1);
    QVERIFY2(!pdf.startsWith("ERROR"), qPrintable(pdf));
    PdfProbe probe(pdf);
    QCOMPARE(probe.pageCount(), 1);
    const QStringList lines = probe.pageLines(0);
    bool paired = false;
    for (const QString &line : lines) {
        if (line.contains("T01") && line.contains("T14"))
            paired = line.indexOf("T01") < line.indexOf("T14");
        // T02 beside T14 would mean that the right-hand column is one line off.
        QVERIFY2(!(line.contains("T02") && line.contains("T14")), qPrintable(line));
    }
    QVERIFY2(paired, qPrintable(lines.join('\n')));
    // The last of the 20 tests, on the right, shows that the second column is printed to its end.
    QVERIFY(probe.pageText(0).contains("T20"));
}

// Two columns of 13 hold 26 tests, so 30 tests leave T27 to T30 for a second page. That page has
// to repeat the patient's name, or it couldn't be matched to the first.
void tst_PatientReport::pdfTwoColumnsContinueBeyond26Tests()
{
    AppSetting::instance().setReportType("ZA5");
    ReportFixture::addSample(1609459200, "000123", 1, "钱七", ReportFixture::numberedTests(30));
    reload();
    const QString pdf = exportGroups({0}, -1);
    QVERIFY2(!pdf.startsWith("ERROR"), qPrintable(pdf));
    PdfProbe probe(pdf);
    QCOMPARE(probe.pageCount(), 2);
    const QString first = probe.pageText(0);
    const QString second = probe.pageText(1);
    QVERIFY(first.contains("T01") && first.contains("T26"));
    QVERIFY(!first.contains("T27"));
    for (int i = 27; i <= 30; ++i)
        QVERIFY(second.contains(QStringLiteral("T%1").arg(i)));
    QVERIFY(second.contains("钱七"));
}

// Each name in the setting ends with an @. The text of the entire PDF is searched, so a left-out
// name may not turn up in any part of the page either.
void tst_PatientReport::pdfLeavesOutItemsDontPrint()
{
    AppSetting::instance().setReportType("HA5");
    AppSetting::instance().setItemsDontPrint(9, "ALT@GLU@");
    ReportFixture::addSample(1609459200, "000123", 9, "孙八",
                             {{1, "ALT", 30}, {2, "AST", 25}, {3, "GLU", 5.5}, {4, "TP", 70}});
    reload();
    const QString pdf = exportGroups({0}, -1);
    QVERIFY2(!pdf.startsWith("ERROR"), qPrintable(pdf));
    const QString text = PdfProbe(pdf).allText();
    QVERIFY(text.contains("AST"));
    QVERIFY(text.contains("TP"));
    QVERIFY(!text.contains("ALT"));
    QVERIFY(!text.contains("GLU"));
}

// Four tests, each there for its own print: ALT 130 is above its limit of 40 and gets ↑, AST 2 is
// below 10 and gets ↓, TG carries the mark ≥11.3 that must be printed, and HbA1c is not in
// gs_testnames, so it gets a star and the footnote.
void tst_PatientReport::pdfChineseNamesMarksHospitalAndLogo()
{
    AppSetting::instance().setReportType("HA5");
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    QVERIFY(logo.save(m_dir->filePath("logo.png")));
    ReportFixture::setHospital("ZH", "第一人民医院", "./logo.png");
    ReportFixture::addSample(1609459200, "000123", 1, "李雷",
                             {{1, "ALT", 130, 0, 40},
                              {2, "AST", 2, 10, 40},
                              {3, "TG", 0, 0, 1.7, "mmol/L", "≥11.3"},
                              {4, "HbA1c", 6.1, 4, 6}});
    reload();
    const QString pdf = exportGroups({0}, -1);
    QVERIFY2(!pdf.startsWith("ERROR"), qPrintable(pdf));
    PdfProbe probe(pdf);
    const QString text = probe.pageText(0);
    QVERIFY2(text.contains("第一人民医院"), qPrintable(text));
    QVERIFY(text.contains("李雷"));
    // The longer title contains the shorter one, so finding the short one isn't enough; the long
    // one must also be absent. With an unknown test in the sample the report uses the short title.
    QVERIFY(text.contains("检验报告单"));
    QVERIFY(!text.contains("生化检验报告单"));
    QVERIFY(text.contains("↑"));
    QVERIFY(text.contains("↓"));
    // NFKC folds compatibility characters, such as a full-width colon into a plain one, so the
    // wanted text is put into that form before the search.
    QVERIFY(text.contains(QString("≥11.3").normalized(QString::NormalizationForm_KC)));
    QVERIFY(text.contains("*HbA1c"));
    QVERIFY(text.contains("备注:'*' 该检测项目,非本机检测项目")
            || text.contains(QString("备注：'*' 该检测项目，非本机检测项目")
                                 .normalized(QString::NormalizationForm_KC)));
    QVERIFY(text.contains("姓名"));
    QVERIFY(text.contains("注:本次检验结果仅对该样本负责"));
    QVERIFY(probe.imageCount() >= 1);
}

// The 14-test sample is the newer one and stands first in the list, yet comes second in the PDF:
// exportGroups prepares the one-column group first, and page order by time holds only within a
// group.
void tst_PatientReport::pdfBothGroupsOneColumnFirst()
{
    AppSetting::instance().setReportType("HA5");
    ReportFixture::addSample(1609459200, "000123", 1, "两列", ReportFixture::numberedTests(14));
    ReportFixture::addSample(1609455600, "000123", 1, "一列", ReportFixture::numberedTests(3));
    reload();
    const QString pdf = exportGroups({0, 1}, -1);
    QVERIFY2(!pdf.startsWith("ERROR"), qPrintable(pdf));
    PdfProbe probe(pdf);
    QCOMPARE(probe.pageCount(), 2);
    QVERIFY(probe.pageText(0).contains("一列"));
    QVERIFY(probe.pageText(1).contains("两列"));
    // The print queue must be empty again when exportGroups returns, although that function
    // doesn't call removeScratchTables itself.
    QVERIFY(GlobalVariable::gs_printuids.isEmpty());
}

QTEST_MAIN(tst_PatientReport)
#include "tst_patientreport.moc"
