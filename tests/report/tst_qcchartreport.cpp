/*
 * Takes the QC chart report from its facts to a finished PDF and checks what lands on the paper.
 * Before each case init() creates a new test database with two runs of the same second and draws
 * ./QCChart.png. Most cases then hand a QcChartInfo to the driver, which sets up a ReportObject
 * that is prepared and, in two of them, exported and read back through PdfProbe; others ask
 * QcChartReportFunctions directly. Database, picture and AppSetting are shared state, so a case
 * has to change them after init() and before it prepares its report.
 */
#include "report/QcChartReportFunctions.h"
#include "report/QcChartReportDriver.h"
#include "report/ReportObject.h"

#include "PdfProbe.h"
#include "QcFixture.h"
#include "TestArtefacts.h"
#include "TestDatabase.h"
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "patient/DayRange.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTimeZone>
#include <QtTest>

#include <memory>

namespace {

// In UTC this second still belongs to 2023-11-14 (22:13:20), so a date printed on the wrong clock
// shows another day.
const qint64 kNewest = 1700000000; // 2023-11-15 06:13:20 in Shanghai

// A table name cannot be bound as a value, so the code goes into the SQL text and has to be a
// plain suffix such as ZH or EN. The hospital's name is bound and may hold quotes. The insert
// names no columns, so it depends on the table having three, with the name second.
void setHospital(const QString &code, const QString &name)
{
    QSqlQuery q;
    q.exec(QStringLiteral("DELETE FROM Table_Hospital_%1").arg(code));
    q.prepare(QStringLiteral("INSERT INTO Table_Hospital_%1 VALUES (0, ?, '')").arg(code));
    q.addBindValue(name);
    q.exec();
}

// Facts of a chart that can be drawn, with the time, target and SD of the Na+ row from init().
// Target and SD stand here twice, as the text for the paper and as the number that is judged, so a
// case that changes one has to set the other as well.
QcChartInfo chartInfo(const QString &test = QStringLiteral("Na+"))
{
    QcChartInfo info;
    info.firstChkDatetime = int(kNewest);
    // The days 2023-11-14 and 15 as a computer in Shanghai searches them.
    info.dateFrom = 1699891200;
    // The last second of the second day: 1700063999 is 172799 seconds after dateFrom, two days
    // less one second.
    info.dateTo = 1700063999;
    info.device = QStringLiteral("000123");
    info.panel = QStringLiteral("电解质七项检测冻干试剂盒");
    info.lot = QStringLiteral("QC01");
    info.test = test;
    info.target = QStringLiteral("140");
    info.sd = QStringLiteral("0.4");
    info.targetValue = 140;
    info.sdValue = 0.4;
    return info;
}

// Stands in for the chart the report embeds. The path is relative, so the picture lands in the
// current folder, where missingPictureIsAFailure() removes it again.
bool writePicture()
{
    QImage chart(750, 830, QImage::Format_RGB32);
    chart.fill(Qt::white);
    QPainter painter(&chart);
    painter.setPen(QPen(Qt::red, 3));
    painter.drawLine(200, 200, 700, 200);
    return chart.save(QStringLiteral("./QCChart.png"));
}

} // namespace

// The QC chart report as the lab gets it: an A4 PDF with the chart and its facts.
class tst_QcChartReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pdfHoldsTheChartAndItsFacts_data();
    void pdfHoldsTheChartAndItsFacts();
    void testNameWithAQuoteFindsItsRow();
    void periodIsPrintedOnTheAnalyzersClock_data();
    void periodIsPrintedOnTheAnalyzersClock();
    void paperPrintsOneZone_data();
    void paperPrintsOneZone();
    void titleWithoutHospitalName();
    void unknownLanguageReadsTheEnglishHospital();
    void missingPictureIsAFailure();
    void functionsAreRegisteredInOrder();
    void refusesWhatTheChartCannotDraw_data();
    void refusesWhatTheChartCannotDraw();

private:
    bool prepare(ReportObject &report, const QcChartInfo &info);

    // Declared before the driver and so destroyed after it, the same order cleanup() follows.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<QcChartReportDriver> m_driver;
};

