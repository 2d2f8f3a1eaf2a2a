/*
 * Runs ReportObject end to end against an in-memory SQLite table: a template is loaded, its data
 * set gets a query, prepare lays out the pages, and the result is read back from the prepared
 * document or from an exported PDF. BandTemplate supplies the layout and asks for each label
 * through the report's function call, which EchoSink answers once the function is registered. The
 * tests share one default database connection, opened before the first of them, and the table is
 * rebuilt before each. SQL and parameters have to be set before prepare, because layout reads them
 * there.
 */
#include "report/ReportBandWriter.h"
#include "report/ReportContext.h"
#include "report/ReportFunctionHandler.h"
#include "report/ReportObject.h"
#include "report/ReportPaper.h"
#include "report/ReportTemplate.h"
#include "report/ReportTemplateRegistry.h"
#include "report/ui/ReportPreviewPresenter.h"

#include "PdfProbe.h"
#include "TestWorkDir.h"

#include <QFile>
#include <QPrinter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A layout for the layer's own tests: one band per row of its data set "Rows", with a page
// header that counts the pages, on the paper named by the parameter "Paper".
class BandTemplate final : public ReportTemplate
{
public:
    QStringList components() const override { return {QStringLiteral("Rows")}; }
    bool layout(ReportContext &context, QString *error) override
    {
        // The reason goes into error before the false return, so the caller has a text to report
        // for the failed layout.
        if (!context.hasDataSet(QStringLiteral("Rows"))) {
            *error = QStringLiteral("no rows");
            return false;
        }
        const ReportDataSet rows = context.dataSet(QStringLiteral("Rows"));
        const QString paper = context.parameter(QStringLiteral("Paper")).toString();
        ReportBandWriter writer(context, ReportPaper::layoutOf(paper), QMarginsF(20, 20, 20, 20));
        // Both callbacks capture this counter by reference: the header raises it and the footer
        // only reads it. The numbers agree only while a page's header is drawn before its footer.
        int pageNo = 0;
        // The header returns the height it used, 20 pt, which comes off the room left for bands. A
        // continued page adds a "c", so the second page of a run reads "HEAD2c".
        writer.setPageHeader([&](ReportPage &page, qreal top, bool continued) {
            page.addText(QRectF(20, top, 300, 20),
                         QStringLiteral("HEAD%1%2").arg(++pageNo).arg(continued ? "c" : ""));
            return 20.0;
        });
        writer.setPageFooter(20, [&](ReportPage &page, const QRectF &area) {
            page.addText(area, QStringLiteral("FOOT%1").arg(pageNo));
        });
        writer.beginRun();
        for (int i = 0; i < rows.rowCount(); ++i) {
            // The template never starts a page itself. Placing a 30 pt band can move the run on to
            // a new page, so page() is asked for only after place(); a page reference kept from an
            // earlier band could be the wrong page.
            const qreal top = writer.place(30);
            writer.page().addText(QRectF(writer.left(), top, 200, 30),
                                  context.call(QStringLiteral("Label"), {rows.text(i, "name")}));
        }
        writer.endRun();
        return true;
    }
};

// Answers the function LABEL with its tag followed by the first argument, so a text on a page
// shows which sink produced it: tag "L:" and "row1" give "L:row1". With no arguments the result is
// the tag alone.
class EchoSink final : public ReportFunctionHandler
{
public:
    explicit EchoSink(const QString &tag) : m_tag(tag) {}
    bool handleUserFunction(const QString &name, const QVariantList &parameters,
                            QVariant *result) override
    {
        // The name is recorded before it is checked, so calls this sink declines show up in the
        // list too.
        calls << name;
        if (name != QLatin1String("LABEL"))
            return false;
        *result = QString(m_tag + parameters.value(0).toString());
        return true;
    }
    QStringList calls;

private:
    QString m_tag;
};

} // namespace

class tst_ReportObject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void paperOfEachReportType_data();
    void paperOfEachReportType();
    void bandsThatDoNotFitContinueOnNewPages_data();
    void bandsThatDoNotFitContinueOnNewPages();
    void onlyRegisteredFunctionsReachTheSink();
    void aNewSinkReplacesTheOldOne();
    void appendingRunsKeepsEarlierPages();
    void unknownTemplateIsAnError();
    void unknownComponentIsAnError();
    void failingQueryIsAnError();
    void longTextIsShrunkNotCut();
    void unwritableOutputIsAnError_data();
    void unwritableOutputIsAnError();

private:
    void fillRows(int count);
};

