/*
 * Follows a set of ticked QC runs from the print lists to the PDF. QcPrintList turns the runs into
 * two texts, check times and machine ids, and keeps them in GlobalVariable, where QcResultReport
 * picks them up; so store() has to come before the driver's setup, the order exportReport() keeps.
 * The first cases check the list format and the report functions by themselves, the later ones
 * insert runs, export a PDF and read it back with PdfProbe. Each case gets its own database from
 * init().
 */
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "database/AccessInterface.h"
#include "report/QcResultReportFunctions.h"
#include "report/QcPrintList.h"
#include "report/QcResultReport.h"
#include "report/ReportObject.h"

#include "PdfProbe.h"
#include "QcRunFixture.h"
#include "TestArtefacts.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTimeZone>
#include <QtTest>

using Run = QcPrintList::Run;
// Lets addColumn() and QFETCH carry the vector as a test column. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Run>)

namespace {

const qint64 kT1 = 1718352000; // 2024-06-14 16:00 in Shanghai
// One hour after kT1, so the two runs also differ in the printed text, which stops at the minute.
const qint64 kT2 = 1718355600;

// Expected text of a check time. The zone is named explicitly, so the result does not change with
// the zone of the computer the test runs on.
QString shanghai(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, QTimeZone("Asia/Shanghai"))
        .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

// The QC result report: the print lists it is handed, its functions, and the PDF of the
// ticked runs on each paper format.
class tst_QcResultReport : public QObject
{
    Q_OBJECT
private slots:
    void printListFormat_data();
    void printListFormat();
    void unreadablePrintLists_data();
    void unreadablePrintLists();
    void functionsInOrder();
    void timeStampToDatetime_data();
    void timeStampToDatetime();
    void labelsAndResults();