// A QVERIFY that fails here makes Qt Test skip the case itself, so no case runs on half-made data.
void tst_QcChartReport::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_driver = std::make_unique<QcChartReportDriver>();
    setHospital("ZH", QStringLiteral("第一人民医院"));
    QcFixture::Row na = QcFixture::row(kNewest, "Na+", 140.2, "mmol/L", 140, 0.4);
    na.panel = 3;
    QVERIFY(QcFixture::insert(na));
    // Another device's run in the same second must not lend its unit or lot.
    QcFixture::Row other = na;
    other.machine = "000999";
    other.unit = "mEq/L";
    other.panelLot = "OTHER";
    QVERIFY(QcFixture::insert(other));
    QVERIFY(writePicture());
}

// The driver goes first, while the database it worked with is still there.
void tst_QcChartReport::cleanup()
{
    m_driver.reset();
    m_db.reset();
}

// Stops at the first step that fails: if the setup refuses, report.prepare() is not called and the
// report keeps the setup's error text.
bool tst_QcChartReport::prepare(ReportObject &report, const QcChartInfo &info)
{
    return m_driver->setupQcChartReport(report, info) && report.prepare(true);
}

// The setting for the paper format must not matter here: each of these values, even the unknown
// B5, has to give an A4 page.
void tst_QcChartReport::pdfHoldsTheChartAndItsFacts_data()
{
    QTest::addColumn<QString>("reportType");
    QTest::newRow("ZA5") << "ZA5";
    QTest::newRow("HA5") << "HA5";
    QTest::newRow("A4") << "A4";
    QTest::newRow("unknown") << "B5";
}

void tst_QcChartReport::pdfHoldsTheChartAndItsFacts()
{
    QFETCH(QString, reportType);
    AppSetting::instance().setReportType(reportType);
    ReportObject report;
    QVERIFY2(prepare(report, chartInfo()), qPrintable(report.errorString()));
    // Written in the case's own folder: the runs under other zones write at the same time.
    const QString pdf = QDir::current().filePath(QStringLiteral("qc-chart-report.pdf"));
    QVERIFY2(report.exportPdf(pdf), qPrintable(report.errorString()));
    // A slash in the zone's name would be taken for a folder, so Asia/Shanghai becomes
    // Asia_Shanghai. Format and zone in the name keep the copies from overwriting each other.
    TestArtefacts::keep(pdf, QStringLiteral("qc-chart-report-%1-%2.pdf")
                                 .arg(reportType, qEnvironmentVariable("TZ").replace('/', '_')));

    const PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    QCOMPARE(probe.pageCount(), 1);
    const QSizeF a4 = probe.pageSizes().first();
    // A4 is 595.28 by 841.89 points; the margin of 2 points absorbs the rounding of a PDF writer.
    QVERIFY(qAbs(a4.width() - 595) < 2 && qAbs(a4.height() - 842) < 2);
    QVERIFY(probe.imageCount() >= 1);
    const QString text = probe.allText();
    // P2301 is not among the facts in chartInfo(), so finding it shows that the disc's lot was
    // looked up in the data. When a text is missing, the message shows it together with all the
    // text of the PDF.
    for (const QString &expected :
         {QStringLiteral("第一人民医院"), QStringLiteral("质控图"), QStringLiteral("质控日期"),
          QStringLiteral("2023-11-14"), QStringLiteral("至"), QStringLiteral("2023-11-15"),
          QStringLiteral("设备编号"), QStringLiteral("000123"), QStringLiteral("盘片种类"),
          QStringLiteral("电解质七项检测冻干试剂盒"), QStringLiteral("盘片批号"),
          QStringLiteral("P2301"), QStringLiteral("质控批号"), QStringLiteral("QC01"),
          QStringLiteral("质控项目"), QStringLiteral("Na+"), QStringLiteral("项目单位"),
          QStringLiteral("mmol/L"), QStringLiteral("靶值"), QStringLiteral("140"),
          QStringLiteral("标准差"), QStringLiteral("0.4")})
        QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text));
    // Unit and lot of device 000999. They would appear if the run were looked up by time and test
    // name without the device.
    QVERIFY(!text.contains(QStringLiteral("mEq/L")));
    QVERIFY(!text.contains(QStringLiteral("OTHER")));
}

