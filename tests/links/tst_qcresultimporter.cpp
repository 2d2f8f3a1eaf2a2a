/*
 * Imports QC records into a database file and reads the stored rows back with SQL. RecordText
 * builds the record text, an importer stores it, and the cases compare the outcome, the rows and
 * the logged warnings. Targets sent over the cable apply only if target and SD are both usable;
 * otherwise, and for the LAN road, an earlier run of the same lot and test is used, then the lot's
 * table, then zeros. Each case gets its own directory, settings and database from init(), and
 * cleanup() takes them down in reverse.
 */
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "links/OruResultMessage.h"
#include "links/QcResultImporter.h"
#include "links/ResultRecordImport.h"

#include "RecordText.h"
#include "TestWorkDir.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// QC records into a real database file, targets from each of their three sources.
class tst_QcResultImporter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowFromRecord();
    void recordTargets_data();
    void recordTargets();
    void sentTargetsThatAreNoNumberCountAsNoneSent_data();
    void sentTargetsThatAreNoNumberCountAsNoneSent();
    void lanLooksTargetsUp();
    void laterResultOfATestSetsItsTargets();
    void shortPartEndsTheRun();
    void runReceivedTwiceAddsNothing();
    void unreadableTimeStoresNothing();
    void runIsStoredWholeOrNotAtAll();
    void recordWithoutResults();
    void resultWithoutAValueIsNotStored_data();
    void resultWithoutAValueIsNotStored();
    void runWithoutAMeasuredValueIsIgnored_data();
    void runWithoutAMeasuredValueIsIgnored();

private:
    // Owned for the length of one case, so rows stored by one case cannot reach the duplicate
    // check or the target lookup of the next.
    std::unique_ptr<TestWorkDir> m_dir;
};

namespace {
const char kTime[] = "20240614080000";
// kTime as seconds since 1970 at UTC+8: 08:00 there is midnight UTC, and 19888 days × 86400 =
// 1718323200. Both forms also stand as literals in the expected log texts, so they have to change
// together.
const qint64 kSecs = 1718323200;

// Record head without any result part. Fields 96 to 98 repeat the last three pieces of field 95
// (21, P7, 3), and rowFromRecord expects the same values in the row. It is returned by value, so a
// case extends its own copy.
RecordText qcRecord()
{
    RecordText r;
    r.set(15, "2").set(95, "000123-1.0-2.0-21-P7-3").set(96, "21").set(97, "P7").set(98, "3");
    return r;
}

// As the program's record sink stores a record that a cable (or the LAN) brought.
StoreResult store(const QString &text, const QString &analyzer = QString(),
                  RecordSink::Origin road = RecordSink::Origin::Serial)
{
    // Goes through the common entry for result records instead of calling QcResultImporter
    // directly, so the choice of importer by record and road is exercised as well. The analyzer
    // name ends up in the warnings.
    return ResultRecordImport::importRecord(OruResultMessage(text), road, analyzer);
}

// The members stand in the column order of the query in storedTargets(), which fills them by
// position.
struct Row {
    QString test;
    double targetCommon, targetSi, sdCommon, sdSi;
};

QList<Row> storedTargets()
{
    QList<Row> rows;
    QSqlQuery q("SELECT Test_Name, Target_Common, Target_SI, SD_Common, SD_SI "
                "FROM Table_QCResult ORDER BY Sample_ChkDatetime, Test_Name");
    while (q.next()) {
        rows.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(),
                     q.value(3).toDouble(), q.value(4).toDouble()});
    }
    return rows;
}

// -1 when the query fails, so a broken query cannot pass for an empty table.
int count()
{
    QSqlQuery q("SELECT count(*) FROM Table_QCResult");
    return q.next() ? q.value(0).toInt() : -1;
}