    void init();
    void cleanup();
    void exactlyTheTickedRunsArePrinted();
    void paperFollowsTheSetting_data();
    void paperFollowsTheSetting();
    void hospitalOfAKnownLanguageOnly();

private:
    QString exportReport(const QVector<Run> &runs, const QString &name);
    std::unique_ptr<TestDatabase> m_db;
};

// Each entry ends with a comma, the last one too. Machine ids are written as SQL literals with
// quotes doubled, so O'B,1 becomes 'O''B,1' and its inner comma does not split the entry. A
// machine with two runs is listed twice, because the lists belong together by position.
void tst_QcResultReport::printListFormat_data()
{
    QTest::addColumn<QVector<Run>>("runs");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("machines");
    QTest::newRow("none") << QVector<Run>{} << QString() << QString();
    QTest::newRow("one") << QVector<Run>{{1700000000, "A00123"}} << QString("1700000000,")
                         << QString("'A00123',");
    QTest::newRow("a machine twice")
        << QVector<Run>{{1700000000, "A00123"}, {1700000100, "A00123"}}
        << QString("1700000000,1700000100,") << QString("'A00123','A00123',");
    QTest::newRow("quotes and commas in a machine")
        << QVector<Run>{{5, "O'B,1"}, {6, "''"}} << QString("5,6,")
        << QString("'O''B,1','''''',");
}

// Checks the round trip twice: through the two texts and through the global copies that store()
// writes and stored() reads. An empty selection gives two empty texts and reads back as no runs,
// without an error.
void tst_QcResultReport::printListFormat()
{
    QFETCH(QVector<Run>, runs);
    QFETCH(QString, times);
    QFETCH(QString, machines);
    QCOMPARE(QcPrintList::checkTimes(runs), times);
    QCOMPARE(QcPrintList::machineIds(runs), machines);
    QString error;
    QCOMPARE(QcPrintList::read(times, machines, &error), runs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QcPrintList::store(runs);
    QCOMPARE(GlobalVariable::gs_qcchkdatetimes, times);
    QCOMPARE(GlobalVariable::gs_qcmachineids, machines);
    QCOMPARE(QcPrintList::stored(), runs);
}

// What is left when the lists are damaged. Surplus times without a machine are dropped, and so is
// a literal that is never closed. In the last row x is dropped before the pairing, so time 2 meets
// the first machine, A, and not B.
void tst_QcResultReport::unreadablePrintLists_data()
{
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("machines");
    QTest::addColumn<QVector<Run>>("runs");
    QTest::newRow("time as a double's text")
        << QString("1.7e+09,") << QString("'A',") << QVector<Run>{{1700000000, "A"}};
    QTest::newRow("more times than machines")
        << QString("1,2,") << QString("'A',") << QVector<Run>{{1, "A"}};
    QTest::newRow("unclosed literal")
        << QString("1,2,") << QString("'A','B") << QVector<Run>{{1, "A"}};
    QTest::newRow("a time that is no number")
        << QString("x,2,") << QString("'A','B',") << QVector<Run>{{2, "A"}};
}

void tst_QcResultReport::unreadablePrintLists()
{
    QFETCH(QString, times);
    QFETCH(QString, machines);
    QFETCH(QVector<Run>, runs);
    QString error;
    QCOMPARE(QcPrintList::read(times, machines, &error), runs);
    // 1.7e+09 is a readable number, 1700000000, so this row must not demand an error. The other
    // rows have to report one while still returning the pairs that could be read.
    if (QTest::currentDataTag() != QLatin1String("time as a double's text"))
        QVERIFY(!error.isEmpty());
}

// Position, name and parameter list are compared as exact text, so adding or moving a function
// means changing this case too. The count on a new report shows that the registration takes over
// all 13.
void tst_QcResultReport::functionsInOrder()
{
    const auto &functions = QcResultReportFunctions::functions();
    QCOMPARE(functions.size(), 13);
    QCOMPARE(functions.at(0).declaration,
             QString("function TestChineseName(Value:String):String"));
    QCOMPARE(functions.at(1).declaration,
             QString("function TimeStampToDatetime(Value:Double):String"));
    QCOMPARE(functions.at(2).declaration,
             QString("function ResultFormat(Value:Double,Value:String,Value:String):String"));
    QCOMPARE(functions.at(12).name, QString("SetLabelPanelInfo"));
    ReportObject report;
    QVERIFY(QcResultReportFunctions::registerFunctions(report));
    QCOMPARE(report.registeredFunctions().size(), 13);
}

// The fraction is cut off, not rounded: 0.9 becomes 0, and 0 stands for no time and gives an empty
// text. With 1.9 seconds added, kT1 still prints the same minute.
void tst_QcResultReport::timeStampToDatetime_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QString();
    QTest::newRow("below a second") << 0.9 << QString();
    QTest::newRow("whole") << double(kT1) << shanghai(kT1);
    QTest::newRow("1.9 s past") << kT1 + 1.9 << shanghai(kT1);
}

void tst_QcResultReport::timeStampToDatetime()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QcResultReportFunctions::timeStampToDatetime(value), text);
}