// The quote has to be escaped on its way into the report's query. This row has the same second as
// the Na+ row, so the test name tells them apart, and the unit U/x occurs in this row alone.
void tst_QcChartReport::testNameWithAQuoteFindsItsRow()
{
    QcFixture::Row quoted = QcFixture::row(kNewest, "T'1", 5, "U/x", 5, 0.2);
    QVERIFY(QcFixture::insert(quoted));
    ReportObject report;
    QVERIFY2(prepare(report, chartInfo(QStringLiteral("T'1"))), qPrintable(report.errorString()));
    QVERIFY(report.preparedDocument().pages().first().texts().join('\n').contains("U/x"));
}

// Shanghai is 8 hours ahead of UTC, so the UTC day 03-12 runs there from 08:00 on 03-12 to
// 07:59:59 on 03-13 and prints two dates. The Los Angeles day starts at 07:00 UTC, as summer time
// is in force, which is 15:00 in Shanghai. A Shanghai day prints the same date twice.
void tst_QcChartReport::periodIsPrintedOnTheAnalyzersClock_data()
{
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::addColumn<QString>("fromText");
    QTest::addColumn<QString>("toText");
    // Whatever zone this computer is in, the same seconds print the same days: those of the
    // analyzers' clock, on which the paper prints its runs too.
    QTest::newRow("a UTC day") << qint64(1773273600) << qint64(1773359999) // 03-12 UTC
                               << "2026-03-12" << "2026-03-13";
    QTest::newRow("a Shanghai day") << qint64(1773244800) << qint64(1773331199)
                                    << "2026-03-12" << "2026-03-12";
    QTest::newRow("a Los Angeles day") << qint64(1773298800) << qint64(1773385199)
                                       << "2026-03-12" << "2026-03-13";
    QTest::newRow("the last UTC day of a year") << qint64(1798675200) << qint64(1798761599)
                                                << "2026-12-31" << "2027-01-01";
    QTest::newRow("a Shanghai new year's eve") << qint64(1798646400) << qint64(1798732799)
                                               << "2026-12-31" << "2026-12-31";
}

// Asks the functions directly, without a report or a picture, so the outcome depends on nothing
// but the two seconds and the clock used to print them.
void tst_QcChartReport::periodIsPrintedOnTheAnalyzersClock()
{
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QFETCH(QString, fromText);
    QFETCH(QString, toText);
    QcChartInfo info = chartInfo();
    info.dateFrom = int(from);
    info.dateTo = int(to);
    const QcChartReportFunctions sink(info, QString());
    QString first;
    QString last;
    QVERIFY(sink.answer("SETDATEFROM", &first));
    QVERIFY(sink.answer("SETDATETO", &last));
    QCOMPARE(first, fromText);
    QCOMPARE(last, toText);
}

// Hours at both edges of the day and in its middle, since near midnight the local date and the
// Shanghai date part. On a computer in UTC a run at 23:30 on 03-12 prints as 03-13.
void tst_QcChartReport::paperPrintsOneZone_data()
{
    QTest::addColumn<int>("hour");
    QTest::newRow("a run late in the local day") << 23;
    QTest::newRow("a run early in the local day") << 0;
    QTest::newRow("a run at noon") << 12;
}