// The numbers deliberately don't convert into each other: 5.5 mmol/L of GLU would be 99 mg/dL, not
// 11. Finding 11 and 22 in a new row therefore proves that the earlier run's four values were
// copied and not recalculated.
void storeEarlierRun(const QString &lot, const QString &test, double targetSi)
{
    QSqlQuery q;
    // Another machine with the same lot: the lookup goes by lot and test, not by machine, and the
    // cases can leave this row out by its Machine_ID.
    q.prepare("INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
              "Test_Name, Target_Common, Target_SI, SD_Common, SD_SI) "
              "VALUES ('000999', ?, 1, 21, ?, 11, ?, 22, 0.4)");
    q.addBindValue(lot);
    q.addBindValue(test);
    q.addBindValue(targetSi);
    // A failure here is recorded, but QVERIFY returns only from this helper; the calling case runs
    // on.
    QVERIFY(q.exec());
}

// The lot's table holds one target and one SD, in SI units; the importer derives the conventional
// pair. For GLU 5 × 18 = 90 and 0.25 × 18 = 4.5.
void storeLotTarget(const QString &lot, const QString &test, double target, double sd)
{
    QSqlQuery q;
    q.prepare("INSERT OR REPLACE INTO Table_Target_SD (Lot, Test_Name, Target, SD) "
              "VALUES (?, ?, ?, ?)");
    q.addBindValue(lot);
    q.addBindValue(test);
    q.addBindValue(target);
    q.addBindValue(sd);
    QVERIFY(q.exec());
}
}

void tst_QcResultImporter::init()
{
    // The directory comes first, as the settings and the database opened next are to live in it.
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    QVERIFY(AccessInterface::instance()->isOpen());
}

void tst_QcResultImporter::cleanup()
{
    // The database is closed before its directory goes; an open file could not be deleted on
    // Windows.
    AccessInterface::destroyInstance();
    m_dir.reset();
}

void tst_QcResultImporter::rowFromRecord()
{
    const QString text = qcRecord().addQcResult("ALT", "41.5", "U/L", "C-1", kTime).text();
    QCOMPARE(store(text).outcome(),
             ImportOutcome::Stored);
    QSqlQuery q("SELECT Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, Panel_Lot, Panel_Index, "
                "Test_Name, Test_Result, Test_Unit, Panel_Info FROM Table_QCResult");
    QVERIFY(q.next());
    // Compared as text below, so it does not matter whether a column returns a number or a string.
    const QVariantList expected = {"000123", "C-1", kSecs, 21, "P7", 3, "ALT", 41.5, "U/L",
                                   "000123-1.0-2.0-21-P7-3"};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(q.value(i).toString(), expected.at(i).toString());
    // One result part makes exactly one row.
    QVERIFY(!q.next());
}

void tst_QcResultImporter::recordTargets_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sd");
    QTest::addColumn<bool>("fromRecord");
    QTest::addColumn<double>("targetCommon");
    QTest::addColumn<double>("targetSi");
    QTest::addColumn<double>("sdCommon");
    QTest::addColumn<double>("sdSi");
    // SI GLU 5.2 × 18 = 93.6 mg/dL (one decimal below 100); 0.3 × 18 = 5.4.
    QTest::newRow("SI unit") << "GLU" << "mmol/L" << "5.2" << "0.3" << true
                             << 93.6 << 5.2 << 5.4 << 0.3;
    // 2.5 / 18 = 0.139 → 0.14 and 0.1 / 18 = 0.0056 → 0.01 with the two SI decimals.
    QTest::newRow("conventional unit") << "GLU" << "mg/dL" << "2.5" << "0.1" << true
                                       << 2.5 << 0.14 << 0.1 << 0.01;
    // Without a conversion factor both unit systems hold the same numbers.
    QTest::newRow("test without factor") << "ALT" << "U/L" << "40" << "3" << true
                                         << 40.0 << 40.0 << 3.0 << 3.0;
    // A target without an SD is not used by half: the whole pair is looked up, and with this lot
    // unknown all four values become 0.
    QTest::newRow("only a target: looked up instead") << "GLU" << "mmol/L" << "5.2" << ""
                                                      << false << 0.0 << 0.0 << 0.0 << 0.0;
}

