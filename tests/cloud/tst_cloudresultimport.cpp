/*
 * Feeds hand-built cloud documents to the importer and checks what ends up in the database tables,
 * the dated log file, the serial line to the LIS and the store notices. The helpers build a valid
 * sample or QC document, a case changes one part of it, the importer stores or refuses it, and
 * plain SQL on the default connection reads back the result. All cases share one database, one
 * fixed clock and the importer and notice singletons, so results and log are cleared before each
 * case, and a case that adds a trigger, filter or pending edit has to undo it. Expected Qt
 * warnings are registered before the call that raises them, and one that fails to appear fails the
 * case.
 */
#include "PtyPair.h"
#include "TestDatabase.h"

#include "cloud/CloudResultImport.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "foundation/Clock.h"
#include "links/LISComInterface.h"
#include "links/RecordStoreNotice.h"
#include "links/ResultRecordSink.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// Builds a complete patient sample document. The argument is the JSON text of the testresults
// object and is spliced in unparsed; left out, it gives one ALT test whose result 30 lies inside
// all its limits. Cases alter single keys of the returned object instead of writing their own
// document.
QJsonObject sample(const QByteArray &tests = QByteArray())
{
    QByteArray json = R"({"machineid": "123456", "chkdatetime": 1700000000, "errcode": 1,
        "grade": 2, "panelid": 3, "panellot": "L7", "panelindex": 2, "sampletype": "serum",
        "softversion": "1.2", "hardware1version": "1.0", "hardware2version": "2.0",
        "hardware3version": "3.1",
        "patientinfo": {"age": "60", "division": "ward 3", "id": "P-1", "office": "lab",
                        "sex": "male"},
        "testresults": )";
    json += tests.isEmpty() ? QByteArray(R"({"ALT": [7, 30, 0, 40, 5, 500, "U/L"]})") : tests;
    json += "}";
    // Text that does not parse yields a null document and so an empty object, without any error.
    // Check the JSON passed in first when a new case unexpectedly stores nothing.
    return QJsonDocument::fromJson(json).object();
}

// Builds a QC document for one GLU run of control lot QC1. Target and SD are texts, as the cases
// also need to send words or nothing in them. Two calls with the same check time describe the same
// run, so pass another time to get a separate one.
QJsonObject qc(const QString &target, const QString &sd, const QString &unit = "mg/dL",
               qint64 check = 1700000000)
{
    // JSON numbers are doubles; a check time in seconds is far below 2^53, so the conversion loses
    // nothing.
    return QJsonObject{{"machineid", "123456"}, {"lot", "QC1"}, {"chkdatetime", double(check)},
                       {"panelid", 3},          {"panellot", "L7"}, {"panelindex", 2},
                       {"name", "GLU"},         {"result", 90.0},  {"unit", unit},
                       {"target", target},      {"targetsd", sd},  {"softversion", "1.2"},
                       {"hardware1version", "1.0"}, {"hardware2version", "2.0"},
                       {"hardware3version", " "}};
}

// Returns the first row of the query as a map from column name to value. A failed query and an
// empty result both give an empty map, whose values then read as 0 or empty text, so an expected 0
// proves something only beside a check that needs a real row. There is no ordering here: the SQL
// must narrow the result to one row.
QVariantMap row(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    QVariantMap out;
    if (!q.exec(sql) || !q.next())
        return out;
    for (int i = 0; i < q.record().count(); ++i)
        out.insert(q.record().fieldName(i), q.value(i));
    return out;
}