// Its results differ with the zone the test runs under, so the dates are not compared with fixed
// texts but with each other and with the Shanghai date of the run.
void tst_QcChartReport::paperPrintsOneZone()
{
    QFETCH(int, hour);
    // The operator searched one local day; its newest run stands on the paper with its date
    // on the analyzers' clock, and so must the period it was found in.
    const QDate day(2026, 3, 12);
    const qint64 newest = QcFixture::local(day, hour, 30);
    QcFixture::Row na = QcFixture::row(newest, "Na+", 140.2, "mmol/L", 140, 0.4);
    na.panel = 3;
    QVERIFY(QcFixture::insert(na));
    QcChartInfo info = chartInfo();
    const DayRange period = DayRange::ofDay(day);
    info.dateFrom = int(period.first);
    info.dateTo = int(period.last);
    // The report's query picks its run by this second. Left at kNewest, it would find the row from
    // init() instead of the one inserted above.
    info.firstChkDatetime = int(newest);
    ReportObject report;
    QVERIFY2(prepare(report, info), qPrintable(report.errorString()));
    const QString pdf = QDir::current().filePath(QStringLiteral("one-zone.pdf"));
    QVERIFY2(report.exportPdf(pdf), qPrintable(report.errorString()));
    TestArtefacts::keep(pdf, QStringLiteral("qc-chart-report-one-zone-%1h-%2.pdf")
                                 .arg(hour)
                                 .arg(qEnvironmentVariable("TZ").replace('/', '_')));
    const PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    const QString text = probe.allText();
    const QString isoDay = QStringLiteral("(\\d{4}-\\d\\d-\\d\\d)");
    // One arg() call fills both places of %1, which gives two capture groups: the first day and
    // the last day.
    const QRegularExpression periodLine(
        QStringLiteral("质控日期:\\s*%1\\s+至\\s+%1").arg(isoDay));
    // The run's date and time; the period's line has no time behind its first day.
    const QRegularExpression runLine(
        QStringLiteral("日期:\\s*%1\\s+\\d\\d:\\d\\d").arg(isoDay));
    const QRegularExpressionMatch printedPeriod = periodLine.match(text);
    QVERIFY2(printedPeriod.hasMatch(), qPrintable(text));
    // Without a match captured(1) is an empty string, which the next check turns into a failure
    // that shows the PDF's text.
    const QString runDay = runLine.match(text).captured(1);
    QVERIFY2(!runDay.isEmpty(), qPrintable(text));
    const QTimeZone shanghai("Asia/Shanghai");
    QCOMPARE(runDay, QDateTime::fromSecsSinceEpoch(newest, shanghai).toString("yyyy-MM-dd"));
    // ISO dates compare as texts.
    QVERIFY2(printedPeriod.captured(1) <= runDay && runDay <= printedPeriod.captured(2),
             qPrintable(printedPeriod.captured(0) + " / " + runDay));
}

// With an empty hospital name the title keeps the two spaces that separate it from the name.
void tst_QcChartReport::titleWithoutHospitalName()
{
    const QcChartReportFunctions sink(chartInfo(), QString());
    QString title;
    QVERIFY(sink.answer("SETREPORTNAMEQC", &title));
    QCOMPARE(title, QStringLiteral("  质控图"));
    QString sd;
    QVERIFY(sink.answer("SETSD", &sd));
    QCOMPARE(sd, QStringLiteral("0.4"));
    // SETREPORTNAME is the beginning of a known name but not one itself. It has to be declined
    // with false and leave the caller's value alone.
    QVariant untouched(42);
    QCOMPARE(QcChartReportFunctions(chartInfo(), QString())
                 .handleUserFunction("SETREPORTNAME", {}, &untouched),
             false);
    QCOMPARE(untouched, QVariant(42));
}

// A language outside the known ones must fall back to the EN table, and its text must not reach
// the SQL. The two rows from init() are counted afterwards to show that the table is still there.
void tst_QcChartReport::unknownLanguageReadsTheEnglishHospital()
{
    setHospital("EN", QStringLiteral("General Hospital"));
    AppSetting::instance().setLanguage(QStringLiteral("zh; DROP TABLE Table_QCResult"));
    ReportObject report;
    QVERIFY2(prepare(report, chartInfo()), qPrintable(report.errorString()));
    QVERIFY(report.preparedDocument().pages().first().texts().join('\n').contains(
        QStringLiteral("General Hospital")));
    QCOMPARE(QcFixture::value("SELECT count(*) FROM Table_QCResult").toInt(), 2);
}

