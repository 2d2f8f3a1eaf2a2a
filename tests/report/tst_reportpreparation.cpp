#include "report/ReportContext.h"
#include "report/ReportDocument.h"
#include "report/ReportObject.h"
#include "report/ReportPaper.h"
#include "report/ReportPreparation.h"
#include "report/ReportTemplate.h"
#include "report/ReportTemplateRegistry.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// A page for every row of "Rows", laid out block after block; a row named "broken" cannot be
// laid out.
class PagePerRow final : public ReportLayoutRun
{
public:
    explicit PagePerRow(ReportContext &context) : m_context(context) {}
    bool layOut(QString *error) override
    {
        const ReportDataSet rows = m_context.dataSet(QStringLiteral("Rows"));
        for (int i = 0; i < rows.rowCount(); ++i) {
            if (rows.text(i, "name") == QLatin1String("broken")) {
                *error = QStringLiteral("row %1 is broken").arg(rows.text(i, "n"));
                return false;
            }
            m_context.newPage(ReportPaper::layoutOf(QStringLiteral("HA5")))
                .addText(QRectF(20, 20, 200, 20), rows.text(i, "name"));
        }
        ++blocks;
        return true;
    }
    void finish() override { finished = true; }

    int blocks = 0;
    bool finished = false;

private:
    ReportContext &m_context;
};

class PagePerRowTemplate final : public ReportTemplate
{
public:
    QStringList components() const override { return {QStringLiteral("Rows")}; }
    bool layout(ReportContext &context, QString *error) override
    {
        PagePerRow run(context);
        return run.layOut(error);
    }
    std::unique_ptr<ReportLayoutRun> start(ReportContext &context) override
    {
        return std::make_unique<PagePerRow>(context);
    }
};

// Rows `part` 1..units named "p<part>r<n>".
void fillPart(int part, int units)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO rows VALUES (?, ?, ?)"));
    for (int n = 1; n <= units; ++n) {
        q.addBindValue(part);
        q.addBindValue(n);
        q.addBindValue(QStringLiteral("p%1r%2").arg(part).arg(n));
        q.exec();
    }
}

// Sets a part up to read its rows by blocks; a part of no units cannot be set up.
ReportPreparation::Setup partSetup(int part, int units)
{
    return [part, units](ReportObject &report) {
        if (units <= 0)
            return report.refuse(QStringLiteral("part %1 has no layout").arg(part));
        if (!report.loadTemplate(QStringLiteral("PagePerRow")))
            return false;
        ReportQuery *rows = report.findComponent(QStringLiteral("Rows"));
        rows->setSql(QStringLiteral("SELECT * FROM rows WHERE part = %1 AND n BETWEEN ? AND ? "
                                    "ORDER BY n")
                         .arg(part));
        rows->setUnits(units);
        return true;
    };
}

using State = ReportPreparation::State;

} // namespace

Q_DECLARE_METATYPE(ReportPreparation::State)

// The preparation of a long report on the event loop, over sequences of what can happen
// while it runs: its steps, the operator's cancel, a result stored between two steps, a part
// that cannot be set up, a block that cannot be laid out.
class tst_ReportPreparation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void blocksAreLaidOutAsTheyAreRead();
    void events_data();
    void events();
};

void tst_ReportPreparation::initTestCase()
{
    ReportTemplateRegistry::add(QStringLiteral("PagePerRow"),
                                [] { return std::make_unique<PagePerRowTemplate>(); });
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(db.open());
}

void tst_ReportPreparation::cleanupTestCase()
{
    QSqlDatabase::database().close();
}

void tst_ReportPreparation::init()
{
    QSqlQuery q;
    q.exec(QStringLiteral("DROP TABLE IF EXISTS rows"));
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE rows (part INTEGER, n INTEGER, name TEXT)")));
}

void tst_ReportPreparation::blocksAreLaidOutAsTheyAreRead()
{
    fillPart(1, 20);
    ReportObject report;
    QVERIFY(partSetup(1, 20)(report));
    QVERIFY(report.beginPrepare(true));
    QCOMPARE(report.units(), 20);
    QVector<int> pagesAfterEachBlock;
    while (report.isPreparing()) {
        QVERIFY2(report.prepareNext(), qPrintable(report.errorString()));
        pagesAfterEachBlock << report.preparedDocument().pageCount();
    }
    const int block = ReportObject::kUnitsPerBlock;
    QCOMPARE(pagesAfterEachBlock, (QVector<int>{block, 2 * block, 20}));
    QStringList names;
    for (const ReportPage &page : report.preparedDocument().pages())
        names << page.texts();
    QCOMPARE(names.first(), QString("p1r1"));
    QCOMPARE(names.last(), QString("p1r20"));
    QCOMPARE(names.size(), 20);

    // The same pages as a preparation in one go.
    ReportObject whole;
    QVERIFY(partSetup(1, 20)(whole));
    QVERIFY(whole.prepare(true));
    QStringList wholeNames;
    for (const ReportPage &page : whole.preparedDocument().pages())
        wholeNames << page.texts();
    QCOMPARE(wholeNames, names);
}