int count(const QString &table)
{
    QSqlQuery q(QSqlDatabase::database());
    // A failed query gives -1 rather than 0, so a wrong table name cannot pass for an empty table.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Reads the log of the fixed test day, one entry per line. The name 20240501 matches the date set
// on the clock in initTestCase, so both must change together. A file that cannot be opened counts
// as no lines, which is what the cases expecting silence rely on.
QStringList logLines()
{
    QFile file(QStringLiteral("./Log/20240501.log"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name without that ending. init() runs before each row too, so rows
// do not see each other's results.
class TestCloudResultImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void storesEverySampleField();
    void storesTestRowsAndMarks();
    void unitSystemFollowsTheTests_data();
    void unitSystemFollowsTheTests();
    void secondCopyIsSkipped();
    void newSampleLeavesForTheLisOnce();
    void nonPatientPanelChangesNothing();
    void badDocumentIsSkippedWithALogLine_data();
    void badDocumentIsSkippedWithALogLine();
    void storedWhereTheDocumentReadsOtherwise_data();
    void storedWhereTheDocumentReadsOtherwise();
    void sampleIsStoredWholeOrNotAtAll();
    void otherCommandsAreIgnored();
    void qcTargets_data();
    void qcTargets();
    void qcDuplicateIsDropped();
    void qcStoredWhereTheDocumentReadsOtherwise_data();
    void qcStoredWhereTheDocumentReadsOtherwise();
    void qcWithoutACheckTimeIsSkipped();
    void qcResultThatMeasuredNoValueIsNotStored_data();
    void qcResultThatMeasuredNoValueIsNotStored();
    void refusedResultIsAnnouncedUntilTheNextIsStored_data();
    void refusedResultIsAnnouncedUntilTheNextIsStored();

private:
    // Owns the database from initTestCase to cleanupTestCase. The pointer that db() hands out is
    // borrowed from it and must not be used outside that span.
    std::unique_ptr<TestDatabase> m_db;
    AccessInterface *db() { return m_db->db(); }
    static CloudResultImport *import() { return CloudResultImport::instance(); }
};

void TestCloudResultImport::initTestCase()
{
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(db()->isOpen());
    // As main() does: a stored cloud sample reaches the LIS through the record sink.
    ResultRecordSink::install();
    // Fixing the time keeps the log file name constant, so logLines() and init() can name it
    // outright.
    Clock::setFixedNow(QDateTime(QDate(2024, 5, 1), QTime(8, 30)));
}

void TestCloudResultImport::cleanupTestCase()
{
    Clock::setFixedNow(QDateTime());
    m_db.reset();
}

void TestCloudResultImport::init()
{
    // One database file for all cases, emptied of results before each.
    QSqlQuery q(QSqlDatabase::database());
    // Table_Target_SD is not in this list; qcTargets, the one case that fills it, empties it
    // itself.
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_QCResult"})
        QVERIFY(q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    // Several cases demand exactly one log line or none at all, so lines left by an earlier case
    // would make them fail.
    QFile::remove(QStringLiteral("./Log/20240501.log"));
}

// Stores one sample and compares its patient row column by column, so a value landing in the wrong
// column shows up here.
void TestCloudResultImport::storesEverySampleField()
{
    import()->storeDocument("CMD_CHKRESULT", sample());
    const QVariantMap p = row("SELECT * FROM Table_PatientInfo");
    QCOMPARE(p.value("Patient_Name").toString(), QString());
    // The expected text passes through the same translation context as the application's, so the
    // check holds with a translation loaded as well.
    QCOMPARE(p.value("Patient_Sex").toString(), AccessInterface::tr("男"));
    // The age 60 in the document comes back as 2 with the unit 月 (month). Number and unit belong
    // together, so a change to the conversion has to keep both checks in step.
    QCOMPARE(p.value("Patient_Age").toString(), QStringLiteral("2"));
    QCOMPARE(p.value("Age_Unit").toString(), AccessInterface::tr("月"));
    QCOMPARE(p.value("Patient_ID").toString(), QStringLiteral("P-1"));
    QCOMPARE(p.value("Sample_ChkDatetime").toLongLong(), 1700000000LL);
    QCOMPARE(p.value("Patient_Office").toString(), QStringLiteral("lab"));
    QCOMPARE(p.value("Patient_Type").toString(), QStringLiteral("ward 3"));
    QCOMPARE(p.value("Sample_Type").toString(), QStringLiteral("serum"));
    QCOMPARE(p.value("Panel_ID").toInt(), 3);
    QCOMPARE(p.value("Panel_Lot").toString(), QStringLiteral("L7"));
    QCOMPARE(p.value("Panel_Index").toInt(), 2);
    QCOMPARE(p.value("Panel_Errcode").toInt(), 1);
    QCOMPARE(p.value("Machine_ID").toString(), QStringLiteral("123456"));
    // The document's error code 1 and grade 2 are turned into the expected remark by the
    // application's own function, so rewording the text does not break this case.
    QCOMPARE(p.value("Patient_Remark").toString(), AccessInterface::errcodeText(1, 2));
    // A newly stored sample carries no send time, and both upload flags below are the text 0.
    QCOMPARE(p.value("Sample_SendDatetime").toInt(), 0);
    // U/L, the unit of the only test here, does not make a sample conventional.
    QCOMPARE(p.value("Unit_Type").toString(), QStringLiteral("SI"));
    QCOMPARE(p.value("Upload_Wire").toString(), QStringLiteral("0"));
    QCOMPARE(p.value("Upload_Wireless").toString(), QStringLiteral("0"));
    QCOMPARE(p.value("Errcode_Grade").toInt(), 2);
    // The parts are joined by hyphens in the order machine, software, three hardware versions,
    // panel id, panel lot, panel index.
    QCOMPARE(p.value("Panel_Info").toString(), QStringLiteral("123456-1.2-1.0-2.0-3.1-3-L7-2"));
}

// Ties each position of a test's array to its column, using one result inside the linear range and
// one above it. For ALT, position 0 is the id 7, 1 the result 30, 3 the reference limit 40, 4 and
// 5 the linearity limits 5 and 500, and 6 the unit.
void TestCloudResultImport::storesTestRowsAndMarks()
{
    import()->storeDocument(
        "CMD_CHKRESULT",
        sample(R"({"ALT": [7, 30, 0, 40, 5, 500, "U/L"],)"
               R"( "AST": [8, 900, 0, 40, 5, 600, "U/L"]})"));
    // The key shared by patient and test rows is the check time in upper-case hexadecimal followed
    // by the machine id: 1700000000 is 6553F100, then 123456.
    const QString uid = QStringLiteral("6553F100123456");
    const QVariantMap alt =
        row(QStringLiteral("SELECT * FROM Table_PatientTest WHERE Test_Name = 'ALT'"));
    QCOMPARE(alt.value("Patient_UID").toString(), uid);
    QCOMPARE(alt.value("Test_ID").toInt(), 7);
    QCOMPARE(alt.value("Test_Result").toDouble(), 30.0);
    // Inside the limits the mark is NULL, not an empty text.
    QVERIFY(alt.value("Result_Mark").isNull());
    QCOMPARE(alt.value("Test_RRULimit").toDouble(), 40.0);
    QCOMPARE(alt.value("Test_LRLLimit").toDouble(), 5.0);
    QCOMPARE(alt.value("Test_LRULimit").toDouble(), 500.0);
    QCOMPARE(alt.value("Test_Unit").toString(), QStringLiteral("U/L"));
    // Above the linearity limit: the mark, and 0 as the result.
    const QVariantMap ast =
        row(QStringLiteral("SELECT * FROM Table_PatientTest WHERE Test_Name = 'AST'"));
    QCOMPARE(ast.value("Result_Mark").toString(), QStringLiteral("≥600"));
    QCOMPARE(ast.value("Test_Result").toDouble(), 0.0);
    QCOMPARE(count("Table_PatientTest"), 2);
}

// One conventional unit is enough to make the whole sample Common, while U/L does not count either
// way. QJsonObject sorts its keys, so walking the first row meets ALT (U/L) before GLU (mg/dL),
// and the second meets ALB (g/dL) before CK (U/L). The neutral unit thus comes first once and last
// once.
void TestCloudResultImport::unitSystemFollowsTheTests_data()
{
    QTest::addColumn<QByteArray>("tests");
    QTest::addColumn<QString>("unitType");
    QTest::newRow("GLU mg/dL and ALT") << QByteArray(R"({"GLU": [1, 90, 70, 110, 10, 600,)"
                                                     R"( "mg/dL"], "ALT": [2, 30, 0, 40, 5,)"
                                                     R"( 500, "U/L"]})")
                                       << "Common";
    QTest::newRow("CK then ALB g/dL") << QByteArray(R"({"CK": [1, 100, 0, 200, 5, 2000, "U/L"],)"
                                                    R"( "ALB": [2, 4, 3.5, 5, 1, 6, "g/dL"]})")
                                      << "Common";
    QTest::newRow("all SI") << QByteArray(R"({"GLU": [1, 5, 3.9, 6.1, 0.5, 33, "mmol/L"]})")
                            << "SI";
}

void TestCloudResultImport::unitSystemFollowsTheTests()
{
    QFETCH(QByteArray, tests);
    QFETCH(QString, unitType);
    import()->storeDocument("CMD_CHKRESULT", sample(tests));
    QCOMPARE(row("SELECT Unit_Type FROM Table_PatientInfo").value("Unit_Type").toString(),
             unitType);
}

// Machine and check time are the same in both documents, so the second counts as a copy although
// its sample type differs. The first stored version stays; nothing is updated.
void TestCloudResultImport::secondCopyIsSkipped()
{
    import()->storeDocument("CMD_CHKRESULT", sample());
    QJsonObject again = sample();
    again.insert("sampletype", "changed");
    import()->storeDocument("CMD_CHKRESULT", again);
    QCOMPARE(count("Table_PatientInfo"), 1);
    QCOMPARE(count("Table_PatientTest"), 1);
    QCOMPARE(row("SELECT Sample_Type FROM Table_PatientInfo").value("Sample_Type").toString(),
             QStringLiteral("serum"));
}

// Uses a pseudo terminal as the LIS line and reads at its other end what the import sends. The
// page model holds an unsaved edit throughout, because selecting again on a QSqlTableModel drops
// pending changes: if the send went through that shared model, the typed text would be lost.
void TestCloudResultImport::newSampleLeavesForTheLisOnce()
{
    PtyPair lis;
    QVERIFY(lis.isValid());
    QVERIFY(LISComInterface::instance()->open(lis.slaveName()));
    // The operator is typing into another sample meanwhile: the send must not cost the edit.
    PatientInfoSqlTableModel *page = db()->patientInfoModel();
    QSqlQuery q(QSqlDatabase::database());
    QVERIFY(q.exec("INSERT INTO Table_PatientInfo (Sample_ChkDatetime, Machine_ID, Patient_Name)"
                   " VALUES (1600000000, '654321', 'old')"));
    page->setFilter(QStringLiteral("Machine_ID = '654321'"));
    QCOMPARE(page->rowCount(), 1);
    QVERIFY(page->setData(page->index(0, 0), QStringLiteral("typed"), Qt::EditRole));

    import()->storeDocument("CMD_CHKRESULT", sample());
    const QByteArray sent = lis.read(3000);
    // The message is framed as HL7 over MLLP: a vertical tab in front, a file separator and
    // carriage return at the end.
    QVERIFY(sent.startsWith('\x0b'));
    QVERIFY(sent.endsWith("\x1c\x0d"));
    QVERIFY(sent.contains("ORU^R01"));
    QVERIFY(sent.contains("ALT"));
    QVERIFY(sent.contains("P-1"));
    QCOMPARE(page->data(page->index(0, 0)).toString(), QStringLiteral("typed"));
    // A dirty model shows that the edit is still pending, neither written to the database by the
    // send nor thrown away.
    QVERIFY(page->isDirty());

    // The same document again stores nothing and sends nothing.
    import()->storeDocument("CMD_CHKRESULT", sample());
    QCOMPARE(lis.read(300), QByteArray());
    LISComInterface::instance()->close();
    // The model outlives this case, so the pending edit is discarded and the filter cleared for
    // the cases that follow.
    page->revertAll();
    page->setFilter(QString());
}

// A sample with panel id 50 is passed over silently: no row, no log line, and the filter of the
// shared model stays as it was. That sets it apart from a malformed document, which leaves a log
// line.
void TestCloudResultImport::nonPatientPanelChangesNothing()
{
    QJsonObject doc = sample();
    doc.insert("panelid", 50);
    const QString filter = QStringLiteral("Machine_ID = 'unchanged'");
    db()->patientInfoModel()->setFilter(filter);
    import()->storeDocument("CMD_CHKRESULT", doc);
    QCOMPARE(count("Table_PatientInfo"), 0);
    QCOMPARE(db()->patientInfoModel()->filter(), filter);
    QVERIFY(logLines().isEmpty());
}

// Each row spoils one of the two values that identify a sample, the check time and the machine id.
// An Undefined value stands for a key left out altogether. A value of the wrong JSON type is
// refused rather than converted, even when its digits would do.
void TestCloudResultImport::badDocumentIsSkippedWithALogLine_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("no check time") << "chkdatetime" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("check time as text") << "chkdatetime" << QJsonValue("1700000000");
    QTest::newRow("absurd check time") << "chkdatetime" << QJsonValue(-1);
    QTest::newRow("no machine") << "machineid" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("machine as a number") << "machineid" << QJsonValue(123456);
}

void TestCloudResultImport::badDocumentIsSkippedWithALogLine()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    import()->storeDocument("CMD_CHKRESULT", sample()); // something already stored
    QJsonObject doc = sample();
    // Moves the document away from the sample already stored; otherwise the machine rows could be
    // dropped as copies instead of for their bad value. It has to come before the change below,
    // which in some rows replaces this very key.
    doc.insert("chkdatetime", 1700000999);
    if (value.isUndefined())
        doc.remove(key);
    else
        doc.insert(key, value);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cloud sample not stored"));
    import()->storeDocument("CMD_CHKRESULT", doc);
    QCOMPARE(count("Table_PatientInfo"), 1);
    QCOMPARE(count("Table_PatientTest"), 1);
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    // The log line names the offending key, so the row's key is part of the expected text.
    QVERIFY2(lines.first().contains("ERROR - cloud sample not stored: " + key),
             qPrintable(lines.first()));
}

// Faults outside the identifying values do not cost the sample: the field falls back to 0 or an
// empty text and the rest is stored. Key and value describe the change, column and stored the one
// field to look at afterwards.
void TestCloudResultImport::storedWhereTheDocumentReadsOtherwise_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("warning"); // the log line it must leave; empty: none
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    const QJsonValue gone = QJsonValue(QJsonValue::Undefined);
    // The patient row is kept, as the cable road keeps a record without results.
    QTest::newRow("sample without tests") << "testresults" << gone << "" << "Patient_ID" << "P-1";
    QTest::newRow("test results of another type")
        << "testresults" << QJsonValue(QJsonArray{1}) << "testresults is not an object"
        << "Patient_ID" << "P-1";
    // An error code above 7 is kept as a number, but its remark becomes a single blank.
    QTest::newRow("error code above 7, its remark") << "errcode" << QJsonValue(8) << ""
                                                    << "Patient_Remark" << " ";
    QTest::newRow("error code above 7, the code") << "errcode" << QJsonValue(12) << ""
                                                  << "Panel_Errcode" << "12";
    QTest::newRow("grade as text") << "grade" << QJsonValue("2")
                                   << "grade is not a number, read as 0" << "Errcode_Grade"
                                   << "0";
    QTest::newRow("sample type as number") << "sampletype" << QJsonValue(5)
                                           << "sampletype is not a text" << "Sample_Type" << "";
    // 2.5 is not rounded to 2 or 3; a number that is not whole is read as 0.
    QTest::newRow("fractional panel index") << "panelindex" << QJsonValue(2.5)
                                            << "panelindex is not a whole number"
                                            << "Panel_Index" << "0";
    QTest::newRow("machine of three characters") << "machineid" << QJsonValue("123") << ""
                                                 << "Machine_ID" << "123";
    QTest::newRow("no sample type") << "sampletype" << gone << "" << "Sample_Type" << "";
    QTest::newRow("no patient info") << "patientinfo" << gone << "" << "Patient_ID" << "";
}

void TestCloudResultImport::storedWhereTheDocumentReadsOtherwise()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, warning);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QJsonObject doc = sample();
    if (value.isUndefined())
        doc.remove(key);
    else
        doc.insert(key, value);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^cloud sample .*: " + warning));
    // Called directly rather than through storeDocument, because the return value is checked as
    // well.
    QVERIFY(import()->insertChkResult(doc));
    QCOMPARE(count("Table_PatientInfo"), 1);
    // NULL and an empty text both convert to an empty string, so the null check further down is
    // what tells them apart. It also catches a misspelt column name, which yields an invalid
    // value.
    const QVariant kept = row("SELECT * FROM Table_PatientInfo").value(column);
    QCOMPARE(kept.toString(), stored);
    QVERIFY(!kept.isNull()); // the empty text, not NULL
    // These warnings go to Qt's message output only; the log file gets no line when the sample is
    // stored.
    QVERIFY(logLines().isEmpty());
}