// Small lambdas replace the services, so the answers show which arguments reach them and in what
// order.
void tst_QcResultReport::labelsAndResults()
{
    PatientReportServices services;
    services.chineseName = [](const QString &name) {
        return name == "ALT" ? QString::fromUtf8("丙氨酸氨基转移酶") : QString();
    };
    services.formatResult = [](const QString &name, double value, const QString &system) {
        return QStringLiteral("%1|%2|%3").arg(name).arg(value).arg(system);
    };
    QcResultReportFunctions sink(services);
    QVariant result;
    QVERIFY(sink.handleUserFunction("SETLABELANALYSISDATETIME", {QString("x")}, &result));
    QCOMPARE(result.toString(), QString::fromUtf8("检验日期"));
    // A label ignores its arguments: the one above was given a text, this one gets an empty list.
    QVERIFY(sink.handleUserFunction("SETLABELQUALITYCONTROLINSPECTIONREPORT", {}, &result));
    QCOMPARE(result.toString(), QString::fromUtf8("质控检验报告单"));
    QVERIFY(sink.handleUserFunction("TESTCHINESENAME", {QString("ALT")}, &result));
    QCOMPARE(result.toString(), QString::fromUtf8("丙氨酸氨基转移酶"));
    // The service has no Chinese name for XYZ and returns an empty text; the function then falls
    // back to the name it was given.
    QVERIFY(sink.handleUserFunction("TESTCHINESENAME", {QString("XYZ")}, &result));
    QCOMPARE(result.toString(), QString("XYZ"));
    // The template passes value, name and unit, the service takes name, value and unit system. The
    // unit mmol/L arrives there as SI, hence GLU|12.5|SI.
    QVERIFY(sink.handleUserFunction("RESULTFORMAT", {12.5, QString("GLU"), QString("mmol/L")},
                                    &result));
    QCOMPARE(result.toString(), QString("GLU|12.5|SI"));
    // A name that is not handled returns false and must not touch the result, so the marker has to
    // survive both calls.
    result = QString("untouched");
    QVERIFY(!sink.handleUserFunction("SETLABELNAME", {}, &result));
    QVERIFY(!sink.handleUserFunction("SetLabelQClot", {}, &result));
    QCOMPARE(result.toString(), QString("untouched"));
}

// LanguageSetting is shared by the whole process, so it is loaded anew for each case, once the
// Chinese test database is open.
void tst_QcResultReport::init()
{
    m_db = std::make_unique<TestDatabase>("zh");
    QVERIFY(m_db->db()->isOpen());
    LanguageSetting::instance().reload();
}

void tst_QcResultReport::cleanup()
{
    m_db.reset();
}

// Stores the runs, then builds the report as the program would, since the driver takes no runs as
// an argument. Returns the path of the PDF, or an empty string if any step failed, so callers have
// to check for that before they probe the file.
QString tst_QcResultReport::exportReport(const QVector<Run> &runs, const QString &name)
{
    QcPrintList::store(runs);
    ReportObject report;
    QcResultReport driver;
    QString error;
    if (!driver.setupQcResultReport(report, &error) || !report.prepare(true)) {
        // Setup reports through its own error text and preparation through the report, so both are
        // logged.
        qWarning() << error << report.errorString();
        return QString();
    }
    // Written in the case's own folder: the test runs under several zones at once.
    const QString pdf = m_db->dir().filePath(name);
    if (!report.exportPdf(pdf))
        return QString();
    // The kept name holds no zone, so one zone alone keeps its copy; otherwise parallel runs would
    // overwrite each other's file.
    if (qEnvironmentVariable("TZ") == QLatin1String("Asia/Shanghai"))
        TestArtefacts::keep(pdf, name);
    return pdf;
}

// Every run that must stay off the paper has a test name used nowhere else, CRE or TG, so one
// stray row is enough to show up in the text.
void tst_QcResultReport::exactlyTheTickedRunsArePrinted()
{
    // Two runs ticked: (T1, A00123) and (T2, B00456). At T1 the other machine has a run too,
    // and at T2 A00123 has one: the lists' cross product would print them as well.
    QVERIFY(QcRunFixture::insertResult("A00123", "L1", kT1, "ALT", 41.5));
    QVERIFY(QcRunFixture::insertResult("A00123", "L1", kT1, "AST", 22));
    QVERIFY(QcRunFixture::insertResult("B00456", "L9", kT1, "CRE", 333));
    QVERIFY(QcRunFixture::insertResult("B00456", "L2", kT2, "GLU", 5.5));
    QVERIFY(QcRunFixture::insertResult("A00123", "L1", kT2, "TG", 777));
    // The check time is stored as a double; the lists hold it as a whole number.
    QCOMPARE(QcRunFixture::insertResult("C00789", "L3", 1718359200.0, "UREA", 6.25), true);

    // Three times and three machines make nine pairs, of which three are ticked. The table holds
    // five runs, so a query that matched time and machine separately would print five pages.
    const QString pdf = exportReport({{kT1, "A00123"}, {kT2, "B00456"}, {1718359200, "C00789"}},
                                     "qc-result-report.pdf");
    QVERIFY(!pdf.isEmpty());
    PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    QCOMPARE(probe.pageCount(), 3); // one page per run
    const QString first = probe.pageText(0);
    QVERIFY(first.contains(QString::fromUtf8("质控检验报告单")));
    QVERIFY(first.contains("A00123"));
    QVERIFY(first.contains("L1"));
    QVERIFY(first.contains("ALT"));
    QVERIFY(first.contains("AST"));
    QVERIFY(first.contains(shanghai(kT1)));
    // Page indexes start at 0, and the pages follow the ticked runs from the earliest to the
    // latest. ALT and AST share the first page because they belong to the same run.
    QVERIFY(probe.pageText(1).contains("GLU"));
    QVERIFY(probe.pageText(2).contains("UREA"));
    const QString all = probe.allText();
    QVERIFY2(!all.contains("CRE"), "run of another machine at a ticked time");
    QVERIFY2(!all.contains("TG"), "run of a ticked machine at another ticked time");
}

