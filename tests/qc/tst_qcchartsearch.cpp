/*
 * Checks the way from stored QC rows to the points of a chart, in two halves. The first tests hand
 * made-up rows straight to QcChartSearch::evaluate and look at its outcome, unit system, target,
 * SD and points. The later ones store rows in a TestDatabase and look at what QcResultQuery reads
 * back for a filter. The halves meet in the row order: the query delivers newest first, evaluate
 * takes system and target from that first row, and the points come out oldest first.
 */
#include "qc/QcChartSearch.h"
#include "qc/QcResultQuery.h"

#include "QcFixture.h"
#include "TestDatabase.h"
#include "database/UnitConversion.h"
#include "database/ResultText.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Target and SD go into both the SI and the Common fields, so a row is usable whichever system its
// unit leads to. A test that cares which field is read overwrites one afterwards.
QcResultRow run(qint64 time, double result, const QString &unit = QStringLiteral("mmol/L"),
                double target = 5.0, double sd = 0.2)
{
    QcResultRow row;
    row.machineId = QStringLiteral("000123");
    row.lot = QStringLiteral("QC01");
    row.chkDatetime = time;
    row.testName = QStringLiteral("GLU");
    row.result = result;
    row.unit = unit;
    row.targetSi = row.targetCommon = target;
    row.sdSi = row.sdCommon = sd;
    return row;
}

// Rows run from newest to oldest, one day of 86400 seconds apart, which is the order evaluate
// expects. A count of 0 yields an empty vector.
QVector<QcResultRow> runs(int count)
{
    QVector<QcResultRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append(run(1700000000 - i * 86400, 5.1));
    return rows;
}

} // namespace

// From stored QC results to the chart: what is read for a choice, and what the chart gets.
class tst_QcChartSearch : public QObject
{
    Q_OBJECT
private slots:
    void runLimit_data();
    void runLimit();
    void targetAndSd_data();
    void targetAndSd();
    void newestRunDecidesTheUnitSystem();
    void pointsAreOldestFirstOnShanghaiDates();

    void readsExactlyTheChoice();
    void checkTimesAreBoundAsIntegers();
    void runRowsKeepTheirStoredOrder();
    void boxValuesComeOnceNewestFirst();
};

void tst_QcChartSearch::runLimit_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("outcome");
    QTest::newRow("1 run") << 1 << int(QcChartSearch::Outcome::Drawn);
    QTest::newRow("40 runs") << 40 << int(QcChartSearch::Outcome::Drawn);
    QTest::newRow("41 runs") << 41 << int(QcChartSearch::Outcome::TooManyRuns);
    // Without rows there is no newest run to take a target from, and the outcome is the same as
    // for a target that was not set.
    QTest::newRow("no run") << 0 << int(QcChartSearch::Outcome::TargetNotSet);
}

void tst_QcChartSearch::runLimit()
{
    QFETCH(int, count);
    QFETCH(int, outcome);
    const QcChartSearch::Result result = QcChartSearch::evaluate(runs(count));
    QCOMPARE(int(result.outcome), outcome);
    // A refused chart carries no points: 41 runs must give 0, not the 40 newest.
    QCOMPARE(result.points.size(), outcome == int(QcChartSearch::Outcome::Drawn) ? count : 0);
}

void tst_QcChartSearch::targetAndSd_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("sd");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("target 0.49") << 0.49 << 0.1 << false;
    QTest::newRow("target 0.5") << 0.5 << 0.1 << true;
    QTest::newRow("target 0") << 0.0 << 0.1 << false;
    QTest::newRow("SD 0") << 5.0 << 0.0 << false;
    QTest::newRow("SD negative") << 5.0 << -0.2 << false;
    QTest::newRow("SD NaN") << 5.0 << nan << false;
    QTest::newRow("target NaN") << nan << 0.2 << false;
    QTest::newRow("target inf") << std::numeric_limits<double>::infinity() << 0.2 << false;
    // Below the smallest SD the pages write it would be shown and printed as "0.00".
    QTest::newRow("SD 1e-12") << 5.0 << 1e-12 << false;
    QTest::newRow("SD 0.0000009") << 5.0 << 9e-7 << false;
    QTest::newRow("SD 0.000001") << 5.0 << 1e-6 << true;
    // The SD alone is large enough, as the row above shows, but the pair is judged together. Near
    // 1e12 neighbouring doubles lie about 0.00012 apart, so target plus SD would be the target
    // again.
    QTest::newRow("SD vanishing beside a large target") << 1e12 << 1e-6 << false;
    QTest::newRow("SD of 1e308") << 5.0 << 1e308 << false;
}