// Patient row and test rows form one transaction. The trigger refuses only the test named BAD, so
// ALT and the patient row, acceptable in themselves, must disappear with it. Sending the same
// sample again then shows that nothing stayed behind to make it look like a copy.
void TestCloudResultImport::sampleIsStoredWholeOrNotAtAll()
{
    // A test row the database refuses takes the whole sample with it.
    QSqlQuery trigger(QSqlDatabase::database());
    QVERIFY2(trigger.exec("CREATE TRIGGER refuse BEFORE INSERT ON Table_PatientTest "
                          "WHEN NEW.Test_Name = 'BAD' BEGIN SELECT RAISE(ABORT, 'no'); END"),
             qPrintable(trigger.lastError().text()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not stored"));
    import()->storeDocument("CMD_CHKRESULT",
                               sample(R"({"ALT": [7, 30, 0, 40, 5, 500, "U/L"],)"
                                      R"( "BAD": [9, 1, 0, 2, 0, 9, "U/L"]})"));
    QCOMPARE(count("Table_PatientInfo"), 0);
    QCOMPARE(count("Table_PatientTest"), 0);
    // The same sample, once the database takes it, is stored complete.
    QVERIFY(trigger.exec("DROP TRIGGER refuse"));
    import()->storeDocument("CMD_CHKRESULT",
                               sample(R"({"ALT": [7, 30, 0, 40, 5, 500, "U/L"],)"
                                      R"( "BAD": [9, 1, 0, 2, 0, 9, "U/L"]})"));
    QCOMPARE(count("Table_PatientInfo"), 1);
    QCOMPARE(count("Table_PatientTest"), 2);
}

// Nothing is stored for an unknown command, nor for the QC command when the document has no lot,
// test name or result.
void TestCloudResultImport::otherCommandsAreIgnored()
{
    import()->storeDocument("CMD_OTHER", sample());
    import()->storeDocument("CMD_QCRESULT", sample()); // a sample is no QC document
    QCOMPARE(count("Table_PatientInfo"), 0);
    QCOMPARE(count("Table_QCResult"), 0);
}

// Target and SD are taken as a pair from the first source that has a usable one: the document,
// then the first earlier run, then the target table, else zeros. With target 2.5 and SD N/A, the
// 2.5 is dropped too and the table gives 108 and 5.4. Both unit systems are stored, with a factor
// of 18 for GLU and two decimals: 2.5 mg/dL is 2.5 / 18 = 0.14 mmol/L, and 5 mmol/L is 90 mg/dL.
void TestCloudResultImport::qcTargets_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("sd");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("earlierRun");
    QTest::addColumn<bool>("targetTable");
    QTest::addColumn<QList<double>>("expected"); // Common, SD Common, SI, SD SI
    QTest::newRow("from the document, conventional")
        << "2.5" << "0.1" << "mg/dL" << false << false << QList<double>{2.5, 0.1, 0.14, 0.01};
    QTest::newRow("from the document, SI") << "5" << "0.5" << "mmol/L" << false << false
                                           << QList<double>{90, 9, 5, 0.5};
    QTest::newRow("from the first earlier run, not the table")
        << "" << "" << "mg/dL" << true << true << QList<double>{100, 5, 5.56, 0.28};
    QTest::newRow("from the target table") << "" << "" << "mg/dL" << false << true
                                           << QList<double>{108, 5.4, 6, 0.3};
    QTest::newRow("none anywhere") << "" << "" << "mg/dL" << false << false
                                   << QList<double>{0, 0, 0, 0};
    // A target or SD text that holds no number counts as none sent.
    QTest::newRow("target no number: the earlier run's")
        << "N/A" << "0.1" << "mg/dL" << true << true << QList<double>{100, 5, 5.56, 0.28};
    QTest::newRow("SD no number: the target table's")
        << "2.5" << "N/A" << "mg/dL" << false << true << QList<double>{108, 5.4, 6, 0.3};
    // The rule of the cable road: no target a control can have is no target sent either.
    QTest::newRow("target -1: the target table's")
        << "-1" << "0.1" << "mg/dL" << false << true << QList<double>{108, 5.4, 6, 0.3};
    QTest::newRow("SD 0, not set: the earlier run's")
        << "2.5" << "0" << "mg/dL" << true << true << QList<double>{100, 5, 5.56, 0.28};
    QTest::newRow("no numbers, none anywhere") << "N/A" << "--" << "mg/dL" << false << false
                                               << QList<double>{0, 0, 0, 0};
}

void TestCloudResultImport::qcTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, sd);
    QFETCH(QString, unit);
    QFETCH(bool, earlierRun);
    QFETCH(bool, targetTable);
    QFETCH(QList<double>, expected);
    QSqlQuery q(QSqlDatabase::database());
    // Rows without a target table depend on this being empty, as the previous row may have filled
    // it.
    QVERIFY(q.exec("DELETE FROM Table_Target_SD"));
    if (targetTable)
        QVERIFY(q.exec("INSERT INTO Table_Target_SD VALUES ('QC1', 'GLU', 6, 0.3)"));
    if (earlierRun) {
        import()->storeDocument("CMD_QCRESULT", qc("100", "5", "mg/dL", 1600000000));
        import()->storeDocument("CMD_QCRESULT", qc("200", "9", "mg/dL", 1600000100));
    }
    import()->storeDocument("CMD_QCRESULT", qc(target, sd, unit));
    // The check time singles out the run under test, as the earlier runs sit in the same table.
    const QVariantMap r =
        row("SELECT * FROM Table_QCResult WHERE Sample_ChkDatetime = 1700000000");
    QCOMPARE(r.value("Target_Common").toDouble(), expected.at(0));
    QCOMPARE(r.value("SD_Common").toDouble(), expected.at(1));
    QCOMPARE(r.value("Target_SI").toDouble(), expected.at(2));
    QCOMPARE(r.value("SD_SI").toDouble(), expected.at(3));
    QCOMPARE(r.value("Machine_ID").toString(), QStringLiteral("123456"));
    QCOMPARE(r.value("Lot").toString(), QStringLiteral("QC1"));
    QCOMPARE(r.value("Test_Result").toDouble(), 90.0);
    QCOMPARE(r.value("Test_Unit").toString(), unit);
    // The blank third hardware version is left out together with its hyphen, so this text has one
    // part fewer than the one for a sample.
    QCOMPARE(r.value("Panel_Info").toString(), QStringLiteral("123456-1.2-1.0-2.0-3-L7-2"));
}