void tst_QcResultImporter::recordTargets()
{
    QFETCH(QString, test);
    QFETCH(QString, unit);
    QFETCH(QString, target);
    QFETCH(QString, sd);
    QFETCH(bool, fromRecord);
    QFETCH(double, targetCommon);
    QFETCH(double, targetSi);
    QFETCH(double, sdCommon);
    QFETCH(double, sdSi);
    // No earlier run and no table entry exist for this lot, so any value other than 0 must come
    // from the record.
    const QString text =
        qcRecord().addQcResult(test, "5", unit, "NO-SUCH-LOT", kTime, target, sd).text();
    QCOMPARE(QcResultImporter(true).import(text).outcome(), ImportOutcome::Stored);
    const QList<Row> rows = storedTargets();
    QCOMPARE(rows.size(), 1);
    // QCOMPARE allows doubles a tiny relative error, enough for 5.2 × 18 but not for a missing
    // rounding (0.139 against 0.14). An expected 0 has to be met exactly.
    QCOMPARE(rows[0].targetCommon, targetCommon);
    QCOMPARE(rows[0].targetSi, targetSi);
    QCOMPARE(rows[0].sdCommon, sdCommon);
    QCOMPARE(rows[0].sdSi, sdSi);
    Q_UNUSED(fromRecord);
}

void tst_QcResultImporter::sentTargetsThatAreNoNumberCountAsNoneSent_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sd");
    QTest::addColumn<QString>("source");   // "earlier run", "lot table" or "none"
    QTest::addColumn<QString>("unusable");  // the text the log names, empty for none
    // One unusable value discards the pair: with target N/A and SD 0.3 the stored SD is the
    // looked-up one, never the 0.3 that was sent.
    QTest::newRow("target N/A: the earlier run's") << "N/A" << "0.3" << "earlier run" << "N/A";
    QTest::newRow("SD N/A: the lot table's") << "5.2" << "N/A" << "lot table" << "N/A";
    QTest::newRow("both N/A: the lot table's") << "N/A" << "N/A" << "lot table" << "N/A";
    QTest::newRow("target ---: the lot table's") << "---" << "0.3" << "lot table" << "---";
    QTest::newRow("target marked: the lot table's")
        << QString::fromUtf8("≥33.3") << "0.3" << "lot table" << QString::fromUtf8("≥33.3");
    // Being a number is not enough: a negative target and an SD of 0 are turned down as well.
    QTest::newRow("target -1: the lot table's") << "-1" << "0.3" << "lot table" << "-1";
    QTest::newRow("SD 0, not set: the earlier run's") << "5.2" << "0" << "earlier run" << "0";
    QTest::newRow("SD nan: the lot table's") << "5.2" << "nan" << "lot table" << "nan";
    QTest::newRow("target inf: the lot table's") << "inf" << "0.3" << "lot table" << "inf";
    // The comma is no decimal point here: the text is rejected and read neither as 5.2 nor as 52.
    QTest::newRow("decimal comma: the lot table's") << "5,2" << "0.3" << "lot table" << "5,2";
    QTest::newRow("N/A, nothing stored: none") << "N/A" << "N/A" << "none" << "N/A";
    // An empty text is no target sent at all: nothing to say in the log.
    QTest::newRow("SD empty: the lot table's") << "5.2" << "" << "lot table" << "";
}