void tst_QcChartSearch::targetAndSd()
{
    QFETCH(double, target);
    QFETCH(double, sd);
    QFETCH(bool, drawn);
    // The older run keeps the usable default of 5.0 and 0.2. If evaluate fell back to it when the
    // newest run's pair is unusable, the refused rows of the table would be drawn and fail here.
    QVector<QcResultRow> rows{run(1700000000, 5.1, QStringLiteral("mmol/L"), target, sd),
                              run(1699990000, 5.0)};
    const QcChartSearch::Result result = QcChartSearch::evaluate(rows);
    QCOMPARE(result.outcome == QcChartSearch::Outcome::Drawn, drawn);
    if (drawn) {
        QCOMPARE(result.target, target);
        QCOMPARE(result.sd, sd);
    }
}

void tst_QcChartSearch::newestRunDecidesTheUnitSystem()
{
    // Newest run in mg/dL (Common, target 90 mg/dL); the two older ones were stored in SI.
    QVector<QcResultRow> rows{run(1700200000, 91, QStringLiteral("mg/dL"), 90, 4),
                              run(1700100000, 5.05), run(1700000000, 4.9)};
    rows[1].targetCommon = rows[2].targetCommon = 999; // only the newest run's target counts
    const QcChartSearch::Result result = QcChartSearch::evaluate(rows);
    QCOMPARE(int(result.outcome), int(QcChartSearch::Outcome::Drawn));
    QCOMPARE(result.unitSystem, QStringLiteral("Common"));
    QCOMPARE(result.target, 90.0);
    QCOMPARE(result.sd, 4.0);
    QCOMPARE(result.points.size(), 3);
    QCOMPARE(result.points.at(0).text,
             ResultText::formatResult("GLU", UnitConversion::siToCommon("GLU", 4.9), "Common"));
    QCOMPARE(result.points.at(1).text,
             ResultText::formatResult("GLU", UnitConversion::siToCommon("GLU", 5.05), "Common"));
    QCOMPARE(result.points.at(2).text, ResultText::formatResult("GLU", 91, "Common"));
    // The comparisons above build their expected texts with the conversion and formatting
    // functions themselves; this literal pins the actual number, so a change in those functions
    // shows too.
    QCOMPARE(result.points.at(0).text, QStringLiteral("88.2"));
    // The chart places the converted number itself, not its text.
    QCOMPARE(result.points.at(0).value, UnitConversion::siToCommon("GLU", 4.9));
    QCOMPARE(result.points.at(2).value, 91.0);

    // And the other way round: a newest SI run converts older conventional ones.
    QVector<QcResultRow> back{run(1700200000, 5.0), run(1700100000, 90, QStringLiteral("mg/dL"))};
    const QcChartSearch::Result si = QcChartSearch::evaluate(back);
    QCOMPARE(si.unitSystem, QStringLiteral("SI"));
    QCOMPARE(si.points.at(0).text, QStringLiteral("5.00"));
}

void tst_QcChartSearch::pointsAreOldestFirstOnShanghaiDates()
{
    // 2023-11-14 16:30 UTC is 2023-11-15 00:30 in Shanghai, whatever this computer's zone.
    const qint64 late = QDateTime(QDate(2023, 11, 14), QTime(16, 30), Qt::UTC).toSecsSinceEpoch();
    // Read in UTC these runs would fall on 11-14, 11-13 and 11-12. Eight hours later each is half
    // an hour into the next day, so a wrong zone misses the expected dates.
    QVector<QcResultRow> rows{run(late, 5.2), run(late - 86400, 5.1), run(late - 2 * 86400, 5.0)};
    const QcChartSearch::Result result = QcChartSearch::evaluate(rows);
    QCOMPARE(result.points.size(), 3);
    const QStringList dates{"11-13", "11-14", "11-15"};
    const QList<double> values{5.0, 5.1, 5.2};
    const QStringList texts{"5.00", "5.10", "5.20"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(result.points.at(i).date, dates.at(i));
        QCOMPARE(result.points.at(i).value, values.at(i));
        QCOMPARE(result.points.at(i).text, texts.at(i));
    }
}