// Both documents describe the same run and differ only in target and SD. The first one stays, so a
// later copy cannot change a stored target.
void TestCloudResultImport::qcDuplicateIsDropped()
{
    import()->storeDocument("CMD_QCRESULT", qc("2.5", "0.1"));
    import()->storeDocument("CMD_QCRESULT", qc("9", "1"));
    QCOMPARE(count("Table_QCResult"), 1);
    QCOMPARE(row("SELECT Target_Common FROM Table_QCResult").value("Target_Common").toDouble(),
             2.5);
}

// A result sent as text is accepted if it holds a number, with a warning. A panel id sent as text
// is not: "3" is stored as 0, not 3.
void TestCloudResultImport::qcStoredWhereTheDocumentReadsOtherwise_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");
    QTest::newRow("result as a text holding a number")
        << "result" << QJsonValue("88.5") << "result is a text, read as its number"
        << "Test_Result" << 88.5;
    QTest::newRow("panel as text") << "panelid" << QJsonValue("3")
                                   << "panelid is not a number, read as 0" << "Panel_ID" << 0.0;
}

void TestCloudResultImport::qcStoredWhereTheDocumentReadsOtherwise()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(QString, warning);
    QFETCH(QString, column);
    QFETCH(double, stored);
    QJsonObject doc = qc("2.5", "0.1");
    doc.insert(key, value);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^cloud QC result of 123456 at "
                                                          "1700000000: " + warning));
    QVERIFY(import()->insertQCResult(doc));
    QCOMPARE(count("Table_QCResult"), 1);
    QCOMPARE(row("SELECT * FROM Table_QCResult").value(column).toDouble(), stored);
    QVERIFY(logLines().isEmpty());
}