void tst_QcResultImporter::sentTargetsThatAreNoNumberCountAsNoneSent()
{
    QFETCH(QString, target);
    QFETCH(QString, sd);
    QFETCH(QString, source);
    QFETCH(QString, unusable);
    if (source == QLatin1String("earlier run"))
        storeEarlierRun("C-1", "GLU", 5.5);        // 11, 5.5, 22, 0.4 as stored
    // Also filled when an earlier run exists, so those rows show that the run takes precedence
    // over the table.
    if (source != QLatin1String("none"))
        storeLotTarget("C-1", "GLU", 5.0, 0.25);   // 90, 5, 4.5, 0.25 in both systems
    // Has to be announced before the import. An announced message that never arrives fails the
    // case, so this checks the log text as well as silencing it.
    if (!unusable.isEmpty()) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                "^QC target and SD of 000123 \\(lot \"C-1\", test \"GLU\", checked "
                "20240614080000, 1718323200\\) from the cable analyzer A1: \"%1\" is no "
                "usable number, the earlier run's or the lot's target and SD apply$")
                                   .arg(QRegularExpression::escape(unusable))));
    }
    const QString text =
        qcRecord().addQcResult("GLU", "5.1", "mmol/L", "C-1", kTime, target, sd).text();
    QCOMPARE(store(text, "A1").outcome(),
             ImportOutcome::Stored);
    // The earlier run sits in the same table under 000999 and must not be read as the result.
    QSqlQuery q("SELECT Target_Common, Target_SI, SD_Common, SD_SI FROM Table_QCResult "
                "WHERE Machine_ID = '000123'");
    QVERIFY(q.next());
    const QList<double> expected = source == QLatin1String("earlier run")
        ? QList<double>{11, 5.5, 22, 0.4}
        : source == QLatin1String("lot table") ? QList<double>{90, 5, 4.5, 0.25}
                                               : QList<double>{0, 0, 0, 0};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(q.value(i).toDouble(), expected.at(i));
}

void tst_QcResultImporter::lanLooksTargetsUp()
{
    storeLotTarget("C-1", "GLU", 5.0, 0.25);   // 90 and 4.5 in mg/dL
    storeEarlierRun("C-1", "ALT", 38);
    storeLotTarget("C-1", "ALT", 99, 9);       // an earlier run wins over the lot's table
    // Each part sends 7 and 1, which appear in none of the expected rows: over the LAN the sent
    // targets are passed over even though they are usable.
    const QString text = qcRecord()
                             .addQcResult("GLU", "5.1", "mmol/L", "C-1", kTime, "7", "1")
                             .addQcResult("ALT", "40", "U/L", "C-1", kTime, "7", "1")
                             .addQcResult("AST", "40", "U/L", "C-1", kTime, "7", "1")
                             .text();
    QCOMPARE(QcResultImporter(false).import(text).outcome(), ImportOutcome::Stored);
    QSqlQuery q("SELECT Test_Name, Target_Common, Target_SI, SD_Common, SD_SI FROM "
                "Table_QCResult WHERE Machine_ID = '000123' ORDER BY Test_Name");
    // In the order of the query: ALT from the earlier run, AST found nowhere and therefore 0, GLU
    // from the lot's table in both unit systems.
    const QList<QVariantList> expected = {
        {"ALT", 11, 38, 22, 0.4}, {"AST", 0, 0, 0, 0}, {"GLU", 90, 5, 4.5, 0.25}};
    for (const QVariantList &row : expected) {
        QVERIFY(q.next());
        for (int i = 0; i < row.size(); ++i)
            QCOMPARE(q.value(i).toString(), row.at(i).toString());
    }
}

void tst_QcResultImporter::laterResultOfATestSetsItsTargets()
{
    // The targets are gathered per test over the whole record and the last ones win. The 08:00 row
    // therefore gets 6 and 0.3 too, which writing each row while reading its part would not give.
    const QString text = qcRecord()
                             .addQcResult("GLU", "5.1", "mmol/L", "C-1", kTime, "5", "0.2")
                             .addQcResult("GLU", "5.3", "mmol/L", "C-1", "20240614090000",
                                          "6", "0.3")
                             .text();
    QCOMPARE(QcResultImporter(true).import(text).outcome(), ImportOutcome::Stored);
    const QList<Row> rows = storedTargets();
    QCOMPARE(rows.size(), 2);
    for (const Row &row : rows) {
        QCOMPARE(row.targetSi, 6.0);
        QCOMPARE(row.sdSi, 0.3);
    }
}