// Setup and preparation are called separately here, because the private prepare() would hide which
// one failed: the setup still succeeds, and the missing file shows when the report is prepared.
void tst_QcChartReport::missingPictureIsAFailure()
{
    QVERIFY(QFile::remove(QStringLiteral("./QCChart.png")));
    ReportObject report;
    QVERIFY(m_driver->setupQcChartReport(report, chartInfo()));
    QVERIFY(!report.prepare(true));
    QVERIFY(report.errorString().contains(QStringLiteral("QCChart.png")));
}

// Fixes number, names and order of the functions, then calls each one with an empty string; even
// then each has to return a value that is not null.
void tst_QcChartReport::functionsAreRegisteredInOrder()
{
    const auto &functions = QcChartReportFunctions::functions();
    QCOMPARE(functions.size(), 17);
    QCOMPARE(functions.first().declaration,
             QStringLiteral("function SetReportNameQC(Value:String):String"));
    // The spelling is part of the contract: a template finds a function by its registered name, so
    // a change here needs the same change wherever the name is used.
    QCOMPARE(functions.at(1).name, QStringLiteral("SetPanleID"));
    QCOMPARE(functions.last().name, QStringLiteral("SetLabelPanelInfo"));
    ReportObject report;
    QVERIFY(m_driver->setupQcChartReport(report, chartInfo()));
    for (const ReportFunction &f : functions) {
        QVERIFY2(report.isRegistered(f.name), qPrintable(f.name));
        QVERIFY(!report.callFunction(f.name, {QString()}).isNull());
    }
    QCOMPARE(report.templateName(), QStringLiteral("A4_QC"));
    // The time goes in as a bare number, while test name and device are quoted texts; device
    // 000123 would lose its zeros as a number.
    QCOMPARE(report.findComponent("ADOQuery_QC")->sql(),
             QStringLiteral("select * from Table_QCResult a where a.Sample_ChkDatetime = "
                            "1700000000 and a.Test_Name = 'Na+' and a.Machine_ID = '000123'"));
}

// Brackets the limits from both sides: a target of 0.49 is refused and 0.5 printed, an SD of 1e-12
// is refused and 0.000001 printed. The numbers decide, not the text beside them.
void tst_QcChartReport::refusesWhatTheChartCannotDraw_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("sd");
    QTest::addColumn<QString>("sdText");
    QTest::addColumn<bool>("printed");
    QTest::newRow("SD 1e-12, shown as 0.00") << 140.0 << 1e-12 << "0.00" << false;
    QTest::newRow("SD 0") << 140.0 << 0.0 << "0.00" << false;
    QTest::newRow("negative SD") << 140.0 << -0.4 << "-0.4" << false;
    QTest::newRow("target 0.49") << 0.49 << 0.1 << "0.1" << false;
    QTest::newRow("no chart searched") << 0.0 << 0.0 << "" << false;
    QTest::newRow("SD 0.000001") << 140.0 << 1e-6 << "0.000001" << true;
    QTest::newRow("target 0.5") << 0.5 << 0.1 << "0.1" << true;
}

void tst_QcChartReport::refusesWhatTheChartCannotDraw()
{
    QFETCH(double, target);
    QFETCH(double, sd);
    QFETCH(QString, sdText);
    QFETCH(bool, printed);
    QcChartInfo info = chartInfo();
    info.targetValue = target;
    info.sdValue = sd;
    info.sd = sdText;
    ReportObject report;
    // Has to come before prepare(), as it announces the warning. Qt Test fails the case if the
    // warning then does not appear, so this also checks that the refusal is logged.
    if (!printed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("report: 质控图的靶值或标准差"));
    QCOMPARE(prepare(report, info), printed);
    if (printed) {
        // The paper shows the SD's text as it was given, 0.000001 and not a form with an exponent.
        QVERIFY(report.preparedDocument().pages().first().texts().join('\n').contains(sdText));
    } else {
        QCOMPARE(report.errorString(),
                 QStringLiteral("质控图的靶值或标准差无法绘制，不能打印质控图报告"));
        QVERIFY(report.preparedDocument().pages().isEmpty());
    }
}

// The class is declared in a .cpp file, so the moc output has to be included below it.
QTEST_MAIN(tst_QcChartReport)
#include "tst_qcchartreport.moc"