// Without its check time a QC result is refused outright: the call returns false, no row appears
// and a single log line gives the reason.
void TestCloudResultImport::qcWithoutACheckTimeIsSkipped()
{
    QJsonObject doc = qc("2.5", "0.1");
    doc.remove("chkdatetime");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cloud QC result not stored"));
    QVERIFY(!import()->insertQCResult(doc));
    QCOMPARE(count("Table_QCResult"), 0);
    QCOMPARE(logLines().size(), 1);
    QVERIFY2(logLines().first().contains("ERROR - cloud QC result not stored: chkdatetime is "
                                         "missing"),
             qPrintable(logLines().first()));
}

// Covers the results that hold no plain number: comparison signs, dashes, a word, a missing or
// null key and another JSON type. The quoted text is repeated in the warning; missing and null
// share one wording.
void TestCloudResultImport::qcResultThatMeasuredNoValueIsNotStored_data()
{
    QTest::addColumn<QJsonValue>("result");
    QTest::addColumn<QString>("warning");
    QTest::newRow("at or above the linearity")
        << QJsonValue(QString::fromUtf8("≥33.3"))
        << QString::fromUtf8("result \"≥33.3\" is no measured value, not stored");
    QTest::newRow("at or below, as sent") << QJsonValue("<=0.1")
                                          << "result \"<=0.1\" is no measured value, not stored";
    QTest::newRow("below the threshold") << QJsonValue("---")
                                         << "result \"---\" is no measured value, not stored";
    QTest::newRow("a word") << QJsonValue("high")
                            << "result \"high\" is no measured value, not stored";
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined)
                             << "result is missing, not stored";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << "result is missing, not stored";
    QTest::newRow("of another type") << QJsonValue(QJsonArray{5})
                                     << "result is not a number, not stored";
}