// A5 is 148 by 210 mm, about 420 by 595 points; ZA5 is that sheet upright and HA5 the same sheet
// on its side. Unlike the chart report, this one follows the setting, and an unknown format falls
// back to HA5.
void tst_QcResultReport::paperFollowsTheSetting_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSizeF>("size"); // points, rounded
    QTest::newRow("ZA5") << "ZA5" << QSizeF(420, 595);
    QTest::newRow("HA5") << "HA5" << QSizeF(595, 420);
    QTest::newRow("A4") << "A4" << QSizeF(595, 842);
    QTest::newRow("unknown prints on HA5") << "B5" << QSizeF(595, 420);
}

void tst_QcResultReport::paperFollowsTheSetting()
{
    QFETCH(QString, type);
    QFETCH(QSizeF, size);
    // Set before the export, since the template is chosen while the report is being set up.
    AppSetting::instance().setReportType(type);
    QCOMPARE(QcResultReport::templateName(type),
             (type == "B5" ? QString("HA5") : type) + "_qcResult");
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", kT1, 5));
    const QString pdf = exportReport({{kT1, "A00123"}}, "qc-result-" + type + ".pdf");
    QVERIFY(!pdf.isEmpty());
    PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    QCOMPARE(probe.pageCount(), 1);
    const QSizeF page = probe.pageSizes().first();
    // Rounding both sides takes away the fractions of the true paper size, such as 841.89 points
    // for the height of A4.
    QCOMPARE(qRound(page.width()), qRound(size.width()));
    QCOMPARE(qRound(page.height()), qRound(size.height()));
    QVERIFY(probe.allText().contains("T05"));
}

// The EN table is emptied first, so General Hospital is the one name it can supply. The setting is
// changed after init(), which had set the language to zh.
void tst_QcResultReport::hospitalOfAKnownLanguageOnly()
{
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", kT1, 1));
    QSqlQuery update;
    QVERIFY(update.exec("DELETE FROM Table_Hospital_EN"));
    QVERIFY(update.exec("INSERT INTO Table_Hospital_EN (Hospital_Name) "
                        "VALUES ('General Hospital')"));
    // A language code that is none of the five reads the English table, never a table named
    // by the setting's text.
    AppSetting::instance().setLanguage("xx; DROP TABLE Table_QCResult");
    const QString pdf = exportReport({{kT1, "A00123"}}, "qc-result-hospital.pdf");
    QVERIFY(!pdf.isEmpty());
    QVERIFY(PdfProbe(pdf).allText().contains("General Hospital"));
    // If the setting's text had been run as SQL, the table would be gone and next() would fail.
    // The single row is the one inserted at the start of this case.
    QSqlQuery count("SELECT count(*) FROM Table_QCResult");
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
}

QTEST_MAIN(tst_QcResultReport)
#include "tst_qcresultreport.moc"