void tst_ReportObject::initTestCase()
{
    ReportPreviewPresenter::install();
    ReportTemplateRegistry::add(QStringLiteral("Bands"),
                                [] { return std::make_unique<BandTemplate>(); });
    // Adding the database without a connection name makes it the default connection, which the
    // QSqlQuery objects here use without naming it.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    // An in-memory SQLite database lives only as long as its connection, so the connection stays
    // open across all tests and init() rebuilds the table instead of reopening.
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
}

void tst_ReportObject::cleanupTestCase()
{
    QSqlDatabase::database().close();
}

void tst_ReportObject::init()
{
    QSqlQuery q;
    // IF EXISTS lets the first test pass through here too, when there is no table to drop yet.
    q.exec(QStringLiteral("DROP TABLE IF EXISTS rows"));
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE rows (n INTEGER, name TEXT)")));
}

// Inserts rows numbered from 1, named "row1" to "row<count>", through one prepared statement that
// is bound afresh for each row. A failed insert marks the test as failed but returns only from
// this helper, so the calling test still runs on.
void tst_ReportObject::fillRows(int count)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO rows VALUES (?, ?)"));
    for (int i = 1; i <= count; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("row%1").arg(i));
        QVERIFY(q.exec());
    }
}

void tst_ReportObject::paperOfEachReportType_data()
{
    QTest::addColumn<QString>("type");
    // Expected sizes are whole points. A5 is 148 by 210 mm, and 148 / 25.4 * 72 is 419.5, hence
    // 420; the long side, 210 mm, is 595.3, hence 595.
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("ZA5 is A5 portrait") << "ZA5" << QSizeF(420, 595);
    QTest::newRow("HA5 is A5 landscape") << "HA5" << QSizeF(595, 420);
    QTest::newRow("A4 is A4 portrait") << "A4" << QSizeF(595, 842);
}

// Takes two rows all the way to a PDF file and checks the paper size, the page count and the
// labels in that file, not in the prepared document.
void tst_ReportObject::paperOfEachReportType()
{
    QFETCH(QString, type);
    QFETCH(QSizeF, points);
    TestWorkDir dir;
    fillRows(2);
    ReportObject report;
    EchoSink sink(QStringLiteral("L:"));
    report.attachSink(&sink);
    QVERIFY(report.registerFunction("function Label(Value:String):String", "User Function", ""));
    QVERIFY(report.loadTemplate("Bands"));
    // The component is looked up after loadTemplate because the name "Rows" comes from the
    // template's own components(). The ORDER BY fixes the order of the bands.
    report.findComponent("Rows")->setSql("select * from rows order by n");
    report.setParameter("Paper", type);
    QVERIFY2(report.prepare(true), qPrintable(report.errorString()));
    const QString pdf = dir.filePath("out.pdf");
    QVERIFY2(report.exportPdf(pdf), qPrintable(report.errorString()));

    PdfProbe probe(pdf);
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    QCOMPARE(probe.pageCount(), 1);
    // The expected sizes are rounded to whole points while the paper is defined in millimetres, so
    // a difference below one point passes.
    QVERIFY2(qAbs(probe.pageSizes().at(0).width() - points.width()) < 1.0
                 && qAbs(probe.pageSizes().at(0).height() - points.height()) < 1.0,
             qPrintable(QStringLiteral("%1 x %2").arg(probe.pageSizes().at(0).width())
                            .arg(probe.pageSizes().at(0).height())));
    const QString text = probe.pageText(0);
    // The "L:" prefix can only come from the sink, so this also proves that the template's Label
    // call went through the registered function.
    QVERIFY(text.contains("L:row1"));
    QVERIFY(text.contains("L:row2"));
}

void tst_ReportObject::bandsThatDoNotFitContinueOnNewPages_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("rows");
    // The body of a page is its height less 40 pt of margins, 20 pt of head and 20 of foot.
    QTest::newRow("A5 landscape, 11 bands of 30 pt fill one page") << "HA5" << 11;
    QTest::newRow("A5 landscape, 12 bands need a second page") << "HA5" << 12;
    QTest::newRow("A4, 100 bands") << "A4" << 100;
}