void tst_ReportPreparation::events_data()
{
    QTest::addColumn<QList<int>>("parts");  // units of each part (0: it cannot be set up)
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("done");

    // "step": one more step has run; "end": the preparation has ended; "cancel": the operator
    // cancels; "store": a result is stored meanwhile; "quiet": the event loop turns and no
    // step runs.
    QTest::newRow("one part to its end")
        << QList<int>{20} << QStringList{"end"} << State::Done << 20 << 20;
    QTest::newRow("the second part's pages follow the first's")
        << QList<int>{5, 12} << QStringList{"end"} << State::Done << 17 << 17;
    QTest::newRow("cancelled after the first block: no further step")
        << QList<int>{20} << QStringList{"step", "step", "cancel", "quiet"} << State::Cancelled
        << 8 << 8;
    QTest::newRow("cancelled before its first step")
        << QList<int>{20} << QStringList{"cancel", "quiet"} << State::Cancelled << 0 << 0;
    QTest::newRow("cancelled twice: the first counts")
        << QList<int>{20} << QStringList{"step", "step", "cancel", "cancel", "quiet"}
        << State::Cancelled << 8 << 8;
    QTest::newRow("a result stored between two steps: the report goes on as it was")
        << QList<int>{20} << QStringList{"step", "step", "store", "end"} << State::Done << 20
        << 20;
    QTest::newRow("cancelled in the second part: the first part's pages stay")
        << QList<int>{5, 20} << QStringList{"step", "step", "step", "step", "cancel", "quiet"}
        << State::Cancelled << 13 << 13;
    QTest::newRow("a part that cannot be set up ends it")
        << QList<int>{5, 0} << QStringList{"end"} << State::Failed << 5 << 5;
    QTest::newRow("a block that cannot be laid out ends it")
        << QList<int>{-20} << QStringList{"end"} << State::Failed << 8 << 8;
}

void tst_ReportPreparation::events()
{
    QFETCH(QList<int>, parts);
    QFETCH(QStringList, events);
    QFETCH(State, state);
    QFETCH(int, pages);
    QFETCH(int, done);

    ReportObject report;
    ReportPreparation preparation(report);
    int total = 0;
    for (int i = 0; i < parts.size(); ++i) {
        // A negative count: the part's row 9, the first of its second block, is broken.
        const int units = std::abs(parts.at(i));
        fillPart(i + 1, units);
        if (parts.at(i) < 0) {
            QSqlQuery broken;
            QVERIFY(broken.exec(QStringLiteral("UPDATE rows SET name = 'broken' WHERE part = %1 "
                                               "AND n = 9")
                                    .arg(i + 1)));
        }
        preparation.addPart(units, partSetup(i + 1, parts.at(i) == 0 ? 0 : units));
        total += units;
    }
    QSignalSpy steps(&preparation, &ReportPreparation::progressed);
    QSignalSpy ends(&preparation, &ReportPreparation::finished);
    QSignalSpy firstPages(&preparation, &ReportPreparation::pagesAdded);
    preparation.start();
    QCOMPARE(preparation.state(), State::Running);
    // Nothing runs until the caller is back in the event loop.
    QCOMPARE(steps.count(), 0);

    int stepsSeen = 0;
    for (const QString &event : qAsConst(events)) {
        if (event == QLatin1String("step")) {
            ++stepsSeen;
            if (steps.count() < stepsSeen)
                QVERIFY(steps.wait(10000));
            QCOMPARE(steps.count(), stepsSeen);
        } else if (event == QLatin1String("end")) {
            if (ends.isEmpty())
                QVERIFY(ends.wait(10000));
        } else if (event == QLatin1String("cancel")) {
            preparation.cancel();
        } else if (event == QLatin1String("store")) {
            QSqlQuery arriving;
            QVERIFY(arriving.exec(QStringLiteral("INSERT INTO rows VALUES (1, 99, 'late')")));
        } else if (event == QLatin1String("quiet")) {
            const int before = steps.count();
            for (int turn = 0; turn < 10; ++turn)
                QCoreApplication::processEvents();
            QCOMPARE(steps.count(), before);
        }
    }
    QCOMPARE(preparation.state(), state);
    QCOMPARE(ends.count(), 1);
    QCOMPARE(preparation.document().pageCount(), pages);
    QCOMPARE(preparation.unitsDone(), done);
    QCOMPARE(preparation.units(), total);
    QVERIFY(!report.isPreparing());
    if (state == State::Failed)
        QVERIFY(!report.errorString().isEmpty());
    // Each step that added pages said so, the first with the first block's pages.
    if (pages > 0) {
        QCOMPARE(firstPages.first().at(0).toInt(),
                 std::min(std::abs(parts.first()), ReportObject::kUnitsPerBlock));
    }
    // Every step told its progress, the last one where the preparation stopped.
    if (!steps.isEmpty()) {
        QCOMPARE(steps.last().at(0).toInt(), done);
        QCOMPARE(steps.last().at(1).toInt(), total);
    }
}

QTEST_MAIN(tst_ReportPreparation)
#include "tst_reportpreparation.moc"
