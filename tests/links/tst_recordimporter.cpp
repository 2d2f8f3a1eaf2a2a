/*
 * Runs a patient or QC record through its importer and checks both the outcome returned and the
 * warning logged. Each row chooses the importer, the record text, a table that shall refuse
 * inserts, and the pattern of the expected line. The test prepares a fresh database, blocks the
 * named table if there is one, and only then captures the log and imports. The rows cover the
 * outcomes Ignored, Malformed and Failed.
 */
#include "links/PatientResultImporter.h"
#include "links/QcResultImporter.h"

#include "LogCapture.h"
#include "RecordText.h"
#include "TestDatabase.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>

// The steps both importers share: a record that cannot be read, and one the database
// refuses, are each named once in the log, by the kind of record, its analyzer and the road.
class tst_RecordImporter : public QObject
{
    Q_OBJECT
private slots:
    void loggedOnce_data();
    void loggedOnce();
};

namespace {

// The brackets are special characters in a regular expression, so the tests escape this text
// before they search for it.
const QString kSource = QStringLiteral("the cable analyzer ttyUSB0 (000123)");

// A record with "2" at position 15 and one readable result, so that the import gets as far as the
// database.
QString qcRecord()
{
    return RecordText()
        .set(15, "2")
        .addQcResult("GLU", "5.5", "mmol/L", "C-1", "20240614102030")
        .text();
}

} // namespace

void tst_RecordImporter::loggedOnce_data()
{
    QTest::addColumn<bool>("qc");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("refusedTable");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("line");
    const QString from = QRegularExpression::escape(" from " + kSource + " ");
    // The text splits at the bar into 2 positions, far below the 100 needed. Such a record is
    // Ignored, while one long enough but with an unreadable field is Malformed.
    QTest::newRow("patient record too short")
        << false << "MSH|x" << QString() << int(ImportOutcome::Ignored)
        << "^Patient result record" + from + "skipped: record of 2 positions, 100 needed$";
    QTest::newRow("patient record with an unreadable check time")
        << false << RecordText().set(58, "2024").text() << QString()
        << int(ImportOutcome::Malformed)
        << "^Patient result record" + from + "skipped: unreadable check time \"2024\"$";
    // The time in the log is in epoch seconds: 1718331630 is 2024-06-14 10:20:30 in China.
    QTest::newRow("patient result the database refuses")
        << false << RecordText().addResult(1, "ALT", "20", "U/L", "0-40").text()
        << "Table_PatientInfo" << int(ImportOutcome::Failed)
        << "^Patient result of 000123 at 1718331630" + from
               + "not stored: the database refused it$";
    QTest::newRow("QC record too short")
        << true << "MSH|x" << QString() << int(ImportOutcome::Ignored)
        << "^QC result record" + from + "skipped: record of 2 positions, 100 needed$";
    QTest::newRow("QC record without a machine")
        << true << RecordText().set(15, "2").set(12, "").text() << QString()
        << int(ImportOutcome::Malformed)
        << "^QC result record" + from + "skipped: no machine number$";
    QTest::newRow("QC run the database refuses")
        << true << qcRecord() << "Table_QCResult" << int(ImportOutcome::Failed)
        << "^QC run of 000123" + from + "not stored: the database refused it$";
}

void tst_RecordImporter::loggedOnce()
{
    QFETCH(bool, qc);
    QFETCH(QString, record);
    QFETCH(QString, refusedTable);
    QFETCH(int, outcome);
    QFETCH(QString, line);
    TestDatabase database;
    if (!refusedTable.isEmpty()) {
        // A query without a named connection uses the default one, so the database must exist
        // before it. The trigger aborts every insert into the table with an error, while the table
        // stays in place and can still be read.
        QVERIFY(QSqlQuery().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 "
                                                "BEGIN SELECT RAISE(ABORT, 'full'); END")
                                     .arg(refusedTable)));
    }
    // Capturing starts after the set-up, so only what the import logs is counted.
    LogCapture log;
    const StoreResult result = qc ? QcResultImporter(true, kSource).import(record)
                                  : PatientResultImporter("SerialCom", kSource).import(record);
    QCOMPARE(int(result.outcome()), outcome);
    const QRegularExpression expected(line);
    // A broken pattern would match no line and look like a missing warning; this reports the
    // pattern error itself.
    QVERIFY2(expected.isValid(), qPrintable(expected.errorString()));
    QCOMPARE(log.warnings(expected).size(), 1);
    // Nothing else the importer says names the analyzer.
    const QRegularExpression analyzer(QRegularExpression::escape(kSource));
    QCOMPARE(log.warnings(analyzer).size(), 1);
}

QTEST_GUILESS_MAIN(tst_RecordImporter)
#include "tst_recordimporter.moc"