// Works out the page count from the paper height and compares it with the prepared document, then
// checks each page's head and foot and gathers the bands between them.
void tst_ReportObject::bandsThatDoNotFitContinueOnNewPages()
{
    QFETCH(QString, type);
    QFETCH(int, rows);
    fillRows(rows);
    ReportObject report;
    // With an empty tag the label is the bare row name, which keeps the expected texts simple.
    EchoSink sink{QString()};
    report.attachSink(&sink);
    report.registerFunction("function Label(Value:String):String", "User Function", "");
    QVERIFY(report.loadTemplate("Bands"));
    report.findComponent("Rows")->setSql("select * from rows order by n");
    report.setParameter("Paper", type);
    QVERIFY(report.prepare(true));

    // For HA5 the body is 420 - 80 = 340 pt, and 340 / 30 is cut to 11 whole bands. For A4 it is
    // about 762 pt, which gives 25.
    const qreal body = ReportPaper::sizeOf(type).height() - 80;
    const int perPage = int(body / 30);
    // Rounds up: 11 rows at 11 a page give 21 / 11 = 1 page, 12 rows give 22 / 11 = 2, and 100
    // rows at 25 a page give 124 / 25 = 4.
    const int pages = (rows + perPage - 1) / perPage;
    const ReportDocument &doc = report.preparedDocument();
    QCOMPARE(doc.pageCount(), pages);
    QStringList seen;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = doc.pages().at(p).texts();
        // The header is the first text on a page and the footer the last, so everything between
        // them is a band. Only the first page, p == 0, lacks the "c".
        QCOMPARE(texts.first(), QStringLiteral("HEAD%1%2").arg(p + 1).arg(p ? "c" : ""));
        QCOMPARE(texts.last(), QStringLiteral("FOOT%1").arg(p + 1));
        seen += texts.mid(1, texts.size() - 2);
    }
    QStringList expected;
    for (int i = 1; i <= rows; ++i)
        expected << QStringLiteral("row%1").arg(i);
    // Comparing the whole list catches a row that was lost, repeated or moved at a page break,
    // which the page count alone would miss.
    QCOMPARE(seen, expected);
}

void tst_ReportObject::onlyRegisteredFunctionsReachTheSink()
{
    fillRows(1);
    ReportObject report;
    EchoSink sink(QStringLiteral("x"));
    report.attachSink(&sink);
    QVERIFY(report.loadTemplate("Bands"));
    report.findComponent("Rows")->setSql("select * from rows");
    QVERIFY(report.prepare(true));
    // The sink is attached and the template does call Label, yet nothing arrives while the
    // function is unregistered. The layout still succeeds without an answer from the sink.
    QVERIFY(sink.calls.isEmpty());
    QVERIFY(!report.preparedDocument().pages().first().texts().contains("xrow1"));

    QVERIFY(report.registerFunction("function Label(Value:String):String", "User Function", ""));
    // Registered as "Label" and found as "label": the lookup ignores case.
    QVERIFY(report.isRegistered("label"));
    QVERIFY(report.prepare(true));
    // One row makes one call. The sink gets the name in upper case, although it was registered and
    // called as "Label", so a handler has to compare with the upper-case form.
    QCOMPARE(sink.calls, QStringList{"LABEL"});
    QVERIFY(report.preparedDocument().pages().first().texts().contains("xrow1"));

    // A signature without the leading "function" and the return type is refused.
    QVERIFY(!report.registerFunction("Label(Value:String)", "User Function", ""));
}

void tst_ReportObject::aNewSinkReplacesTheOldOne()
{
    fillRows(1);
    ReportObject report;
    EchoSink first(QStringLiteral("a"));
    EchoSink second(QStringLiteral("b"));
    report.attachSink(&first);
    report.registerFunction("function Label(Value:String):String", "User Function", "");
    // Registering the same signature again must not add a second entry; the list below still holds
    // one name, in the spelling it was registered with.
    report.registerFunction("function Label(Value:String):String", "User Function", "");
    QCOMPARE(report.registeredFunctions(), QStringList{"Label"});
    // The sink is exchanged after the registration, so this also shows that registered functions
    // survive the change and are answered by the newer sink alone.
    report.attachSink(&second);
    QVERIFY(report.loadTemplate("Bands"));
    report.findComponent("Rows")->setSql("select * from rows");
    QVERIFY(report.prepare(true));
    QVERIFY(first.calls.isEmpty());
    QCOMPARE(second.calls.size(), 1);
}