void tst_QcChartSearch::readsExactlyTheChoice()
{
    TestDatabase db;
    using QcFixture::Row;
    const qint64 t = 1700000000;
    Row a = QcFixture::row(t, "ALT", 41, "U/L", 40, 2);
    a.panel = 15;
    a.lot = "QC'01";
    Row b = a;
    b.time = t + 100;
    b.panel = 30;
    // The next three rows each miss the choice by one condition, lot, machine or test name, while
    // their times stay inside the window. The last, early, lies one second before it; a itself
    // sits exactly on the lower end and must still be found.
    Row otherLot = a;
    otherLot.time = t + 200;
    otherLot.lot = "QC01";
    Row otherMachine = a;
    otherMachine.time = t + 300;
    otherMachine.machine = "000999";
    Row otherTest = a;
    otherTest.test = "AST";
    Row early = a;
    early.time = t - 1;
    for (const Row &row : {a, b, otherLot, otherMachine, otherTest, early})
        QVERIFY(QcFixture::insert(row));

    QcResultQuery::Filter filter;
    filter.from = t;
    filter.to = t + 1000;
    filter.machineId = QStringLiteral("000123");
    filter.panelIds = QList<int>{15, 30};
    filter.lot = QStringLiteral("QC'01");
    filter.testName = QStringLiteral("ALT");
    QVector<QcResultRow> rows;
    QcResultQuery query;
    QVERIFY(query.read(filter, &rows));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).chkDatetime, t + 100); // newest first
    QCOMPARE(rows.at(0).panelId, 30);
    QCOMPARE(rows.at(1).chkDatetime, t);
    QCOMPARE(rows.at(1).lot, QStringLiteral("QC'01"));

    // A panel list that is set but empty selects nothing, while the filters below leave it unset
    // and do find rows. The two rows of the first read must also be gone from the output vector.
    filter.panelIds = QList<int>{};
    QVERIFY(query.read(filter, &rows));
    QVERIFY(rows.isEmpty());
}

void tst_QcChartSearch::checkTimesAreBoundAsIntegers()
{
    TestDatabase db;
    const qint64 t = 1700000000;
    QVERIFY(QcFixture::insert(QcFixture::row(t, "ALT", 41, "U/L", 40, 2)));
    QcResultQuery::Filter filter;
    filter.chkDatetime = t;
    QVariantList values;
    const QString where = QcResultQuery::whereClause(filter, &values);
    // Written out as a double, 1700000000 could appear as 1.7e+09. The clause must hold no such
    // text, and the first bound value must be a 64-bit integer.
    QVERIFY(!where.contains("e+"));
    QCOMPARE(values.value(0).type(), QVariant::LongLong);
    QVector<QcResultRow> rows;
    QVERIFY(QcResultQuery().read(filter, &rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().chkDatetime, t);
}

void tst_QcChartSearch::runRowsKeepTheirStoredOrder()
{
    TestDatabase db;
    const qint64 t = 1700000000;
    for (const char *test : {"TP", "ALB", "ALT", "AST", "GLU"})
        QVERIFY(QcFixture::insert(QcFixture::row(t, test, 1, "U/L", 1, 0.1)));
    QcResultQuery::Filter filter;
    filter.chkDatetime = t;
    QVector<QcResultRow> rows;
    QVERIFY(QcResultQuery().read(filter, &rows));
    QStringList names;
    // The five rows share one check time, so time cannot order them. The query returns the row
    // stored last first; prepending turns that round to the order of insertion.
    for (const QcResultRow &row : rows)
        names.prepend(row.testName);
    QCOMPARE(names, (QStringList{"TP", "ALB", "ALT", "AST", "GLU"}));
}

void tst_QcChartSearch::boxValuesComeOnceNewestFirst()
{
    TestDatabase db;
    const qint64 t = 1700000000;
    // Machine 000111 and lot QC01 occur twice, at t and t + 20. A repeated value is listed once,
    // at the place of its newest run: 000333 (t + 30), 000111 (t + 20), 000222 (t + 10).
    const struct {
        qint64 time;
        const char *machine;
        int panel;
        const char *lot;
    } rows[] = {{t, "000111", 3, "QC01"}, {t + 10, "000222", 15, "QC02"},
                {t + 20, "000111", 30, "QC01"}, {t + 30, "000333", 3, "Q'3"}};
    for (const auto &r : rows) {
        QcFixture::Row row = QcFixture::row(r.time, "ALT", 41, "U/L", 40, 2);
        row.machine = r.machine;
        row.panel = r.panel;
        row.lot = r.lot;
        QVERIFY(QcFixture::insert(row));
    }
    using C = QcResultQuery::Column;
    QCOMPARE(QcResultQuery::valuesOf(C::MachineId, {}),
             (QVariantList{"000333", "000111", "000222"}));
    QCOMPARE(QcResultQuery::valuesOf(C::PanelId, {}), (QVariantList{3, 30, 15}));
    QcResultQuery::Filter early;
    // Cuts off the runs at t + 20 and t + 30, leaving QC02 at t + 10 and QC01 at t.
    early.to = t + 15;
    QCOMPARE(QcResultQuery::valuesOf(C::Lot, early), (QVariantList{"QC02", "QC01"}));
    QcResultRow newest;
    QVERIFY(QcResultQuery::newestOf(early, &newest));
    QCOMPARE(newest.chkDatetime, t + 10);
    // With no matching row newestOf returns false, so a caller must check that before using the
    // row.
    early.machineId = QStringLiteral("nobody");
    QVERIFY(!QcResultQuery::newestOf(early, &newest));
}

QTEST_GUILESS_MAIN(tst_QcChartSearch)
#include "tst_qcchartsearch.moc"
