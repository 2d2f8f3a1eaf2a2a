/*
 * Drives SampleStore on a real database file and checks its operations from three sides: the
 * StoreResult returned, the rows left behind and the change signals sent. One database serves the
 * whole run and init empties its tables before each case and data row, so a case first stores what
 * it needs and sets up its QSignalSpy right before the calls whose signals it counts. A Refusal
 * puts a trigger in the way of one kind of write, which is how the cases see that a refused write
 * leaves the sample or run as it was and is not told to listeners.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/QcTestSqlTableModel.h"
#include "database/SampleStore.h"

#include "LogCapture.h"
#include "TestDatabase.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <cstring>
#include <memory>
#include <type_traits>

namespace {

const qint64 kTime = 1714957200; // 2024-05-06 09:00 in China
const QString kMachine = QStringLiteral("000123");

// A test result with a fixed unit and upper limit. The default mark is a null text, which the
// store writes as NULL; storesTheSampleInTheRoadsWords relies on it.
SampleTest test(int id, const QString &name, double result, const QString &mark = {})
{
    SampleTest t;
    t.Test_ID = id;
    t.Test_Name = name;
    t.Test_Result = result;
    t.Result_Mark = mark;
    t.Test_Unit = QStringLiteral("U/L");
    t.Test_RRULimit = 40;
    return t;
}

// Tests are numbered from 1 and get the results 10, 11 and so on, so each stored row can be told
// from its neighbour. Code 1 with grade 2 is what makes the remark "黄疸 2+".
PatientSample sample(qint64 time = kTime, const QStringList &tests = {"ALT", "AST"})
{
    PatientSample s;
    s.name = QStringLiteral("Li Lei");
    s.age = QStringLiteral("40");
    s.ageUnit = PatientSample::AgeUnit::Months;
    s.sex = PatientSample::Sex::Female;
    s.chkDatetime = time;
    s.machineId = kMachine;
    s.errcode = 1;
    s.grade = 2;
    s.panelId = 7;
    for (int i = 0; i < tests.size(); ++i)
        s.tests.append(test(i + 1, tests.at(i), 10 + i));
    return s;
}

// One result per name, each with the same lot, target and SD. No time is set on the run itself;
// the check time sits on the results, and the key told to listeners carries that time.
QcRun run(const QStringList &tests, qint64 time = kTime)
{
    QcRun r;
    r.machineId = kMachine;
    r.panelId = 3;
    for (const QString &name : tests) {
        QcRun::Result result;
        result.lot = QStringLiteral("QC1");
        result.name = name;
        result.result = 5;
        result.unit = QStringLiteral("mmol/L");
        result.chkDatetime = time;
        result.carriesTarget = true;
        result.target = 5.5;
        result.sd = 0.2;
        r.results.append(result);
    }
    return r;
}

// Gives the first column of the first row, or an invalid QVariant when the query fails or finds
// nothing; count and patientField turn that into 0 and an empty text.
QVariant value(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query;
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    return query.exec() && query.next() ? query.value(0) : QVariant();
}

int count(const QString &table)
{
    return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QString patientField(const QString &column, qint64 time = kTime)
{
    // Column and table names cannot be bound as values in SQL, so they are pasted in; the time is
    // bound. The row is chosen by check time alone, so samples compared through this helper need
    // different times.
    return value(QStringLiteral("SELECT %1 FROM Table_PatientInfo WHERE Sample_ChkDatetime = ?")
                     .arg(column),
                 {time})
        .toString();
}

// One stored QC result as an import leaves it: targets 1 and SD 0.1 in both systems.
bool qcResult(qint64 time, const QString &machine, int panel, const QString &lot,
              const QString &test, double result = 5)
{
    QSqlQuery q;
    q.prepare("INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
              "Test_Name, Test_Result, Test_Unit, Target_Common, SD_Common, Target_SI, SD_SI) "
              "VALUES (?, ?, ?, ?, ?, ?, 'mmol/L', 1, 0.1, 1, 0.1)");
    // Time and panel are bound as doubles, while qcField binds the time as an integer; the two
    // have to meet as equal numbers for a row to be found.
    for (const QVariant &v : QVariantList{machine, lot, double(time), double(panel), test, result})
        q.addBindValue(v);
    return q.exec();
}

QVariant qcField(const QString &column, qint64 time, const QString &machine,
                 const QString &test)
{
    return value(QStringLiteral("SELECT %1 FROM Table_QCResult WHERE Sample_ChkDatetime = ? "
                                "AND Machine_ID = ? AND Test_Name = ?")
                     .arg(column),
                 {time, machine, test});
}

// QCOMPARE and qFuzzyCompare accept nearby doubles, so the bytes are compared to prove that no
// digit was lost on the way through SQL. The validity test keeps an absent row, which would read
// as 0, from passing for a stored 0.
bool same(const QVariant &stored, double expected)
{
    const double value = stored.toDouble();
    return stored.isValid() && std::memcmp(&value, &expected, sizeof value) == 0;
}

// A trigger that makes the engine refuse one kind of write, dropped again at the end.
class Refusal final
{
public:
    // The argument is the trigger's timing, event and table, with a WHEN condition if only some
    // rows are to be refused. The trigger has a fixed name, so two of them cannot exist at once.
    explicit Refusal(const QString &when)
    {
        QSqlQuery q;
        // RAISE(ABORT) undoes only the statement that met the trigger and leaves an open
        // transaction standing, so whatever earlier statements wrote disappears only if the store
        // itself rolls back.
        m_ok = q.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN "
                                     "SELECT RAISE(ABORT, 'refused by the test'); END")
                          .arg(when));
    }
    // Leaving the scope lets the same write through again, which cases use to store the refused
    // data a second time.
    ~Refusal() { QSqlQuery().exec(QStringLiteral("DROP TRIGGER refuse")); }
    // Cases ask this first: a trigger that was not created would let the write pass and look like
    // an error of the store.
    bool isActive() const { return m_ok; }

private:
    bool m_ok = false;
};

// Every row of the tables the store writes, to tell that an operation wrote nothing.
QStringList storedRows()
{
    QStringList rows;
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_QCResult"}) {
        // Rowid order makes two snapshots line up row by row, and the leading table name keeps
        // rows of different tables apart.
        QSqlQuery q(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList values{QLatin1String(table)};
            for (int i = 0; i < q.record().count(); ++i)
                values.append(q.value(i).toString());
            rows.append(values.join(QLatin1Char('|')));
        }
    }
    return rows;
}

QSqlRecord record(const QVariantMap &values)
{
    QSqlRecord record;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Each field takes its type from the value given, so the store gets a typed record that
        // holds just the columns named.
        QSqlField field(it.key(), it.value().type());
        field.setValue(it.value());
        record.append(field);
    }
    return record;
}

// Each operation of the store, on the sample (or QC run) of `key`.
enum class Operation {
    ImportSample,
    ImportQcRun,
    Save,
    Merge,
    Remove,
    MarkUploaded,
    AddTest,
    RemoveUnnamedTest,
    QcTargets,
    QcResult,
    PatientRow,
    TestRow,
    QcRow,
};

// Runs one operation with fixed input, so that the data tables can name it by number and vary only
// the key. The input fits the rows of storeOneOfEach: lot QC1 on panel 15, test 1 as ALT, test 3
// unnamed. On a key that is not stored, the imports and the merge create rows, while a save or a
// correction must refuse.
StoreResult perform(Operation operation, const SampleKey &key)
{
    SampleStore *store = SampleStore::instance();
    // The key's columns and `more`.
    const auto keyed = [&key](QVariantMap more) {
        // `more` is taken by value, so the key's columns can be added to it; insert replaces a
        // value already there.
        more.insert(QStringLiteral("Sample_ChkDatetime"), key.chkDatetime);
        more.insert(QStringLiteral("Machine_ID"), key.machineId);
        return more;
    };
    switch (operation) {
    case Operation::ImportSample:
        return store->store(sample(key.chkDatetime), "SerialCom");
    case Operation::ImportQcRun:
        return store->store(run({"GLU", "TG"}, key.chkDatetime), true);
    case Operation::Save:
        return store->save(key, {{"Patient_Name", "Saved"}});
    case Operation::Merge:
        return store->storeMerged(
            PatientRecord::fromFields(keyed({{"Patient_Name", "Merged"}})),
            {test(0, "ALT", 20)});
    case Operation::Remove:
        return store->remove({key});
    case Operation::MarkUploaded:
        return store->markUploaded(SampleStore::UploadRoad::Wire, key);
    case Operation::AddTest:
        return store->addTest(key, 9);
    case Operation::RemoveUnnamedTest:
        return store->removeUnnamedTest(key, 3);
    // Targets belong to a lot, not to one run, so the key is not used here; what the result
    // reports are the runs in which the lot was found.
    case Operation::QcTargets: {
        SampleStore::QcTestTargets glu{QStringLiteral("GLU"), {}};
        glu.targets.targetSi = glu.targets.targetCommon = 7;
        return store->storeQcTargets({15}, QStringLiteral("QC1"), {glu});
    }
    case Operation::QcResult:
        return store->storeQcResult(key, QStringLiteral("GLU"), 9);
    case Operation::PatientRow:
        // The first record holds the new values, the second the columns that find the row, and the
        // last argument is the sample that the result names.
        return store->writePatientRow(QSqlDriver::UpdateStatement,
                                      record({{"Patient_Name", "Typed"}}), record(keyed({})), key);
    case Operation::TestRow:
        return store->writeTestRow(QSqlDriver::UpdateStatement, record({{"Test_Result", 77.0}}),
                                   record({{"Patient_UID", key.patientUid()}, {"Test_ID", 1}}),
                                   key);
    case Operation::QcRow:
        return store->writeQcRow(QSqlDriver::UpdateStatement, record({{"Test_Result", 4.5}}),
                                 record(keyed({{"Test_Name", "GLU"}})), key);
    }
    // Reached only with a number that is no Operation; the outcome Ignored matches none that the
    // data rows expect.
    return StoreResult::unchanged(ImportOutcome::Ignored);
}

// One stored test row of a sample as a road or the operator left it.
bool storedTest(const SampleKey &key, int id, const QString &name, const QVariant &low,
                const QVariant &high, const QVariant &unit)
{
    // The limits and unit are variants, so a caller can leave a column NULL by passing an invalid
    // one; the result is 5 throughout.
    QSqlQuery q;
    q.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
              "Test_RRLLimit, Test_RRULimit, Test_Unit) VALUES (?, ?, ?, 5, ?, ?, ?)");
    for (const QVariant &v : QVariantList{key.patientUid(), id, name, low, high, unit})
        q.addBindValue(v);
    return q.exec();
}

// A test row as "name low high unit" in the engine's own text, NULL for a value not stored.
QString testRow(const SampleKey &key, int id)
{
    // In SQL, joining NULL to a text gives NULL, so one unset column would swallow the whole line
    // without coalesce. The text is the engine's own, so a limit given as 4 reads back as "4.0".
    // No row gives an empty text.
    return value("SELECT coalesce(Test_Name, 'NULL') || ' ' || coalesce(Test_RRLLimit, 'NULL') "
                 "|| ' ' || coalesce(Test_RRULimit, 'NULL') || ' ' || coalesce(Test_Unit, 'NULL') "
                 "FROM Table_PatientTest WHERE Patient_UID = ? AND Test_ID = ?",
                 {key.patientUid(), id})
        .toString();
}

// SQLite counts here the rows changed on this connection since it was opened, so only the
// difference between two readings says something. Unlike a comparison of the rows, it also notices
// a write that puts back the same values.
int writes()
{
    return value(QStringLiteral("SELECT total_changes()")).toInt();
}

} // namespace

// The one writer of samples and QC runs, on a real database file: what each operation
// writes, that it writes all or nothing, and what it tells its listeners.
class tst_SampleStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void storesTheSampleInTheRoadsWords_data();
    void storesTheSampleInTheRoadsWords();
    void testsReadBackAsStored();
    void everyTestStoredInItsOrder_data();
    void everyTestStoredInItsOrder();
    void secondCopyChangesNothing();
    void refusedPatientRowIsNoDuplicate_data();
    void refusedPatientRowIsNoDuplicate();
    void storesAgainOnceTheConnectionIsReopened();
    void sampleIsStoredWholeOrNotAtAll();
    void qcRunStoresNewResultsOnly();
    void qcRunIsStoredWholeOrNotAtAll();
    void saveChangesThatSampleOnly();
    void saveThatFindsNoSampleChangesNothing();
    void mergedSampleIsStoredWholeOrNotAtAll();
    void patientRowReadsBackAsTheDriverBindsIt_data();
    void patientRowReadsBackAsTheDriverBindsIt();
    void removeTakesTheTestsOrNothing();
    void markUploadedNeedsTheSample();
    void modelRowWritesGoThroughTheStore();
    void qcTargetsReachEveryRunOfTheLot();
    void qcTargetsAreStoredWholeOrNotAtAll();
    void qcResultCorrectionWritesThatResultOnly_data();
    void qcResultCorrectionWritesThatResultOnly();
    void qcResultCorrectionNeedsItsRow();
    void qcModelRowWritesGoThroughTheStore();
    void eachRefusalCarriesItsReason_data();
    void eachRefusalCarriesItsReason();
    void refusalIsToldByItsKind_data();
    void refusalIsToldByItsKind();
    void eachSuccessCarriesWhatCallersUse_data();
    void eachSuccessCarriesWhatCallersUse();
    void testsTakeTheirItemOnceWhereTheyDiffer_data();
    void testsTakeTheirItemOnceWhereTheyDiffer();
    void analyzerTestKeepsWhatItReported_data();
    void analyzerTestKeepsWhatItReported();
    void alignmentIsStoredWholeOrNotAtAll();

private:
    // One sample (ALT, AST and an unnamed test 3) and a QC run (GLU, TG) at kTime.
    void storeOneOfEach();

    std::unique_ptr<TestDatabase> m_db;
    SampleStore *store() { return SampleStore::instance(); }
};

void tst_SampleStore::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, which needs the two types registered before
    // the first spy is made.
    qRegisterMetaType<SampleStore::Change>();
    qRegisterMetaType<QVector<SampleKey>>();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(m_db->db()->isOpen());
}

// Runs before each case and before each row of a data-driven one. Table_Item is emptied too,
// because an item left over would change what alignTestsWithItems does to the tests of a later
// case.
void tst_SampleStore::init()
{
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_QCResult",
                              "Table_Item"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
}

void tst_SampleStore::cleanupTestCase()
{
    m_db.reset();
}

void tst_SampleStore::storesTheSampleInTheRoadsWords_data()
{
    QTest::addColumn<QString>("context");
    // Enum values travel as int, which QTest can hold without a registered type.
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("sexText");
    QTest::addColumn<QString>("storedSex");
    // No translation is installed: the words are the source words of each context.
    QTest::newRow("cable, female") << "SerialCom" << int(PatientSample::Sex::Female) << ""
                                   << QString::fromUtf8("女");
    // AsWritten passes the text through: "x" goes in and comes out as it is.
    QTest::newRow("cloud, a word of its own")
        << "AccessInterface" << int(PatientSample::Sex::AsWritten) << "x" << "x";
}

void tst_SampleStore::storesTheSampleInTheRoadsWords()
{
    QFETCH(QString, context);
    QFETCH(int, sex);
    QFETCH(QString, sexText);
    QFETCH(QString, storedSex);
    PatientSample s = sample();
    s.sex = PatientSample::Sex(sex);
    s.sexText = sexText;
    // Only the second test gets a mark and a linearity range; the first keeps none, so the same
    // sample shows both how they are stored and that their absence is NULL.
    s.tests[1].Result_Mark = QString::fromUtf8("≥500");
    s.tests[1].hasLinearity = true;
    s.tests[1].Test_LRULimit = 500;
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    // The byte array must outlive the call, since constData() only points into it.
    const QByteArray words = context.toLatin1();
    QCOMPARE(store()->store(s, words.constData()).outcome(), ImportOutcome::Stored);

    QCOMPARE(patientField("Patient_Sex"), storedSex);
    QCOMPARE(patientField("Age_Unit"), QString::fromUtf8("月"));
    QCOMPARE(patientField("Patient_Remark"), QString::fromUtf8("黄疸 2+"));
    QCOMPARE(patientField("Upload_Wire"), QStringLiteral("0"));
    QCOMPARE(patientField("Patient_BedID"), QString());
    // patientField gives an empty text for NULL as well, so the difference has to be asked of the
    // variant.
    QVERIFY(!value("SELECT Patient_BedID FROM Table_PatientInfo").isNull());
    const QString uid = s.key().patientUid();
    QCOMPARE(value("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?", {uid}), 2);
    // An unmarked result and a test without a linearity range leave their columns empty.
    QSqlQuery q;
    QVERIFY(q.exec("SELECT Result_Mark, Test_LRULimit FROM Table_PatientTest ORDER BY Test_ID"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).isNull() && q.value(1).isNull());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString::fromUtf8("≥500"));
    QCOMPARE(q.value(1).toDouble(), 500.0);

    // One signal for the whole sample, not one per row written.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Added);
    QCOMPARE(changed.at(0).at(1).value<QVector<SampleKey>>(), QVector<SampleKey>{s.key()});
}

void tst_SampleStore::testsReadBackAsStored()
{
    PatientSample s = sample();
    s.tests[0].Test_RRLLimit = 5;
    SampleTest &marked = s.tests[1];
    marked.Result_Mark = QString::fromUtf8("≥500");
    marked.hasLinearity = true;
    marked.Test_LRLLimit = 1.5;
    marked.Test_LRULimit = 500;
    QCOMPARE(store()->store(s, "SerialCom").outcome(), ImportOutcome::Stored);

    QSqlQuery q;
    // The rows are walked in step with s.tests, which works because the ids rise from 1 in that
    // order.
    q.prepare("SELECT * FROM Table_PatientTest WHERE Patient_UID = ? ORDER BY Test_ID");
    q.addBindValue(s.key().patientUid());
    QVERIFY(q.exec());
    for (const SampleTest &stored : qAsConst(s.tests)) {
        QVERIFY(q.next());
        const SampleTest back = SampleTest::fromRow(q.record());
        QCOMPARE(back.Test_ID, stored.Test_ID);
        QCOMPARE(back.Test_Name, stored.Test_Name);
        QCOMPARE(back.Test_Result, stored.Test_Result);
        QCOMPARE(back.Test_RRLLimit, stored.Test_RRLLimit);
        QCOMPARE(back.Test_RRULimit, stored.Test_RRULimit);
        QCOMPARE(back.Test_Unit, stored.Test_Unit);
        QCOMPARE(back.Result_Mark, stored.Result_Mark);
        QCOMPARE(back.hasLinearity, stored.hasLinearity);
        QCOMPARE(back.Test_LRLLimit, stored.Test_LRLLimit);
        QCOMPARE(back.Test_LRULimit, stored.Test_LRULimit);
    }
    // A leftover row would mean a test stored twice.
    QVERIFY(!q.next());

    // A query that chose its columns: the others keep their defaults.
    QVERIFY(q.exec("SELECT Test_Name, Result_Mark FROM Table_PatientTest WHERE Test_ID = 2"));
    QVERIFY(q.next());
    // The record holds two columns, so fromRow has to take what is there and leave the rest of the
    // value at its defaults; the id is 0 although the row found has id 2.
    const SampleTest chosen = SampleTest::fromRow(q.record());
    QCOMPARE(chosen.Test_Name, marked.Test_Name);
    QCOMPARE(chosen.Result_Mark, marked.Result_Mark);
    QCOMPARE(chosen.Test_ID, 0);
    QCOMPARE(chosen.Test_Unit, QString());
    QVERIFY(!chosen.hasLinearity);
    QCOMPARE(chosen.Test_LRULimit, 0.0);
}

void tst_SampleStore::everyTestStoredInItsOrder_data()
{
    // A sample's tests go in by statements of up to 40 rows.
    QTest::addColumn<int>("tests");
    // With 40 rows to a statement, 41 tests make 40 + 1 and 90 make 40 + 40 + 10, so full and
    // short statements are both met.
    QTest::newRow("one test") << 1;
    QTest::newRow("twenty") << 20;
    QTest::newRow("forty, one statement") << 40;
    QTest::newRow("forty-one, a second statement") << 41;
    QTest::newRow("ninety, three statements") << 90;
}

void tst_SampleStore::everyTestStoredInItsOrder()
{
    QFETCH(int, tests);
    QStringList names;
    for (int i = 0; i < tests; ++i)
        names << QStringLiteral("T%1").arg(i + 1);
    PatientSample s = sample(kTime, names);
    // Marking the last test alone makes a value bound one row off visible; with 41 tests it is the
    // only row of the second statement.
    s.tests.last().Result_Mark = QStringLiteral("H");
    const StoreResult result = store()->store(s, "SerialCom");
    QCOMPARE(result.outcome(), ImportOutcome::Stored);
    // The patient row counts too: 90 tests give 91.
    QCOMPARE(result.rows(), 1 + tests);
    // Read by the sample alone, in the order they went in: the record's.
    QSqlQuery q;
    q.prepare("SELECT Test_ID, Test_Name, Test_Result, Result_Mark FROM Table_PatientTest "
              "WHERE Patient_UID = ? ORDER BY rowid");
    q.addBindValue(s.key().patientUid());
    QVERIFY(q.exec());
    for (const SampleTest &stored : qAsConst(s.tests)) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), stored.Test_ID);
        QCOMPARE(q.value(1).toString(), stored.Test_Name);
        QCOMPARE(q.value(2).toDouble(), stored.Test_Result);
        // An unmarked test is expected back as a null text variant, the form a NULL column takes.
        QCOMPARE(q.value(3), stored.Result_Mark.isEmpty() ? QVariant(QVariant::String)
                                                          : QVariant(stored.Result_Mark));
    }
    QVERIFY(!q.next());
}

void tst_SampleStore::secondCopyChangesNothing()
{
    QCOMPARE(store()->store(sample(), "SerialCom").outcome(), ImportOutcome::Stored);
    // A copy with another name and a third test: overwriting would show in the name, adding in the
    // count of tests.
    PatientSample again = sample(kTime, {"ALT", "AST", "CK"});
    again.name = QStringLiteral("Other");
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    LogCapture log;
    QCOMPARE(store()->store(again, "SerialCom").outcome(), ImportOutcome::Duplicate);
    QCOMPARE(patientField("Patient_Name"), QStringLiteral("Li Lei"));
    QCOMPARE(count("Table_PatientTest"), 2);
    QCOMPARE(changed.size(), 0);
    // An analyzer sending its results again is no refusal worth a warning.
    QCOMPARE(log.warnings(), QStringList());
}

void tst_SampleStore::refusedPatientRowIsNoDuplicate_data()
{
    QTest::addColumn<bool>("storedBefore");
    QTest::newRow("a new sample") << false;
    QTest::newRow("beside a stored sample") << true;
}

void tst_SampleStore::refusedPatientRowIsNoDuplicate()
{
    // The key is looked up only once the patient row is refused: a refusal for any other
    // reason is the database's, told as such, and never a sample "stored before".
    QFETCH(bool, storedBefore);
    if (storedBefore)
        QCOMPARE(store()->store(sample(kTime - 60), "SerialCom").outcome(), ImportOutcome::Stored);
    const QStringList before = storedRows();
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    // Outcome and reason are carried out of the block, so that the comparisons and the second
    // attempt below come after the trigger is dropped.
    ImportOutcome outcome = ImportOutcome::Stored;
    QString reason;
    {
        Refusal refusal("BEFORE INSERT ON Table_PatientInfo");
        QVERIFY(refusal.isActive());
        // ignoreMessage is an expectation as well: the case fails if no warning matching the
        // pattern arrives. It covers one message, so it stands right before the call that logs it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
        const StoreResult result = store()->store(sample(), "SerialCom");
        outcome = result.outcome();
        reason = result.reason();
    }
    QCOMPARE(outcome, ImportOutcome::Failed);
    // QSqlError::text() puts the engine's words first and the driver's after a blank, which is why
    // both appear in the reason.
    QCOMPARE(reason, QStringLiteral("refused by the test Unable to fetch row"));
    QCOMPARE(storedRows(), before);
    QCOMPARE(changed.size(), 0);
    // Nothing is left half-done: the sample is stored when it comes again.
    QCOMPARE(store()->store(sample(), "SerialCom").outcome(), ImportOutcome::Stored);
}

void tst_SampleStore::storesAgainOnceTheConnectionIsReopened()
{
    // The store keeps its statements compiled between samples; closing the connection lets
    // them go, and the next sample must not meet a statement the engine no longer holds.
    QCOMPARE(store()->store(sample(), "SerialCom").outcome(), ImportOutcome::Stored);
    QSqlDatabase db = QSqlDatabase::database();
    db.close();
    QVERIFY(db.open());
    // This sample has three tests where the one before had two, so the rows at the end must number
    // 2 + 3 = 5.
    const StoreResult again = store()->store(sample(kTime + 60, {"ALT", "AST", "CK"}),
                                             "SerialCom");
    QVERIFY2(again.isStored(), qPrintable(again.reason()));
    QCOMPARE(count("Table_PatientInfo"), 2);
    QCOMPARE(count("Table_PatientTest"), 5);
    // The sample stored before the connection was closed is still recognised, so the key lookup
    // works on the reopened connection too.
    QCOMPARE(store()->store(sample(), "SerialCom").outcome(), ImportOutcome::Duplicate);
    // The later cases get the connection as the program sets it up.
    QVERIFY(m_db->restart()->isOpen());
}

void tst_SampleStore::sampleIsStoredWholeOrNotAtAll()
{
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    {
        // Only BOOM is refused, so the patient row, ALT and AST would stand on their own if the
        // store kept what the engine had accepted; the empty tables below show that it does not.
        Refusal refusal("BEFORE INSERT ON Table_PatientTest WHEN NEW.Test_Name = 'BOOM'");
        QVERIFY(refusal.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
        QCOMPARE(store()->store(sample(kTime, {"ALT", "AST", "BOOM"}), "SerialCom").outcome(),
                 ImportOutcome::Failed);
    }
    QCOMPARE(count("Table_PatientInfo"), 0);
    QCOMPARE(count("Table_PatientTest"), 0);
    QCOMPARE(changed.size(), 0);
    // Nothing half-stored blocks the sample when it comes again.
    QCOMPARE(store()->store(sample(kTime, {"ALT", "AST", "BOOM"}), "SerialCom").outcome(),
             ImportOutcome::Stored);
    QCOMPARE(count("Table_PatientTest"), 3);
}

void tst_SampleStore::qcRunStoresNewResultsOnly()
{
    QSignalSpy added(store(), &SampleStore::qcResultsAdded);
    QCOMPARE(store()->store(run({"GLU", "TG"}), true).outcome(), ImportOutcome::Stored);
    QCOMPARE(count("Table_QCResult"), 2);
    QCOMPARE(value("SELECT Target_SI FROM Table_QCResult WHERE Test_Name = 'GLU'").toDouble(),
             5.5);
    // One signal for the run, naming its key once although two results came in.
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.at(0).at(0).value<QVector<SampleKey>>(),
             (QVector<SampleKey>{{kTime, kMachine}}));
    // The same run again adds nothing; a run with one new test adds that one.
    QCOMPARE(store()->store(run({"GLU", "TG"}), true).outcome(), ImportOutcome::Duplicate);
    // GLU is stored for this run already, ALB is not: 2 + 1 = 3 rows, and the run counts as stored
    // because something new went in.
    QCOMPARE(store()->store(run({"GLU", "ALB"}), false).outcome(), ImportOutcome::Stored);
    QCOMPARE(count("Table_QCResult"), 3);
    QCOMPARE(added.size(), 2);
    // A run without results is neither stored nor a duplicate.
    QCOMPARE(store()->store(QcRun(), true).outcome(), ImportOutcome::Ignored);
}

void tst_SampleStore::qcRunIsStoredWholeOrNotAtAll()
{
    // Only TG is refused, so a GLU row left in the table would show a run stored in part. The
    // trigger stays until the end of the case.
    Refusal refusal("BEFORE INSERT ON Table_QCResult WHEN NEW.Test_Name = 'TG'");
    QVERIFY(refusal.isActive());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QCOMPARE(store()->store(run({"GLU", "TG"}), true).outcome(), ImportOutcome::Failed);
    QCOMPARE(count("Table_QCResult"), 0);
}

void tst_SampleStore::saveChangesThatSampleOnly()
{
    QCOMPARE(store()->store(sample(), "SerialCom").outcome(), ImportOutcome::Stored);
    QCOMPARE(store()->store(sample(kTime + 60), "SerialCom").outcome(), ImportOutcome::Stored);
    // Both samples lose their unit system behind the store's back, so that the save can be seen to
    // fill it in for one and leave the other.
    QVERIFY(QSqlQuery().exec("UPDATE Table_PatientInfo SET Unit_Type = ''"));
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    // The quote in the name shows that it reaches the column as a value and does not end a text in
    // the statement.
    const StoreResult saved =
        store()->save({kTime, kMachine}, {{"Patient_Name", "O'Neil"}, {"Upload_Wire", "1"}});
    QVERIFY2(saved.isStored(), qPrintable(saved.reason()));
    QCOMPARE(patientField("Patient_Name"), QStringLiteral("O'Neil"));
    QCOMPARE(patientField("Upload_Wire"), QStringLiteral("1"));
    // A saved sample has a unit system; the other sample is untouched.
    QCOMPARE(patientField("Unit_Type"), QStringLiteral("SI"));
    QCOMPARE(patientField("Patient_Name", kTime + 60), QStringLiteral("Li Lei"));
    QCOMPARE(patientField("Unit_Type", kTime + 60), QString());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Edited);

    // Only columns the table has reach SQL.
    QVERIFY(!store()->save({kTime, kMachine}, {{"Patient_Name = 'x', Patient_ID", "1"}})
                 .isStored());
    QCOMPARE(patientField("Patient_Name"), QStringLiteral("O'Neil"));
}

void tst_SampleStore::saveThatFindsNoSampleChangesNothing()
{
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    // The tables are empty here, so the save finds 0 rows where it needs exactly 1 and has to roll
    // back; the text names both numbers.
    const StoreResult saved = store()->save({kTime, kMachine}, {{"Patient_Name", "x"}});
    QVERIFY(!saved.isStored());
    QCOMPARE(saved.reason(), QString::fromUtf8("数据库中有 0 条该样本的记录, 应为 1 条, 未保存"));
    QCOMPARE(changed.size(), 0);
}

void tst_SampleStore::mergedSampleIsStoredWholeOrNotAtAll()
{
    const PatientRecord fields = PatientRecord::fromFields(
        {{"Sample_ChkDatetime", kTime + 1}, {"Machine_ID", kMachine},
         {"Patient_Name", "Merged"}, {"Unit_Type", "SI"}});
    // The second test is the one the trigger refuses, so the patient row and ALT must be taken
    // back with it.
    const QVector<SampleTest> tests = {test(0, "ALT", 20), test(1, "BOOM", 1)};
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    QString error;
    {
        Refusal refusal("BEFORE INSERT ON Table_PatientTest WHEN NEW.Test_Name = 'BOOM'");
        QVERIFY(refusal.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
        const StoreResult merged = store()->storeMerged(fields, tests);
        QVERIFY(!merged.isStored());
        error = merged.reason();
    }
    QCOMPARE(error, QStringLiteral("refused by the test Unable to fetch row"));
    QCOMPARE(count("Table_PatientInfo"), 0);
    QCOMPARE(count("Table_PatientTest"), 0);
    QCOMPARE(changed.size(), 0);

    // The same record and tests as before: only a full rollback leaves the key free for them.
    const StoreResult merged = store()->storeMerged(fields, tests);
    QVERIFY2(merged.isStored(), qPrintable(merged.reason()));
    QCOMPARE(patientField("Patient_Name", kTime + 1), QStringLiteral("Merged"));
    QCOMPARE(count("Table_PatientTest"), 2);
    QCOMPARE(changed.size(), 1);
    // A sample already stored under the key refuses the merge whole.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
    QVERIFY(!store()->storeMerged(fields, tests).isStored());
    QCOMPARE(count("Table_PatientTest"), 2);
}

void tst_SampleStore::patientRowReadsBackAsTheDriverBindsIt_data()
{
    QTest::addColumn<bool>("nulls");
    QTest::newRow("a value of its own in every column") << false;
    QTest::newRow("texts null or empty") << true;
}

void tst_SampleStore::patientRowReadsBackAsTheDriverBindsIt()
{
    // The store binds the row through the engine; the same record bound value by value
    // through Qt must read back the same in every column, kind included.
    QFETCH(bool, nulls);
    PatientRecord r;
    int n = 0;
    // Without nulls, each column gets a value that occurs nowhere else, so two swapped columns
    // would show. The members are texts or numbers, and if constexpr keeps the branch of the other
    // type from being compiled. Column 3 gets the text "李3 " and its name, or 3000 if it is a
    // number; with nulls, odd text columns are null and even ones empty.
    PatientRecord::forEachColumn(r, [&](QLatin1String column, auto &member) {
        ++n;
        if constexpr (std::is_same_v<std::decay_t<decltype(member)>, QString>)
            member = !nulls ? QString::fromUtf8("李%1 ").arg(n) + column
                            : n % 2 ? QString() : QLatin1String("");
        else
            member = 1000 * n;
    });
    // The loop has filled the key columns as well, so they are set afterwards; read() finds the
    // row by its machine.
    r.chkDatetime = kTime;
    r.machineId = kMachine;
    QVERIFY2(store()->storeMerged(r, {}).isStored(), "not stored");

    // The table allows one row per machine and check time, so the second row needs another
    // machine.
    PatientRecord copy = r;
    copy.machineId = QStringLiteral("copy");
    const QVariantMap fields = copy.fields();
    QSqlQuery bound;
    // One "?" and then size - 1 times ", ?" gives a placeholder for each column. The map is walked
    // in key order both for the names and for the values, so they pair up.
    QVERIFY(bound.prepare(QStringLiteral("INSERT INTO Table_PatientInfo (%1) VALUES (?%2)")
                              .arg(fields.keys().join(QLatin1String(", ")),
                                   QStringLiteral(", ?").repeated(fields.size() - 1))));
    for (const QVariant &v : fields)
        bound.addBindValue(v);
    QVERIFY2(bound.exec(), qPrintable(bound.lastError().text()));

    // typeof tells the storage class and quote the value as a literal, so NULL gives "null:NULL"
    // and an empty text "text:''", which toString alone would make equal.
    const auto read = [](const QString &column, const QString &machine) {
        return value(QStringLiteral("SELECT typeof(%1) || ':' || quote(%1) FROM "
                                    "Table_PatientInfo WHERE Machine_ID = ?").arg(column),
                     {machine}).toString();
    };
    QSet<QString> kinds;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key() == PatientInfoTable::Machine_ID)
            continue;
        const QString stored = read(it.key(), kMachine);
        QCOMPARE(stored, read(it.key(), QStringLiteral("copy")));
        kinds.insert(stored.section(QLatin1Char(':'), 0, 0));
    }
    // Guards the comparison itself: it would also pass if both rows held nothing but NULL, so the
    // kinds expected must have turned up.
    const QSet<QString> expected = nulls ? QSet<QString>{"integer", "text", "null"}
                                         : QSet<QString>{"integer", "text"};
    QCOMPARE(kinds, expected);
}

void tst_SampleStore::removeTakesTheTestsOrNothing()
{
    QCOMPARE(store()->store(sample(kTime), "SerialCom").outcome(), ImportOutcome::Stored);
    QCOMPARE(store()->store(sample(kTime + 60), "SerialCom").outcome(), ImportOutcome::Stored);
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    QString failure;
    {
        // The tests of the first sample cannot be removed: it must stay whole.
        Refusal refusal(QStringLiteral("BEFORE DELETE ON Table_PatientTest WHEN OLD.Patient_UID "
                                       "= '%1'").arg(SampleKey::patientUid(kTime, kMachine)));
        QVERIFY(refusal.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
        // Two samples in one call, the refused one first: each is removed on its own, so the
        // failure of the first neither stops the second nor is hidden by it.
        const StoreResult removed = store()->remove({{kTime, kMachine}, {kTime + 60, kMachine}});
        // keys() lists what is gone, reason() tells why the rest is not.
        QCOMPARE(removed.keys(), (QVector<SampleKey>{{kTime + 60, kMachine}}));
        failure = removed.reason();
    }
    QVERIFY2(failure.startsWith("refused by the test"), qPrintable(failure));
    QCOMPARE(count("Table_PatientInfo"), 1);
    QCOMPARE(patientField("Machine_ID"), kMachine);
    QCOMPARE(count("Table_PatientTest"), 2);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Removed);
    QCOMPARE(changed.at(0).at(1).value<QVector<SampleKey>>(),
             (QVector<SampleKey>{{kTime + 60, kMachine}}));

    // A sample already gone counts as removed, and its tests go with it.
    QVERIFY(QSqlQuery().exec("DELETE FROM Table_PatientInfo"));
    // The patient row is gone but its two test rows are still there; removing the key succeeds and
    // clears them.
    QCOMPARE(store()->remove({{kTime, kMachine}}).keys().size(), 1);
    QCOMPARE(count("Table_PatientTest"), 0);
}

void tst_SampleStore::markUploadedNeedsTheSample()
{
    QCOMPARE(store()->store(sample(), "SerialCom").outcome(), ImportOutcome::Stored);
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    // The right time with another machine is another sample, so nothing is marked and, as the
    // signal count below shows, nobody is told.
    QVERIFY(!store()->markUploaded(SampleStore::UploadRoad::Wire, {kTime, "999999"}).isStored());
    QVERIFY(store()->markUploaded(SampleStore::UploadRoad::Wireless, {kTime, kMachine})
                .isStored());
    // Each road has its own column: the mark "2" goes into Upload_Wireless, and Upload_Wire keeps
    // the "0" of the import.
    QCOMPARE(patientField("Upload_Wireless"), QStringLiteral("2"));
    QCOMPARE(patientField("Upload_Wire"), QStringLiteral("0"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Edited);
}

void tst_SampleStore::modelRowWritesGoThroughTheStore()
{
    QCOMPARE(store()->store(sample(), "SerialCom").outcome(), ImportOutcome::Stored);
    // These models belong to the shared database object, so filters and edits of one case would
    // reach the next. The filters are cleared before select, and the guard further down reverts
    // edits left unsaved, also when a check ends the case early.
    PatientInfoSqlTableModel *patients = m_db->db()->patientInfoModel();
    PatientTestSqlTableModel *tests = m_db->db()->patientTestModel();
    patients->setFilter(QString());
    patients->select();
    tests->setFilter(QString());
    tests->select();
    const auto unfilter = qScopeGuard([&] {
        patients->revertAll();
        tests->revertAll();
    });
    QSignalSpy changed(store(), &SampleStore::samplesChanged);

    // Column 0 is Patient_Name. The patient model keeps the edit until submitAll, while the test
    // model writes a cell as soon as it is set; both have to end in the store, which the two
    // signals prove.
    QVERIFY(patients->setData(patients->index(0, 0), QStringLiteral("Typed")));
    QVERIFY(patients->submitAll());
    QCOMPARE(patientField("Patient_Name"), QStringLiteral("Typed"));
    QVERIFY(tests->setData(tests->index(0, 3), 77.0)); // written at once
    QCOMPARE(value("SELECT Test_Result FROM Table_PatientTest WHERE Test_ID = 1").toDouble(),
             77.0);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Edited);
    QCOMPARE(changed.at(1).at(0).value<SampleStore::Change>(),
             SampleStore::Change::TestsEdited);
    const QVector<SampleKey> sample{{kTime, kMachine}};
    for (const QList<QVariant> &notice : changed)
        QCOMPARE(notice.at(1).value<QVector<SampleKey>>(), sample);

    // A change the engine refuses leaves the row as it was and says nothing.
    Refusal refusal("BEFORE UPDATE ON Table_PatientInfo");
    QVERIFY(refusal.isActive());
    // setData only changes the model's copy and succeeds; the refusal comes with submitAll, which
    // must hand the engine's words on through lastError().
    QVERIFY(patients->setData(patients->index(0, 0), QStringLiteral("Refused")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("row not written"));
    QVERIFY(!patients->submitAll());
    QVERIFY(patients->lastError().text().contains("refused by the test"));
    QCOMPARE(patientField("Patient_Name"), QStringLiteral("Typed"));
    QCOMPARE(changed.size(), 2);
}

void tst_SampleStore::qcTargetsReachEveryRunOfTheLot()
{
    // Two panel kinds of one name on two devices, another panel kind, another lot.
    QVERIFY(qcResult(kTime, "000001", 15, "QC1", "GLU"));
    QVERIFY(qcResult(kTime, "000001", 15, "QC1", "TG"));
    QVERIFY(qcResult(kTime + 60, "000002", 30, "QC1", "GLU"));
    QVERIFY(qcResult(kTime + 120, "000001", 7, "QC1", "GLU"));
    QVERIFY(qcResult(kTime + 180, "000001", 15, "QC2", "GLU"));
    QSignalSpy changed(store(), &SampleStore::qcResultsChanged);
    // Values no decimal text reads back: stored as given, bit for bit.
    const double target = 5.55 + 1e-12;
    const double sd = 0.1 + 0.2;
    SampleStore::QcTestTargets glu{QStringLiteral("GLU"), {}};
    // The four numbers differ from each other, so a target written into the wrong column cannot go
    // unseen.
    glu.targets.targetCommon = target * 18;
    glu.targets.sdCommon = sd * 18;
    glu.targets.targetSi = target;
    glu.targets.sdSi = sd;
    const StoreResult written = store()->storeQcTargets({15, 30}, "QC1", {glu});
    QVERIFY2(written.isStored(), qPrintable(written.reason()));
    // Five rows are stored, and only the GLU rows of QC1 on panels 15 and 30 match.
    QCOMPARE(written.rows(), 2);
    for (const SampleKey &run : {SampleKey{kTime, "000001"}, SampleKey{kTime + 60, "000002"}}) {
        QVERIFY(same(qcField("Target_SI", run.chkDatetime, run.machineId, "GLU"), target));
        QVERIFY(same(qcField("SD_SI", run.chkDatetime, run.machineId, "GLU"), sd));
        QVERIFY(same(qcField("Target_Common", run.chkDatetime, run.machineId, "GLU"),
                     target * 18));
        QVERIFY(same(qcField("SD_Common", run.chkDatetime, run.machineId, "GLU"), sd * 18));
    }
    // Another test of the run, another panel kind and another lot keep theirs.
    QVERIFY(same(qcField("SD_SI", kTime, "000001", "TG"), 0.1));
    QVERIFY(same(qcField("SD_SI", kTime + 120, "000001", "GLU"), 0.1));
    QVERIFY(same(qcField("SD_SI", kTime + 180, "000001", "GLU"), 0.1));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Edited);
    QCOMPARE(changed.at(0).at(1).value<QVector<SampleKey>>(),
             (QVector<SampleKey>{{kTime, "000001"}, {kTime + 60, "000002"}}));

    // A lot without stored runs writes nothing and says nothing.
    const StoreResult none = store()->storeQcTargets({15}, "QC9", {glu});
    // Zero rows count as stored here, while storeQcResult treats zero rows as a refusal.
    QVERIFY(none.isStored());
    QCOMPARE(none.rows(), 0);
    QCOMPARE(changed.size(), 1);
}

void tst_SampleStore::qcTargetsAreStoredWholeOrNotAtAll()
{
    QVERIFY(qcResult(kTime, kMachine, 15, "QC1", "GLU"));
    QVERIFY(qcResult(kTime, kMachine, 15, "QC1", "TG"));
    QSignalSpy changed(store(), &SampleStore::qcResultsChanged);
    QVector<SampleStore::QcTestTargets> targets;
    for (const char *test : {"GLU", "TG"}) {
        SampleStore::QcTestTargets t{QString::fromLatin1(test), {}};
        t.targets.targetSi = t.targets.targetCommon = 7;
        t.targets.sdSi = t.targets.sdCommon = 0.4;
        targets.append(t);
    }
    QString error;
    {
        // The engine refuses the last test: the first must not stay written.
        Refusal refusal("BEFORE UPDATE ON Table_QCResult WHEN NEW.Test_Name = 'TG'");
        QVERIFY(refusal.isActive());
        // The pattern includes the test's name: the message has to say at which of the lot's tests
        // the engine stopped, not just that it did.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back: TG: refused"));
        const StoreResult refused = store()->storeQcTargets({15}, "QC1", targets);
        QVERIFY(!refused.isStored());
        error = refused.reason();
    }
    QVERIFY2(error.startsWith("TG: refused by the test"), qPrintable(error));
    for (const char *test : {"GLU", "TG"}) {
        // 1 and 0.1 are the values qcResult stores, so GLU's new target 7 has been taken back as
        // well.
        QVERIFY(same(qcField("Target_SI", kTime, kMachine, test), 1));
        QVERIFY(same(qcField("SD_Common", kTime, kMachine, test), 0.1));
    }
    QCOMPARE(changed.size(), 0);
    // Nothing is left half-done: the same save goes through once the engine takes it.
    const StoreResult written = store()->storeQcTargets({15}, "QC1", targets);
    QVERIFY2(written.isStored(), qPrintable(written.reason()));
    QVERIFY(same(qcField("SD_SI", kTime, kMachine, "TG"), 0.4));
    QCOMPARE(changed.size(), 1);
}

void tst_SampleStore::qcResultCorrectionWritesThatResultOnly_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<double>("result");
    // A check time whose double text would be "1.7e+09" still finds its row.
    QTest::newRow("round check time") << qint64(1700000000) << 4.5;
    QTest::newRow("any check time, unrounded result") << kTime << 0.1 + 0.2;
}

void tst_SampleStore::qcResultCorrectionWritesThatResultOnly()
{
    QFETCH(qint64, time);
    QFETCH(double, result);
    // The other rows differ from the corrected one in a single part of its key each: test,
    // machine, then time. A condition left out of the update would change one of them.
    QVERIFY(qcResult(time, kMachine, 15, "QC1", "GLU", 5.123456));
    QVERIFY(qcResult(time, kMachine, 15, "QC1", "TG", 1.5));
    QVERIFY(qcResult(time, "000999", 15, "QC1", "GLU", 6.5));
    QVERIFY(qcResult(time + 1, kMachine, 15, "QC1", "GLU", 7.5));
    QSignalSpy changed(store(), &SampleStore::qcResultsChanged);
    const StoreResult corrected = store()->storeQcResult({time, kMachine}, "GLU", result);
    QVERIFY2(corrected.isStored(), qPrintable(corrected.reason()));
    QVERIFY(same(qcField("Test_Result", time, kMachine, "GLU"), result));
    QVERIFY(same(qcField("Test_Result", time, kMachine, "TG"), 1.5));
    QVERIFY(same(qcField("Test_Result", time, "000999", "GLU"), 6.5));
    QVERIFY(same(qcField("Test_Result", time + 1, kMachine, "GLU"), 7.5));
    // The correction touches the result alone; the unit in the same row stays.
    QCOMPARE(qcField("Test_Unit", time, kMachine, "GLU").toString(), QStringLiteral("mmol/L"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::Edited);
    QCOMPARE(changed.at(0).at(1).value<QVector<SampleKey>>(),
             (QVector<SampleKey>{{time, kMachine}}));
}

void tst_SampleStore::qcResultCorrectionNeedsItsRow()
{
    QVERIFY(qcResult(kTime, kMachine, 15, "QC1", "GLU", 5.25));
    QSignalSpy changed(store(), &SampleStore::qcResultsChanged);
    // The run was removed meanwhile, or the test is not one of it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("0 stored QC results match"));
    // Zero matching rows is a refusal with its own text, not a quiet success, so a caller learns
    // that the correction went nowhere.
    const StoreResult gone = store()->storeQcResult({kTime + 1, kMachine}, "GLU", 9);
    QVERIFY(!gone.isStored());
    QVERIFY(gone.reason().contains("0 stored QC results match"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("0 stored QC results match"));
    QVERIFY(!store()->storeQcResult({kTime, kMachine}, "TG", 9).isStored());
    {
        Refusal refusal("BEFORE UPDATE ON Table_QCResult");
        QVERIFY(refusal.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
        const StoreResult refused = store()->storeQcResult({kTime, kMachine}, "GLU", 9);
        QVERIFY(!refused.isStored());
        QVERIFY2(refused.reason().startsWith("refused by the test"),
                 qPrintable(refused.reason()));
    }
    QCOMPARE(count("Table_QCResult"), 1);
    // 5.25 is the result stored at the start: neither the two misses nor the refusal has moved it.
    QVERIFY(same(qcField("Test_Result", kTime, kMachine, "GLU"), 5.25));
    QCOMPARE(changed.size(), 0);
}

void tst_SampleStore::qcModelRowWritesGoThroughTheStore()
{
    QVERIFY(qcResult(1700000000, kMachine, 15, "QC1", "GLU", 5.25));
    QcTestSqlTableModel *results = m_db->db()->qcResultModel();
    results->setFilter(QString());
    QVERIFY(results->select());
    const auto unfilter = qScopeGuard([&] { results->revertAll(); });
    QSignalSpy changed(store(), &SampleStore::qcResultsChanged);
    QSignalSpy added(store(), &SampleStore::qcResultsAdded);
    const SampleKey run{1700000000, kMachine};

    // Column 7 is Test_Result, as the lookup after it shows.
    QVERIFY(results->setData(results->index(0, 7), 4.75)); // written at once
    QVERIFY(same(qcField("Test_Result", run.chkDatetime, kMachine, "GLU"), 4.75));
    // An empty record of the model brings the table's columns; only the key and the test name are
    // filled, and -1 appends the row.
    QSqlRecord row = results->record();
    row.setValue("Machine_ID", kMachine);
    row.setValue("Sample_ChkDatetime", 1700000000);
    row.setValue("Test_Name", "TG");
    QVERIFY2(results->insertRecord(-1, row), qPrintable(results->lastError().text()));
    QCOMPARE(count("Table_QCResult"), 2);
    // An inserted row is told twice: through qcResultsAdded here, and as Added among the
    // qcResultsChanged signals checked at the end.
    QCOMPARE(added.size(), 1);

    // A change the engine refuses leaves the row as it was and says nothing.
    {
        Refusal refusal("BEFORE UPDATE ON Table_QCResult");
        QVERIFY(refusal.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("row not written"));
        // This model submits inside setData, so the refusal already shows in its return value, not
        // only in lastError().
        QVERIFY(!results->setData(results->index(0, 7), 1.0));
        QVERIFY(results->lastError().text().contains("refused by the test"));
        // Drops the refused edit from the model, so that it is not submitted again with a later
        // change.
        results->revertAll();
    }
    QVERIFY(same(qcField("Test_Result", run.chkDatetime, kMachine, "GLU"), 4.75));
    QVERIFY(results->select());
    QVERIFY(results->removeRow(0)); // written at once
    QCOMPARE(count("Table_QCResult"), 1);

    // Three writes went through, the cell, the new row and the removal; the refused edit adds no
    // signal.
    QCOMPARE(changed.size(), 3);
    const QList<SampleStore::Change> kinds = {SampleStore::Change::Edited,
                                              SampleStore::Change::Added,
                                              SampleStore::Change::Removed};
    for (int i = 0; i < changed.size(); ++i) {
        QCOMPARE(changed.at(i).at(0).value<SampleStore::Change>(), kinds.at(i));
        QCOMPARE(changed.at(i).at(1).value<QVector<SampleKey>>(), QVector<SampleKey>{run});
    }
}

// Gives the operations of perform something to work on. The test without a name goes in by plain
// SQL, with id 3 after the sample's two, and the QC rows use panel 15 and lot QC1, which the
// targets operation looks for.
void tst_SampleStore::storeOneOfEach()
{
    QVERIFY(store()->store(sample(), "SerialCom").isStored());
    QSqlQuery unnamed;
    unnamed.prepare("INSERT INTO Table_PatientTest (Patient_UID, Test_ID) VALUES (?, 3)");
    unnamed.addBindValue(SampleKey::patientUid(kTime, kMachine));
    QVERIFY(unnamed.exec());
    QVERIFY(qcResult(kTime, kMachine, 15, "QC1", "GLU"));
    QVERIFY(qcResult(kTime, kMachine, 15, "QC1", "TG"));
}

void tst_SampleStore::eachRefusalCarriesItsReason_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<qint64>("time");       // kTime is stored, kTime + 1 is not
    QTest::addColumn<QString>("refusal");   // a trigger's condition, or none
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason");    // what the operator is shown
    QTest::addColumn<QString>("engine");    // the engine's own words, or none
    QTest::addColumn<QString>("logged");    // the warning it leaves, or none

    const QString refused = QStringLiteral("refused by the test Unable to fetch row");
    const QString engine = QStringLiteral("refused by the test");
    // The expected text is asked of the store itself, so a new wording needs no change here.
    const QString noRow = SampleStore::notOneRowText(0);
    const int failed = int(ImportOutcome::Failed);
    const int notOneRow = int(ImportOutcome::NotOneRow);
    // Puts the arguments into the order of the columns above; the operation goes in as int.
    const auto row = [&](const char *name, Operation operation, qint64 time, const char *refusal,
                         int outcome, const QString &reason, const QString &words,
                         const char *logged) {
        QTest::newRow(name) << int(operation) << time << QString::fromLatin1(refusal) << outcome
                            << reason << words << QString::fromLatin1(logged);
    };
    // The engine refuses a write of the operation on the stored sample (or a new one).
    const auto engineRefuses = [&](const char *name, Operation operation, const char *refusal,
                                   const char *logged, qint64 time = kTime) {
        // A refusal by the engine has the same outcome, reason and engine words for the operations
        // listed this way, so their rows name only the trigger, the log text and, if needed, a
        // time.
        row(name, operation, time, refusal, failed, refused, engine, logged);
    };
    const qint64 gone = kTime + 1;
    // The time is a new one, since an import at kTime would end as a duplicate and not as a
    // refusal.
    engineRefuses("import refused", Operation::ImportSample, "BEFORE INSERT ON Table_PatientTest",
                  "rolled back", kTime + 60);
    engineRefuses("QC import refused", Operation::ImportQcRun, "BEFORE INSERT ON Table_QCResult",
                  "rolled back", kTime + 60);
    engineRefuses("save refused", Operation::Save, "BEFORE UPDATE ON Table_PatientInfo",
                  "rolled back");
    engineRefuses("merge refused", Operation::Merge, "BEFORE INSERT ON Table_PatientTest",
                  "rolled back", gone);
    engineRefuses("removal refused", Operation::Remove, "BEFORE DELETE ON Table_PatientTest",
                  "rolled back");
    engineRefuses("upload mark refused", Operation::MarkUploaded,
                  "BEFORE UPDATE ON Table_PatientInfo", "rolled back");
    engineRefuses("added test refused", Operation::AddTest, "BEFORE INSERT ON Table_PatientTest",
                  "rolled back");
    engineRefuses("unnamed test removal refused", Operation::RemoveUnnamedTest,
                  "BEFORE DELETE ON Table_PatientTest", "rolled back");
    engineRefuses("QC correction refused", Operation::QcResult, "BEFORE UPDATE ON Table_QCResult",
                  "rolled back");
    engineRefuses("patient row refused", Operation::PatientRow,
                  "BEFORE UPDATE ON Table_PatientInfo", "row not written");
    engineRefuses("test row refused", Operation::TestRow, "BEFORE UPDATE ON Table_PatientTest",
                  "row not written");
    engineRefuses("QC row refused", Operation::QcRow, "BEFORE UPDATE ON Table_QCResult",
                  "row not written");
    // The lot's targets name the test whose rows the engine refused.
    row("QC targets refused", Operation::QcTargets, kTime, "BEFORE UPDATE ON Table_QCResult",
        failed, "GLU: " + refused, engine, "rolled back: GLU: refused");

    // What is stored already.
    row("import of a stored sample", Operation::ImportSample, kTime, "",
        int(ImportOutcome::Duplicate), "", "", "");
    row("QC import of a stored run", Operation::ImportQcRun, kTime, "",
        int(ImportOutcome::Duplicate), "", "", "");
    // SQLite's own wording for a broken unique key. The import turns the same collision into
    // Duplicate, while a merge reports it as Failed.
    const QString unique = QStringLiteral(
        "UNIQUE constraint failed: Table_PatientInfo.Machine_ID, "
        "Table_PatientInfo.Sample_ChkDatetime");
    row("merge onto a stored sample", Operation::Merge, kTime, "", failed,
        unique + " Unable to fetch row", unique, "rolled back");

    // What is gone: the store refuses on its own, in its own words.
    row("save of a sample that is gone", Operation::Save, gone, "", notOneRow, noRow, "",
        "rolled back");
    // No warning is expected for this one, unlike for the save above, though outcome and reason
    // are the same.
    row("upload mark of a sample that is gone", Operation::MarkUploaded, gone, "", notOneRow,
        noRow, "", "");
    // A correction counts QC result rows, not samples, and so brings its own sentence.
    row("QC correction of a run that is gone", Operation::QcResult, gone, "", notOneRow,
        "0 stored QC results match, expected 1", "", "rolled back");
    row("patient row of a sample that is gone", Operation::PatientRow, gone, "", notOneRow,
        noRow, "", "row not written");
    row("QC row of a run that is gone", Operation::QcRow, gone, "", notOneRow, noRow, "",
        "row not written");
}

void tst_SampleStore::eachRefusalCarriesItsReason()
{
    QFETCH(int, operation);
    QFETCH(qint64, time);
    QFETCH(QString, refusal);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QFETCH(QString, engine);
    QFETCH(QString, logged);
    storeOneOfEach();
    // Taken after the sample is stored and before the trigger exists, so it is the state the
    // refused operation has to leave.
    const QStringList before = storedRows();
    QSignalSpy samples(store(), &SampleStore::samplesChanged);
    QSignalSpy runs(store(), &SampleStore::qcResultsChanged);
    // Held by pointer because some rows need no trigger; it is dropped when the case ends, also
    // after a failed check.
    std::unique_ptr<Refusal> trigger;
    if (!refusal.isEmpty()) {
        trigger = std::make_unique<Refusal>(refusal);
        QVERIFY(trigger->isActive());
    }
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));

    const StoreResult result = perform(Operation(operation), {time, kMachine});
    QCOMPARE(int(result.outcome()), outcome);
    QVERIFY(!result.isStored());
    // A duplicate is not stored and yet not refused: its reason is empty, and that is what tells
    // the two apart here.
    QCOMPARE(result.isRefused(), !reason.isEmpty());
    QCOMPARE(result.reason(), reason);
    // The engine's words where the engine refused; the store's own, as a statement error,
    // where it refused by itself.
    const QSqlError error = result.databaseError();
    QCOMPARE(error.databaseText(), engine);
    // No error type goes with an empty reason, and the other way round, so a refusal cannot reach
    // a caller without an error to show.
    QCOMPARE(error.type() == QSqlError::NoError, reason.isEmpty());
    if (engine.isEmpty())
        QCOMPARE(error.text(), reason);
    if (outcome == int(ImportOutcome::NotOneRow))
        QCOMPARE(result.rows(), 0);
    QVERIFY(result.keys().isEmpty());
    // Compares the rows of three tables text by text, so a half-finished operation would show
    // wherever it wrote.
    QCOMPARE(storedRows(), before);
    QCOMPARE(samples.size(), 0);
    QCOMPARE(runs.size(), 0);
}

void tst_SampleStore::eachSuccessCarriesWhatCallersUse_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<int>("rows");
    const auto row = [](const char *name, Operation operation, qint64 time, int rows) {
        QTest::newRow(name) << int(operation) << time << rows;
    };
    row("import: the patient row and its two tests", Operation::ImportSample, kTime + 60, 3);
    row("QC import: a row per result", Operation::ImportQcRun, kTime + 60, 2);
    row("save", Operation::Save, kTime, 1);
    row("merge: the patient row and its test", Operation::Merge, kTime + 60, 2);
    // Counts samples, not rows: the sample's three test rows go as well and still the number is 1.
    row("removal: the samples removed", Operation::Remove, kTime, 1);
    row("upload mark", Operation::MarkUploaded, kTime, 1);
    row("added test", Operation::AddTest, kTime, 1);
    row("unnamed test removed", Operation::RemoveUnnamedTest, kTime, 1);
    // GLU alone matches; the TG row of the same lot and run is given no target and does not count.
    row("QC targets: the result rows of the lot and test", Operation::QcTargets, kTime, 1);
    row("QC correction", Operation::QcResult, kTime, 1);
    row("patient row", Operation::PatientRow, kTime, 1);
    row("test row", Operation::TestRow, kTime, 1);
    row("QC row", Operation::QcRow, kTime, 1);
}

void tst_SampleStore::eachSuccessCarriesWhatCallersUse()
{
    QFETCH(int, operation);
    QFETCH(qint64, time);
    QFETCH(int, rows);
    storeOneOfEach();
    const SampleKey key{time, kMachine};
    const StoreResult result = perform(Operation(operation), key);
    QVERIFY2(result.isStored(), qPrintable(result.reason()));
    QCOMPARE(result.outcome(), ImportOutcome::Stored);
    QVERIFY(!result.isRefused());
    QCOMPARE(result.reason(), QString());
    QCOMPARE(result.databaseError().type(), QSqlError::NoError);
    QCOMPARE(result.rows(), rows);
    // For the QC targets the key is not an input, so this also checks that the run found is the
    // one stored at kTime.
    QCOMPARE(result.keys(), QVector<SampleKey>{key});
}

void tst_SampleStore::testsTakeTheirItemOnceWhereTheyDiffer_data()
{
    // The four words are split at blanks, so a name or unit used here cannot contain one; the word
    // NULL stands for a column not stored, and an empty `aligned` for no change.
    QTest::addColumn<QString>("stored");  // name low high unit of the sample's added test
    QTest::addColumn<QString>("aligned"); // the same after the alignment
    QTest::newRow("name in another letter case") << "hba1c 4 6 %" << "HbA1c 4.0 6.0 %";
    // The limits 1 and 2 give way to the item's 4 and 6, which the engine writes as "4.0" and
    // "6.0".
    QTest::newRow("other limits") << "HbA1c 1 2 %" << "HbA1c 4.0 6.0 %";
    QTest::newRow("other unit") << "HbA1c 4 6 mmol/mol" << "HbA1c 4.0 6.0 %";
    QTest::newRow("unit in another letter case") << "HbX 0 1 MMOL/L" << "HbX 0.0 1.0 mmol/L";
    QTest::newRow("everything, as a freshly named row") << "HBA1C NULL NULL NULL"
                                                        << "HbA1c 4.0 6.0 %";
    // An item without limits and unit takes them away: 1, 2 and mg become NULL.
    QTest::newRow("an item without limits or unit") << "Item0 1 2 mg" << "Item0 NULL NULL NULL";
    // 4 and 6 are the item's own limits, so nothing differs and no update may be issued, not even
    // one with equal values.
    QTest::newRow("agrees already: nothing written") << "HbA1c 4 6 %" << "";
    QTest::newRow("no item: nothing written") << "XYZ 1 2 mg" << "";
    QTest::newRow("an analyzer test without an item") << "ALT 0 40 U/L" << "";
}

// A sample's test that the item dictionary defines takes the item's name, limits and unit,
// once: the second time, and for a test that agrees or has no item, nothing is written and
// nothing told. The other samples' tests are not touched.
void tst_SampleStore::testsTakeTheirItemOnceWhereTheyDiffer()
{
    QFETCH(QString, stored);
    QFETCH(QString, aligned);
    QVERIFY(QSqlQuery().exec("INSERT INTO Table_Item VALUES ('HbA1c', '糖化', 4, 6, '%'), "
                             "('HbX', NULL, 0, 1, 'mmol/L'), ('Item0', NULL, NULL, NULL, NULL)"));
    const QStringList values = stored.split(' ');
    // Turns the word NULL into an invalid variant, which is bound as a database NULL.
    auto orNull = [](const QString &v) { return v == "NULL" ? QVariant() : QVariant(v); };
    const SampleKey key{kTime, kMachine};
    const SampleKey other{kTime + 1, kMachine};
    // The second sample holds the same rows under another key and must come out unchanged.
    for (const SampleKey &sample : {key, other}) {
        QVERIFY(storedTest(sample, 1, "ALT", 0, 40, "U/L"));
        QVERIFY(storedTest(sample, 2, values.at(0), orNull(values.at(1)), orNull(values.at(2)),
                           orNull(values.at(3))));
    }
    const QString before = testRow(key, 2);
    QSignalSpy changed(store(), &SampleStore::samplesChanged);

    // Read after the setup, whose inserts count as writes too.
    int written = writes();
    StoreResult result = store()->alignTestsWithItems(key);
    QVERIFY2(result.isStored(), qPrintable(result.reason()));
    // A single row differs at most, the added test, since ALT has no item in the table.
    const int expected = aligned.isEmpty() ? 0 : 1;
    QCOMPARE(result.rows(), expected);
    // The key is named only if something was written, so an idle alignment gives an empty list.
    QCOMPARE(result.keys(), expected ? QVector<SampleKey>{key} : QVector<SampleKey>{});
    QCOMPARE(writes() - written, expected);
    QCOMPARE(testRow(key, 2), aligned.isEmpty() ? before : aligned);
    QCOMPARE(testRow(key, 1), QString("ALT 0.0 40.0 U/L"));
    QCOMPARE(testRow(other, 2), before);
    QCOMPARE(changed.size(), expected);
    if (expected) {
        QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(),
                 SampleStore::Change::TestsEdited);
        QCOMPARE(changed.at(0).at(1).value<QVector<SampleKey>>(), QVector<SampleKey>{key});
    }

    // Once aligned, showing the sample again writes nothing.
    written = writes();
    result = store()->alignTestsWithItems(key);
    QVERIFY(result.isStored());
    QCOMPARE(result.rows(), 0);
    QCOMPARE(writes(), written);
    QCOMPARE(changed.size(), expected);
}

void tst_SampleStore::analyzerTestKeepsWhatItReported_data()
{
    QTest::addColumn<QString>("item");    // name low high unit of the lab's item
    QTest::addColumn<QString>("added");   // the same of the sample's added test
    QTest::addColumn<QString>("aligned"); // the added test after the alignment, "" unchanged
    QTest::newRow("item glu") << "glu 11 22 mg/dL" << "" << "";
    QTest::newRow("item GLU, the analyzer's own name") << "GLU 11 22 mg/dL" << "" << "";
    QTest::newRow("item Glu") << "Glu 11 22 mg/dL" << "" << "";
    QTest::newRow("a true added item") << "HbA1c 4 6 %" << "HbA1c 1 2 mmol/mol"
                                       << "HbA1c 4.0 6.0 %";
    QTest::newRow("an added item stored in another letter case")
        << "HbA1c 4 6 %" << "hba1c 4 6 %" << "HbA1c 4.0 6.0 %";
    // Analyzers write GLU so; "Glu" is an added test the operator named, and its item is
    // the lab's "glu".
    QTest::newRow("an added test named as an analyzer's in another case")
        << "glu 11 22 mg/dL" << "Glu 0 0 x" << "glu 11.0 22.0 mg/dL";
    // It would pass for a measured GLU from then on.
    QTest::newRow("no item renames an added test into an analyzer's")
        << "GLU 11 22 mg/dL" << "glu 0 0 x" << "";
}

// The analyzer's GLU keeps the name, range and unit it reported, whatever the lab names an
// item; added tests still follow theirs.
void tst_SampleStore::analyzerTestKeepsWhatItReported()
{
    QFETCH(QString, item);
    QFETCH(QString, added);
    QFETCH(QString, aligned);
    const QStringList itemValues = item.split(' ');
    QSqlQuery define;
    define.prepare("INSERT INTO Table_Item VALUES (?, '自定', ?, ?, ?)");
    for (const QString &v : itemValues)
        define.addBindValue(v);
    QVERIFY2(define.exec(), qPrintable(define.lastError().text()));
    const SampleKey key{kTime, kMachine};
    // 3.9 to 6.1 mmol/L is what the analyzer reported; each item tried has other limits and
    // another unit, so a range taken over would show.
    QVERIFY(storedTest(key, 1, "GLU", 3.9, 6.1, "mmol/L"));
    if (!added.isEmpty()) {
        const QStringList v = added.split(' ');
        QVERIFY(storedTest(key, 2, v.at(0), v.at(1), v.at(2), v.at(3)));
    }
    // An empty text when no test was added, and still empty afterwards, so the last comparison
    // holds for those rows too.
    const QString addedBefore = testRow(key, 2);

    const StoreResult result = store()->alignTestsWithItems(key);
    QVERIFY2(result.isStored(), qPrintable(result.reason()));
    // At most the added test is written, not the analyzer's own row.
    QCOMPARE(result.rows(), aligned.isEmpty() ? 0 : 1);
    QCOMPARE(testRow(key, 1), QString("GLU 3.9 6.1 mmol/L"));
    QCOMPARE(testRow(key, 2), aligned.isEmpty() ? addedBefore : aligned);
}

void tst_SampleStore::alignmentIsStoredWholeOrNotAtAll()
{
    QVERIFY(QSqlQuery().exec("INSERT INTO Table_Item VALUES ('HbA1c', '糖化', 4, 6, '%'), "
                             "('HbX', NULL, 0, 1, 'mmol/L')"));
    const SampleKey key{kTime, kMachine};
    // Both tests differ from their items, the first only in the letter case of its name, so both
    // need a write.
    QVERIFY(storedTest(key, 1, "hba1c", 4, 6, "%"));
    QVERIFY(storedTest(key, 2, "HbX", 5, 9, "mg"));
    QSignalSpy changed(store(), &SampleStore::samplesChanged);
    {
        // The engine refuses the second test: the first must not stay written.
        Refusal refusal("BEFORE UPDATE ON Table_PatientTest WHEN NEW.Test_ID = 2");
        QVERIFY(refusal.isActive());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("rolled back"));
        const StoreResult refusedOne = store()->alignTestsWithItems(key);
        QCOMPARE(refusedOne.outcome(), ImportOutcome::Failed);
        QVERIFY(refusedOne.isRefused());
        QVERIFY2(refusedOne.reason().startsWith("refused by the test"),
                 qPrintable(refusedOne.reason()));
        // Rows taken back do not count.
        QCOMPARE(refusedOne.rows(), 0);
    }
    // The name is still in its old spelling: the first update was undone with the second.
    QCOMPARE(testRow(key, 1), QString("hba1c 4.0 6.0 %"));
    QCOMPARE(testRow(key, 2), QString("HbX 5.0 9.0 mg"));
    QCOMPARE(changed.size(), 0);
    // Both together, in one go.
    const StoreResult both = store()->alignTestsWithItems(key);
    QVERIFY2(both.isStored(), qPrintable(both.reason()));
    QCOMPARE(both.rows(), 2);
    QCOMPARE(testRow(key, 1), QString("HbA1c 4.0 6.0 %"));
    QCOMPARE(testRow(key, 2), QString("HbX 0.0 1.0 mmol/L"));
    // One signal for the sample, though two of its rows changed.
    QCOMPARE(changed.size(), 1);
}

void tst_SampleStore::refusalIsToldByItsKind_data()
{
    QTest::addColumn<QString>("code"); // the engine's, as the driver reports it
    QTest::addColumn<QString>("words"); // how the operator's text begins
    QTest::newRow("disk full") << "13" << QString::fromUtf8("磁盘空间已满");
    QTest::newRow("busy") << "5" << QString::fromUtf8("数据库正被另一个程序占用");
    // SQLite keeps the basic code in the low byte of an extended one: 261 = 256 + 5, so it is busy
    // as well. In the same way 2067 = 2048 + 19 is a constraint.
    QTest::newRow("busy, extended code") << "261" << QString::fromUtf8("数据库正被另一个程序占用");
    QTest::newRow("locked") << "6" << QString::fromUtf8("数据库正被另一个程序占用");
    QTest::newRow("damaged") << "11" << QString::fromUtf8("数据库文件已损坏");
    QTest::newRow("no database") << "26" << QString::fromUtf8("数据库文件已损坏");
    QTest::newRow("a constraint") << "2067" << QString::fromUtf8("数据库没有接受这一操作");
    QTest::newRow("no code") << "" << QString::fromUtf8("数据库没有接受这一操作");
    // A failed COMMIT: the driver keeps the engine's words and drops its code.
    QTest::newRow("commit, disk full") << "database or disk is full"
                                       << QString::fromUtf8("磁盘空间已满");
    QTest::newRow("commit, locked") << "database is locked"
                                    << QString::fromUtf8("数据库正被另一个程序占用");
    QTest::newRow("commit, damaged") << "database disk image is malformed"
                                     << QString::fromUtf8("数据库文件已损坏");
}

void tst_SampleStore::refusalIsToldByItsKind()
{
    QFETCH(QString, code);
    QFETCH(QString, words);
    bool number = false;
    code.toInt(&number);
    // A number, or no code at all, builds the error of a failed statement with that code. Other
    // text stands for a failed commit: it goes in as the database text and no code is given, so
    // the kind can be told from the words alone.
    const QSqlError engine = number || code.isEmpty()
        ? QSqlError("engine words", "driver words", QSqlError::StatementError, code)
        : QSqlError("Unable to commit transaction", code, QSqlError::TransactionError);
    const StoreResult result = StoreResult::failed(engine.text(), engine);
    QVERIFY2(result.operatorText().startsWith(words), qPrintable(result.operatorText()));
    // The operator reads a sentence about the kind of failure, without the engine's text mixed in.
    QVERIFY(!result.operatorText().contains(engine.databaseText()));
    // The engine's words stay with the result, for the log.
    QCOMPARE(result.reason(), engine.text());
    QCOMPARE(result.databaseError().nativeErrorCode(), engine.nativeErrorCode());
    // A refusal of the store's own is told in its own words.
    QCOMPARE(StoreResult::notOneRow(0, "own words").operatorText(), QStringLiteral("own words"));
}

// This macro makes a QCoreApplication, which Qt needs to load the SQL driver plugin; no case opens
// a window.
QTEST_GUILESS_MAIN(tst_SampleStore)
#include "tst_samplestore.moc"