void TestCloudResultImport::qcResultThatMeasuredNoValueIsNotStored()
{
    QFETCH(QJsonValue, result);
    QFETCH(QString, warning);
    // An earlier run is stored first, so the checks at the end also show that a refusal leaves
    // existing rows alone.
    QVERIFY(import()->insertQCResult(qc("2.5", "0.1", "mg/dL", 1600000000))); // stored before
    QJsonObject doc = qc("2.5", "0.1");
    if (result.isUndefined())
        doc.remove("result");
    else
        doc.insert("result", result);
    // Two warnings are expected, first the reason and then the refusal. The reason is escaped
    // because it can contain characters with a meaning in a pattern, and the anchors on both sides
    // make it match the whole message.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^cloud QC result of 123456 at 1700000000: "
                                            + QRegularExpression::escape(warning) + "$"));
    // The long number is the check time written as date and time: 1700000000 is 22:13:20 on 14
    // November 2023 in UTC and 06:13:20 on the 15th at UTC+8, so the expected text holds for that
    // offset.
    const QString refusal = QStringLiteral(
        "ERROR - cloud QC result of 123456 (lot \"QC1\", test \"GLU\", checked "
        "20231115061320, 1700000000) not stored: its result is no measured value");
    QTest::ignoreMessage(QtWarningMsg, qPrintable(refusal));
    QVERIFY(!import()->insertQCResult(doc));
    QCOMPARE(count("Table_QCResult"), 1);
    QCOMPARE(row("SELECT Sample_ChkDatetime FROM Table_QCResult")
                 .value("Sample_ChkDatetime")
                 .toLongLong(),
             qint64(1600000000));
    QCOMPARE(logLines().size(), 1);
    // Only the end is compared, since the log puts its own text in front of the message.
    QVERIFY2(logLines().first().endsWith(refusal), qPrintable(logLines().first()));
}