void tst_QcResultImporter::shortPartEndsTheRun()
{
    RecordText r = qcRecord();
    r.addQcResult("ALT", "1", "U/L", "C", kTime).addQcResult("AST", "1", "U/L", "C", kTime);
    // Stops after the unit, without lot and time. Reading ends here, so the intact CK part behind
    // it is not stored either, while ALT and AST before it are.
    r.addPart({"1", "ST", "", "GGT", "1", "U/L"});
    r.addQcResult("CK", "1", "U/L", "C", kTime);
    QCOMPARE(QcResultImporter().import(r.text()).outcome(), ImportOutcome::Stored);
    QCOMPARE(count(), 2);
}

void tst_QcResultImporter::runReceivedTwiceAddsNothing()
{
    const QString text = qcRecord().addQcResult("ALT", "40", "U/L", "C-1", kTime).text();
    QCOMPARE(QcResultImporter().import(text).outcome(), ImportOutcome::Stored);
    // The same text again is reported as a duplicate, not as a failure, and the row count stays at
    // 1.
    QCOMPARE(QcResultImporter().import(text).outcome(), ImportOutcome::Duplicate);
    QCOMPARE(count(), 1);
}

void tst_QcResultImporter::unreadableTimeStoresNothing()
{
    const QString text = qcRecord()
                             .addQcResult("ALT", "40", "U/L", "C-1", kTime)
                             .addQcResult("AST", "40", "U/L", "C-1", "2024061408")
                             .text();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable observation time"));
    QCOMPARE(QcResultImporter().import(text).outcome(), ImportOutcome::Malformed);
    QCOMPARE(count(), 0);
}

void tst_QcResultImporter::runIsStoredWholeOrNotAtAll()
{
    QSqlQuery trigger;
    // RAISE(ABORT) undoes just the refused statement and leaves the transaction open. If ALT was
    // inserted before BOOM, it disappears only because the importer rolls back.
    QVERIFY(trigger.exec("CREATE TRIGGER refuse BEFORE INSERT ON Table_QCResult "
                         "WHEN NEW.Test_Name = 'BOOM' BEGIN SELECT RAISE(ABORT, 'full'); END"));
    const QString text = qcRecord()
                             .addQcResult("ALT", "40", "U/L", "C-1", kTime)
                             .addQcResult("BOOM", "40", "U/L", "C-1", kTime)
                             .text();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QCOMPARE(QcResultImporter().import(text).outcome(), ImportOutcome::Failed);
    QCOMPARE(count(), 0);
}

void tst_QcResultImporter::recordWithoutResults()
{
    // The pattern leaves the sender open, as no analyzer name is passed on this path.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("QC record of 000123 from .* ignored: it holds no "
                                            "readable result part"));
    QCOMPARE(QcResultImporter().import(qcRecord().text()).outcome(), ImportOutcome::Ignored);
    QCOMPARE(count(), 0);
}

void tst_QcResultImporter::resultWithoutAValueIsNotStored_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "5.1" << true << 5.1;
    // Zero is a measured value and must not be mistaken for a missing one.
    QTest::newRow("zero") << "0" << true << 0.0;
    // A ratio to 1 is stored as its first number, 1.25.
    QTest::newRow("ratio") << "1.25/1" << true << 1.25;
    // A comparison sign marks a limit of the measuring range: storing 33.3 would turn the limit
    // into a measurement.
    QTest::newRow("at or above the linearity") << ">=33.3" << false << 0.0;
    QTest::newRow("marked at or above") << QString::fromUtf8("≥33.3") << false << 0.0;
    QTest::newRow("at or below the linearity") << "<=0.1" << false << 0.0;
    QTest::newRow("marked at or below") << QString::fromUtf8("≤0.1") << false << 0.0;
    QTest::newRow("below the threshold") << "---" << false << 0.0;
    QTest::newRow("text") << "abc" << false << 0.0;
    // The whole text has to be a number; the leading 12 is not taken.
    QTest::newRow("number and text") << "12abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("not a number") << "NaN" << false << 0.0;
    // The largest double is about 1.8e308, so this text overflows and has no finite value.
    QTest::newRow("beyond a double") << "1e309" << false << 0.0;
}