// The argument of prepare decides whether earlier pages are dropped (true) or kept with the new
// run added behind them (false).
void tst_ReportObject::appendingRunsKeepsEarlierPages()
{
    fillRows(1);
    ReportObject report;
    QVERIFY(report.loadTemplate("Bands"));
    report.findComponent("Rows")->setSql("select * from rows");
    report.setParameter("Paper", "HA5");
    QVERIFY(report.prepare(true));
    // Changing the parameter between two runs affects only the pages still to come; the page
    // already prepared keeps its HA5 size.
    report.setParameter("Paper", "A4");
    QVERIFY(report.prepare(false));
    QCOMPARE(report.preparedDocument().pageCount(), 2);
    QCOMPARE(report.preparedDocument().pages().at(0).size().toSize(), QSize(595, 420));
    QCOMPARE(report.preparedDocument().pages().at(1).size().toSize(), QSize(595, 842));
    // A run that clears leaves one page. Had it been appended, there would be three.
    QVERIFY(report.prepare(true));
    QCOMPARE(report.preparedDocument().pageCount(), 1);
}

// After a failed load the report has nothing to prepare, so each later step has to fail as well
// instead of giving an empty result.
void tst_ReportObject::unknownTemplateIsAnError()
{
    ReportObject report;
    QVERIFY(!report.loadTemplate("NoSuchLayout"));
    QVERIFY(report.errorString().contains("NoSuchLayout"));
    QVERIFY(!report.prepare(true));
    QVERIFY(!report.errorString().isEmpty());
    QVERIFY(!report.printPrepared(nullptr));
    // The refusal has to come before the output file is opened, otherwise an empty "never.pdf"
    // would be left in the working directory.
    QVERIFY(!report.exportPdf("never.pdf"));
    QVERIFY(!QFile::exists("never.pdf"));
}

void tst_ReportObject::unknownComponentIsAnError()
{
    ReportObject report;
    QVERIFY(report.loadTemplate("Bands"));
    // An unknown name gives a null pointer and an error text, so only names the loaded template
    // declares can be used without a check.
    QCOMPARE(report.findComponent("ADOQuery_Missing"), nullptr);
    QVERIFY(report.errorString().contains("ADOQuery_Missing"));
}

void tst_ReportObject::failingQueryIsAnError()
{
    ReportObject report;
    QVERIFY(report.loadTemplate("Bands"));
    report.findComponent("Rows")->setSql("select * from no_such_table");
    // The bad query shows up as a failure of prepare, with SQLite's message naming the missing
    // table, and no half-made page stays in the document.
    QVERIFY(!report.prepare(true));
    QVERIFY(report.errorString().contains("no_such_table"));
    QCOMPARE(report.preparedDocument().pageCount(), 0);
}

// Builds a document by hand, without template or database, to test only how text is fitted into
// its box.
void tst_ReportObject::longTextIsShrunkNotCut()
{
    TestWorkDir dir;
    ReportDocument doc;
    ReportPage &page = doc.addPage(ReportPaper::layoutOf("HA5"));
    const QString text = QStringLiteral("HYPERTRIGLYCERIDAEMIA-SCREENING-12345");
    ReportTextStyle style;
    style.pointSize = 12;
    // The box is 90 pt wide and the text has 37 characters, so about 2.4 pt remain for each.
    // Capitals at 12 pt are far wider, so the text fits only if it is made smaller.
    page.addText(QRectF(20, 20, 90, 14), text, style);
    QString error;
    QVERIFY(doc.exportPdf(dir.filePath("shrink.pdf"), &error));
    const QString out = PdfProbe(dir.filePath("shrink.pdf")).pageText(0);
    QVERIFY2(out.contains(text), qPrintable(out));
}

void tst_ReportObject::unwritableOutputIsAnError_data()
{
    QTest::addColumn<bool>("throughPrinter");
    QTest::newRow("PDF export") << false;
    QTest::newRow("printer writing to a file") << true;
}

void tst_ReportObject::unwritableOutputIsAnError()
{
    QFETCH(bool, throughPrinter);
    TestWorkDir dir;
    fillRows(1);
    ReportObject report;
    QVERIFY(report.loadTemplate("Bands"));
    report.findComponent("Rows")->setSql("select * from rows");
    QVERIFY(report.prepare(true));
    // The folder is never created, so neither route can open its output file. Both have to report
    // that through the return value and the error text.
    const QString target = dir.filePath("missing-folder/out.pdf");
    if (throughPrinter) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        QVERIFY(!report.printPrepared(&printer));
    } else {
        QVERIFY(!report.exportPdf(target));
    }
    QVERIFY(!report.errorString().isEmpty());
    QVERIFY(!QFile::exists(target));
}

// QPrinter needs a GUI application object, which QTEST_MAIN creates. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ReportObject)
#include "tst_reportobject.moc"