void TestCloudResultImport::refusedResultIsAnnouncedUntilTheNextIsStored_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("table");
    QTest::newRow("sample") << "CMD_CHKRESULT" << "Table_PatientInfo";
    QTest::newRow("QC result") << "CMD_QCRESULT" << "Table_QCResult";
}

// Follows one result through refusal, a successful retry and a repeated copy, counting both notice
// signals after each step. The spies are attached before the first import so that they miss
// nothing.
void TestCloudResultImport::refusedResultIsAnnouncedUntilTheNextIsStored()
{
    QFETCH(QString, command);
    QFETCH(QString, table);
    const QJsonObject document = command == "CMD_QCRESULT" ? qc("2.5", "0.1") : sample();
    RecordStoreNotice *notice = RecordStoreNotice::instance();
    QSignalSpy refused(notice, &RecordStoreNotice::resultNotStored);
    QSignalSpy stored(notice, &RecordStoreNotice::resultStored);

    // The disk is full: the database refuses every new row.
    QSqlQuery full(QSqlDatabase::database());
    // Raising an abort with the database's own wording imitates a full disk without filling one.
    // The trigger sits on the table that the row's command writes to.
    QVERIFY2(full.exec(QStringLiteral("CREATE TEMP TRIGGER disk_full BEFORE INSERT ON %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); "
                                      "END")
                           .arg(table)),
             qPrintable(full.lastError().text()));
    // A failed check returns from the function at once; the guard then still removes the trigger,
    // which would otherwise block every later insert on this connection. On the normal path it is
    // already gone by then, hence IF EXISTS.
    const auto room = qScopeGuard([] {
        QSqlQuery(QSqlDatabase::database()).exec("DROP TRIGGER IF EXISTS disk_full");
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("the result of analyzer 123456 was not stored: .*"
                                            "database or disk is full"));
    import()->storeDocument(command, document);
    QCOMPARE(count(table), 0);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().at(0).toString(), QStringLiteral("123456"));
    // The listeners get the operator's words; the engine's are in the log (above).
    QCOMPARE(refused.first().at(1).toString(),
             QString::fromUtf8("数据库没有接受这一操作, 数据保持原样。请再试一次; "
                               "如果仍然失败, 请联系技术支持并提供日志文件。"));
    QCOMPARE(stored.size(), 0);

    // Room again: the result, fetched once more, is stored and the notice ends.
    QVERIFY(full.exec(QStringLiteral("DROP TRIGGER disk_full")));
    import()->storeDocument(command, document);
    QCOMPARE(count(table), 1);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().at(0).toString(), QStringLiteral("123456"));
    // A second copy is no new result: nothing more is announced.
    import()->storeDocument(command, document);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(refused.size(), 1);
}

// Starts a QCoreApplication, so the tests run without a display. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCloudResultImport)
#include "tst_cloudresultimport.moc"