void tst_QcResultImporter::resultWithoutAValueIsNotStored()
{
    QFETCH(QString, result);
    QFETCH(bool, stored);
    QFETCH(double, value);
    // The run's other results are stored as ever, each with the targets of its test.
    const QString text = qcRecord()
                             .addQcResult("ALT", "40", "U/L", "C-1", kTime, "41", "2")
                             .addQcResult("GLU", result, "mmol/L", "C-1", kTime, "5.2", "0.3")
                             .addQcResult("AST", "30", "U/L", "C-1", kTime, "31", "2")
                             .text();
    if (!stored) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral(
                "^QC result of 000123 \\(lot \"C-1\", test \"GLU\", checked "
                "20240614080000, 1718323200\\) from the cable analyzer ttyUSB0 \\(000123\\) "
                "not stored: \"%1\" is no measured value$")
                                   .arg(QRegularExpression::escape(result))));
    }
    // Stored even when GLU is left out: two of the three results are enough for the run to count.
    QCOMPARE(store(text, "ttyUSB0 (000123)").outcome(),
             ImportOutcome::Stored);
    QSqlQuery q("SELECT Test_Name, Test_Result, Target_SI, SD_SI FROM Table_QCResult "
                "ORDER BY Test_Name");
    QStringList names;
    while (q.next()) {
        names << q.value(0).toString();
        if (q.value(0).toString() == QLatin1String("GLU")) {
            QCOMPARE(q.value(1).toDouble(), value);
            // 5.2 belongs to GLU alone, which shows that the targets did not slip to a
            // neighbouring test.
            QCOMPARE(q.value(2).toDouble(), 5.2);
        } else {
            QCOMPARE(q.value(1).toDouble(), names.last() == "ALT" ? 40.0 : 30.0);
        }
    }
    // The list of names reveals a GLU row that should be absent; the value checks in the loop
    // would not notice one holding 0.
    QCOMPARE(names, stored ? QStringList({"ALT", "AST", "GLU"}) : QStringList({"ALT", "AST"}));
}

void tst_QcResultImporter::runWithoutAMeasuredValueIsIgnored_data()
{
    QTest::addColumn<int>("road");
    // Handed over as int and cast back in the case, so QTest needs no metatype for the enum.
    QTest::newRow("cable") << int(RecordSink::Origin::Serial);
    QTest::newRow("LAN") << int(RecordSink::Origin::Lan);
}

void tst_QcResultImporter::runWithoutAMeasuredValueIsIgnored()
{
    QFETCH(int, road);
    const QString text = qcRecord()
                             .addQcResult("GLU", ">=33.3", "mmol/L", "C-1", kTime)
                             .addQcResult("ALT", "---", "U/L", "C-1", kTime)
                             .text();
    const auto r = RecordSink::Origin(road);
    // Each call covers a single message, so three are announced: one per rejected result and one
    // for the record as a whole.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("test \"GLU\".* not stored"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("test \"ALT\".* not stored"));
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("QC record of 000123 from the %1 analyzer A1 ignored: "
                                          "no result part holds a measured value")
                               .arg(r == RecordSink::Origin::Serial ? "cable" : "LAN")));
    // Ignored as a record without results is: the LAN answer stays "accepted".
    QCOMPARE(store(text, "A1", r).outcome(), ImportOutcome::Ignored);
    QCOMPARE(count(), 0);
}

QTEST_GUILESS_MAIN(tst_QcResultImporter)
#include "tst_qcresultimporter.moc"
