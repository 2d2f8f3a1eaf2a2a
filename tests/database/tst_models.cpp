/*
 * Drives the shared SQL table models handed out by AccessInterface against a test database and
 * checks both what they answer and what they store. The usual path is to insert rows with direct
 * SQL, load them into a model, change them through the QSqlTableModel interface and read the table
 * back with SQL, so that the model's view and the stored rows are checked separately. Direct SQL
 * also acts as a second writer that changes rows after a model has loaded them. Models and
 * database live for the whole run, so init() has to undo the rows, filters, sorting and ticks that
 * a case leaves behind. Rows inserted past a model become visible to it only once it queries
 * again.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/QcTestSqlTableModel.h"
#include "database/SampleKey.h"
#include "database/TestParaModel.h"
#include "database/TestRRModel.h"
#include "foundation/GlobalVariable.h"

#include "ModelTestNames.h"
#include "StoredRows.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

using StoredRows::exec;
const auto storedValue = StoredRows::value;

const qint64 kTimeA = 1609459200; // 2021-01-01 00:00 UTC
const QString kMachine = QStringLiteral("000123");

// Inserts directly into the table, so a model shows the sample only after its next query. A
// failing QVERIFY in a helper returns from the helper alone: the test is marked failed, but its
// body carries on.
void addSample(qint64 time, const QString &machine, int errcode, const QString &name = {})
{
    QVERIFY(exec("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, Machine_ID, "
                 "Panel_Errcode) VALUES (?, ?, ?, ?)",
                 {name, time, machine, errcode}));
}

// Stores one result line belonging to uid. With no mark given, the invalid QVariant is bound as
// SQL NULL, not as an empty text.
void addTest(const QString &uid, int id, const QString &name, double result, double low,
             double high, const QString &unit, const QVariant &mark = QVariant())
{
    QVERIFY(exec("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
                 "Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {uid, id, name, result, low, high, unit, mark}));
}

} // namespace

// Qt Test runs the private slots in declaration order and treats initTestCase, init and
// cleanupTestCase as hooks. init() runs before every data row, not just once per function. A slot
// ending in _data fills the table for the slot with the same stem, so the two must be renamed
// together.
class tst_Models : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void patientTicksAndSignal();
    void patientTicksFollowTheSample();
    void patientFlagsAndPassThrough();
    void patientEditKeepsAChangeMadeBehindTheModel_data();
    void patientEditKeepsAChangeMadeBehindTheModel();
    void patientDeleteRemovesExactlyThatSample_data();
    void patientDeleteRemovesExactlyThatSample();
    void patientChangeOfASampleGoneElsewhere_data();
    void patientChangeOfASampleGoneElsewhere();

    void testTicksFollowTheRow();
    void lastTickCannotBeRemoved();
    void testFlags_data();
    void testFlags();
    void modelsAnswerStoredValues_data();
    void modelsAnswerStoredValues();
    void readingAnAddedTestWritesNothing();

    void qcFlagsAndInsert();

    void testParaModel();
    void testRRModel();

private:
    // Owns the database from initTestCase() to cleanupTestCase(); the cases in between share it.
    std::unique_ptr<TestDatabase> m_db;
    AccessInterface *a() const { return AccessInterface::instance(); }
};

// If this hook fails, Qt Test skips the test functions, so no case runs against a database that
// did not open.
void tst_Models::initTestCase()
{
    GlobalVariable::gs_testnames = modelTestNames();
    m_db = std::make_unique<TestDatabase>();
    QVERIFY(a()->isOpen());
}

// One file for the whole run; each case starts from empty sample, test and QC tables and
// models without filter, sort or ticks.
void tst_Models::init()
{
    // The rows are deleted behind the models, which go on holding their old copies until they
    // query again.
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_QCResult",
                              "Table_Item"})
        QVERIFY(exec(QString("DELETE FROM %1").arg(table)));
    // testRRModel() raises this limit in one row; the table is not emptied here, so the value has
    // to be put back.
    QVERIFY(exec("UPDATE Table_TestRR_ZH SET Age_RLimit = 0"));
    PatientInfoSqlTableModel *info = a()->patientInfoModel();
    info->clearCheckStates();
    // Column -1 means no ORDER BY. setSort() does not query by itself, so it comes before
    // setFilter(), which re-reads an already loaded model with both settings.
    info->setSort(-1, Qt::AscendingOrder);
    info->setFilter(QString());
    // Ticks are kept apart from the rows and outlast a filter change, so deleting the rows would
    // not remove them.
    a()->patientTestModel()->checkStateMap().clear();
    a()->patientTestModel()->setFilter(QString());
    a()->qcResultModel()->setFilter(QString());
}

void tst_Models::cleanupTestCase()
{
    m_db.reset();
}





// Patient ticks start out unticked and live in column 0. The test covers a single tick, the signal
// for unticking, a tick aimed at another column, and ticking all rows at once.
void tst_Models::patientTicksAndSignal()
{
    addSample(kTimeA, kMachine, 0);
    addSample(kTimeA + 60, kMachine, 0);
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    m->select();
    QVERIFY(m->checkedRows().isEmpty());
    QCOMPARE(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QSignalSpy unticked(m, &PatientInfoSqlTableModel::sampleUnticked);
    // The base model stores nothing for the check-state role and answers false.
    QVERIFY(!m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
    // Ticking a row must not emit sampleUnticked.
    QCOMPARE(unticked.count(), 0);
    // The tick has been recorded although setData() returned false, so a caller cannot use the
    // return value to tell whether a tick was taken.
    QCOMPARE(m->checkedRows(), QList<int>{1});
    QCOMPARE(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    m->setData(m->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    m->setData(m->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    // The signal follows each request to untick, not each change of state: the second call finds
    // the row already unticked and still emits.
    QCOMPARE(unticked.count(), 2);
    QVERIFY(m->checkedRows().isEmpty());
    // A tick on another column only reaches the base model.
    m->setData(m->index(0, 1), Qt::Checked, Qt::CheckStateRole);
    QVERIFY(m->checkedRows().isEmpty());
    m->setAllCheckStates(Qt::Checked);
    QCOMPARE(m->checkedRows(), (QList<int>{0, 1}));
}

// A tick belongs to the sample key, which is check time plus machine, and not to a row number.
// Inserting, sorting and filtering may all move the row without moving the tick to another sample.
void tst_Models::patientTicksFollowTheSample()
{
    addSample(kTimeA + 100, "000001", 0, "A");
    addSample(kTimeA + 200, "000001", 0, "B");
    addSample(kTimeA + 200, "000002", 0, "other analyzer, same second");
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    // Column 5 is Sample_ChkDatetime. The order takes effect with the query made by the
    // setFilter() that follows.
    m->setSort(5, Qt::AscendingOrder);
    m->setFilter("Machine_ID = '000001'");
    QCOMPARE(m->rowCount(), 2);
    m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole); // B

    // A new import lands before B in the sort order.
    QSqlRecord record = m->record();
    record.setValue("Patient_Name", "C");
    record.setValue("Sample_ChkDatetime", kTimeA + 50);
    record.setValue("Machine_ID", "000001");
    // Position -1 appends the record to the model; its place in the time order is settled only
    // when submitAll() has written it and selected again.
    QVERIFY(m->insertRecord(-1, record));
    QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));
    QCOMPARE(m->rowCount(), 3);
    // Ordered by time the rows are now C (+50), A (+100) and B (+200), so B's tick has moved from
    // row 1 to row 2.
    QCOMPARE(m->checkedRows(), QList<int>{2});
    QCOMPARE(m->data(m->index(2, 0)).toString(), QString("B"));

    // The other analyzer's sample in the same row position is not ticked.
    m->setFilter("Machine_ID = '000002'");
    QVERIFY(m->checkedRows().isEmpty());
    m->setFilter("Machine_ID = '000001'");
    // B was filtered out for a while, yet its tick is back: hiding a sample does not discard its
    // state.
    QCOMPARE(m->checkedRows(), QList<int>{2});
    QCOMPARE(m->sampleKey(2), (SampleKey{kTimeA + 200, "000001"}));
}

// Only column 0 of the patient list offers a check box, an invalid index has no flags and accepts
// no data, and an edit stays in the model until it is submitted.
void tst_Models::patientFlagsAndPassThrough()
{
    addSample(kTimeA, kMachine, 0, "old");
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    m->select();
    QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    QVERIFY(!(m->flags(m->index(0, 1)) & Qt::ItemIsUserCheckable));
    QCOMPARE(m->flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(!m->setData(QModelIndex(), "x"));
    // The edit role is stored exactly as given, and only on submitAll.
    QVERIFY(m->setData(m->index(0, 0), "O'Neil"));
    QCOMPARE(storedValue("SELECT Patient_Name FROM Table_PatientInfo"), QString("old"));
    QVERIFY(m->submitAll());
    // The apostrophe would end a quoted SQL literal, so reading it back intact shows that the
    // value reaches the database unaltered.
    QCOMPARE(storedValue("SELECT Patient_Name FROM Table_PatientInfo"), QString("O'Neil"));
    // Stored values only: the columns are headed by their names (the page's look titles them).
    QCOMPARE(m->headerData(14, Qt::Horizontal).toString(), QString("Machine_ID"));
    QCOMPARE(m->headerData(5, Qt::Horizontal).toString(), QString("Sample_ChkDatetime"));
}

namespace {

// Every stored sample as "time/machine" with the named columns, in key order.
QStringList storedSamples(const QStringList &columns = {})
{
    // Reads the table by its own query, so the result does not depend on a model's cache, filter
    // or pending edits. With Patient_Name as the extra column, a row reads like
    // "1609459200/000001/Li".
    QSqlQuery q;
    QStringList out;
    const QString extra = columns.isEmpty() ? QString() : ", " + columns.join(", ");
    // The column names are pasted into the statement, so callers must pass plain column names. A
    // failing query yields the error text as the only entry, which then shows up in the failed
    // comparison.
    if (!q.exec("SELECT Sample_ChkDatetime, Machine_ID" + extra + " FROM Table_PatientInfo "
                "ORDER BY Sample_ChkDatetime, Machine_ID"))
        return {q.lastError().text()};
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        out << values.join('/');
    }
    return out;
}

// Finds the loaded row for a key, or -1 if the model does not hold it. The number is good only
// until the model selects again, so look it up after the last select and before the edit.
int rowOfSample(PatientInfoSqlTableModel *m, const SampleKey &key)
{
    for (int row = 0; row < m->rowCount(); ++row) {
        if (m->sampleKey(row) == key)
            return row;
    }
    return -1;
}

} // namespace

// Each row names a column changed by direct SQL, its new value, the column edited through the
// model and the edit. Together they cover different columns, the same column on both sides,
// columns that addSample() leaves unset and an edit of the key itself.
void tst_Models::patientEditKeepsAChangeMadeBehindTheModel_data()
{
    QTest::addColumn<QString>("behindColumn");
    QTest::addColumn<QString>("behindValue");
    QTest::addColumn<QString>("editColumn");
    QTest::addColumn<QVariant>("edit");
    QTest::newRow("cable acknowledgement, name edited")
        << "Upload_Wire" << "2" << "Patient_Name" << QVariant("O'Neil");
    QTest::newRow("cloud acknowledgement, remark edited")
        << "Upload_Wireless" << "2" << "Patient_Remark" << QVariant("rechecked");
    QTest::newRow("import corrected the panel, age edited")
        << "Panel_Info" << "P-9" << "Patient_Age" << QVariant("41");
    QTest::newRow("same column on both sides, the save wins")
        << "Patient_Name" << "behind" << "Patient_Name" << QVariant("operator");
    QTest::newRow("empty diagnosis filled by an import, name edited")
        << "Patient_Diagnosis" << "fever" << "Patient_Name" << QVariant("Wang");
    QTest::newRow("fractional panel index stored, empty remark edited")
        << "Panel_Index" << "0.3" << "Patient_Remark" << QVariant("haemolysed");
    QTest::newRow("acknowledged, then the check time moved")
        << "Upload_Wire" << "2" << "Sample_ChkDatetime" << QVariant(kTimeA + 60);
}

// The model saves an edit from a copy of the row that is already out of date. The save must go
// through, store the edited column and leave the column changed in the meantime alone; writing
// back the whole old copy would undo the other change, for example turning Upload_Wire from 2 back
// to 1.
void tst_Models::patientEditKeepsAChangeMadeBehindTheModel()
{
    QFETCH(QString, behindColumn);
    QFETCH(QString, behindValue);
    QFETCH(QString, editColumn);
    QFETCH(QVariant, edit);
    addSample(kTimeA, "000001", 0, "Li");
    addSample(kTimeA, "000002", 0, "other analyzer, same second");
    // Gives both samples a known starting value, so the later change to 2 can be told from a stale
    // 1.
    QVERIFY(exec("UPDATE Table_PatientInfo SET Upload_Wire = '1', Upload_Wireless = '1'"));
    const QStringList columns = {"Patient_Name", "Patient_Age", "Patient_Remark", "Upload_Wire",
                                 "Upload_Wireless", "Panel_Info"};
    // Both samples share the time, so ordering by machine puts 000002 at index 1. Its full text is
    // kept to prove later that the edit did not touch it.
    const QString neighbour = storedSamples(columns).at(1);
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    m->select();
    const int row = rowOfSample(m, {kTimeA, "000001"});
    QVERIFY(row >= 0);

    // Another road changes the stored row while the list holds its old copy.
    QVERIFY(exec(QString("UPDATE Table_PatientInfo SET %1 = ? WHERE Sample_ChkDatetime = ? "
                         "AND Machine_ID = ?").arg(behindColumn),
                 {behindValue, kTimeA, "000001"}));
    // The model has not selected since the direct UPDATE, so this edit is made on the old copy. A
    // select() in between would make the case meaningless.
    QVERIFY(m->setData(m->index(row, m->fieldIndex(editColumn)), edit));
    QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));

    // When the edit moves the check time, the sample must be found under its new key, 1609459260
    // in place of 1609459200.
    const qint64 time = editColumn == "Sample_ChkDatetime" ? edit.toLongLong() : kTimeA;
    QSqlQuery q;
    q.prepare(QString("SELECT %1, %2 FROM Table_PatientInfo WHERE Sample_ChkDatetime = ? "
                      "AND Machine_ID = ?").arg(editColumn, behindColumn));
    q.addBindValue(time);
    q.addBindValue("000001");
    QVERIFY(q.exec());
    QVERIFY2(q.next(), "the edited sample is not stored under its key");
    QCOMPARE(q.value(0).toString(), edit.toString());
    // With the same column on both sides, the model's value has replaced the other one, so there
    // is no second value left to compare.
    if (behindColumn != editColumn)
        QCOMPARE(q.value(1).toString(), behindValue);
    // Still two samples: the save changed the row in place and did not add another, even when its
    // key moved.
    QCOMPARE(storedSamples().size(), 2);
    QVERIFY(storedSamples(columns).contains(neighbour));
}

// target is an index into the key list of the test. The last row also changes the sample by direct
// SQL first, so the model's copy no longer equals the stored row.
void tst_Models::patientDeleteRemovesExactlyThatSample_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("changedBehind");
    QTest::newRow("first of three") << 0 << false;
    QTest::newRow("other analyzer, same second") << 1 << false;
    QTest::newRow("same analyzer, next second") << 2 << false;
    QTest::newRow("acknowledged behind the model first") << 1 << true;
}

void tst_Models::patientDeleteRemovesExactlyThatSample()
{
    QFETCH(int, target);
    QFETCH(bool, changedBehind);
    // Three samples alike in everything but their key.
    const QList<SampleKey> keys = {{kTimeA, "000001"}, {kTimeA, "000002"}, {kTimeA + 1, "000001"}};
    for (const SampleKey &key : keys)
        addSample(key.chkDatetime, key.machineId, 0, "Li");
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    m->select();
    if (changedBehind)
        QVERIFY(exec("UPDATE Table_PatientInfo SET Upload_Wire = '2' WHERE Sample_ChkDatetime = ? "
                     "AND Machine_ID = ?",
                     {keys.at(target).chkDatetime, keys.at(target).machineId}));
    // The lookup is by key because the query has no sort order, so list index and model row need
    // not agree.
    const int row = rowOfSample(m, keys.at(target));
    QVERIFY(row >= 0);
    QVERIFY(m->removeRow(row));
    QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));
    QStringList expected;
    for (int i = 0; i < keys.size(); ++i) {
        if (i != target)
            expected << QString("%1/%2").arg(keys.at(i).chkDatetime).arg(keys.at(i).machineId);
    }
    // keys is already in time and machine order, the same order storedSamples() uses, so the lists
    // compare directly. For target 0 the expected rest is "1609459200/000002" and
    // "1609459201/000001".
    QCOMPARE(storedSamples(), expected);
    QCOMPARE(m->rowCount(), 2);
}

// Editing a sample that is no longer under its key must fail, while removing one that is already
// gone counts as success.
void tst_Models::patientChangeOfASampleGoneElsewhere_data()
{
    QTest::addColumn<QString>("elsewhere"); // done past the model once it has read the list
    QTest::addColumn<bool>("remove");       // the model removes the row instead of editing it
    QTest::addColumn<bool>("fails");
    const QString removed = "DELETE FROM Table_PatientInfo WHERE Machine_ID = '000001'";
    QTest::newRow("edit of a sample removed elsewhere") << removed << false << true;
    QTest::newRow("edit of a sample whose check time moved")
        << "UPDATE Table_PatientInfo SET Sample_ChkDatetime = Sample_ChkDatetime + 60 "
           "WHERE Machine_ID = '000001'"
        << false << true;
    // What the removal asked for is already so.
    QTest::newRow("removal of a sample removed elsewhere") << removed << true << false;
}

// The stored row vanishes or changes its key between loading and saving. The test checks the
// outcome of the save, that the table is not altered by it, and that the model can still be used
// afterwards.
void tst_Models::patientChangeOfASampleGoneElsewhere()
{
    QFETCH(QString, elsewhere);
    QFETCH(bool, remove);
    QFETCH(bool, fails);
    addSample(kTimeA, "000001", 0, "Li");
    addSample(kTimeA + 1, "000002", 0, "Wu");
    PatientInfoSqlTableModel *m = a()->patientInfoModel();
    m->select();
    const int row = rowOfSample(m, {kTimeA, "000001"});
    QVERIFY(row >= 0);
    QVERIFY(exec(elsewhere));
    // Taken after the outside change and before the model's own, so it is the expected state for
    // the failing edits and for the removal alike.
    const QStringList before = storedSamples({"Patient_Name"});

    if (remove)
        QVERIFY(m->removeRow(row));
    else
        QVERIFY(m->setData(m->index(row, m->fieldIndex("Patient_Name")), "Typed"));
    QCOMPARE(m->submitAll(), !fails);
    QCOMPARE(storedSamples({"Patient_Name"}), before);
    if (fails) {
        // The text says that 0 records of the sample were found where 1 is required and that
        // nothing was saved. It is compared word for word, so a change of the message has to be
        // made here too.
        QCOMPARE(m->lastError().text(),
                 QString::fromUtf8("数据库中有 0 条该样本的记录, 应为 1 条, 未保存"));
        // A failed save keeps the edit pending. It has to be reverted, or the next submitAll()
        // would try the same impossible change again along with the new one.
        QVERIFY(m->isDirty());
        m->revertAll();
    }
    // Nothing is left half done: the next change through the model is stored.
    const int other = rowOfSample(m, {kTimeA + 1, "000002"});
    QVERIFY(m->setData(m->index(other, m->fieldIndex("Patient_Name")), "Wu Fang"));
    QVERIFY2(m->submitAll(), qPrintable(m->lastError().text()));
    QVERIFY(storedSamples({"Patient_Name"})
                .contains(QString("%1/000002/Wu Fang").arg(kTimeA + 1)));
}







// Test lines start out ticked, unlike samples, and their check box is in column 2. Two patients
// have lines with the same IDs and names, so a tick remembered by row number or test name would
// leak from A to B.
void tst_Models::testTicksFollowTheRow()
{
    for (const char *uid : {"A", "B"}) {
        addTest(uid, 1, "ALT", 20, 0, 40, "U/L");
        addTest(uid, 2, "AST", 20, 0, 40, "U/L");
    }
    PatientTestSqlTableModel *m = a()->patientTestModel();
    m->setFilter("Patient_UID = 'A'");
    QCOMPARE(m->data(m->index(1, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    m->setData(m->index(1, 2), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(m->checkedRows(), QList<int>{0});
    m->setFilter("Patient_UID = 'B'");
    // Patient B's second line sits in the same row as the one unticked for A and must still be
    // ticked.
    QCOMPARE(m->checkedRows(), (QList<int>{0, 1}));
    m->setFilter("Patient_UID = 'A'");
    QCOMPARE(m->checkedRows(), QList<int>{0});
    QCOMPARE(m->data(m->index(1, 2), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

// At least one test of the shown patient stays ticked: a request to untick the last one is
// ignored.
void tst_Models::lastTickCannotBeRemoved()
{
    addTest("A", 1, "ALT", 20, 0, 40, "U/L");
    addTest("A", 2, "AST", 20, 0, 40, "U/L");
    PatientTestSqlTableModel *m = a()->patientTestModel();
    m->setFilter("Patient_UID = 'A'");
    m->setData(m->index(0, 2), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(m->checkedRows(), QList<int>{1});
    m->setData(m->index(1, 2), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(m->checkedRows(), QList<int>{1});
    // Once another line is ticked again the earlier refusal has left no trace, and both rows count
    // as ticked.
    m->setData(m->index(0, 2), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(m->checkedRows(), (QList<int>{0, 1}));
}

// The flags depend on the test name as well as on the column. For ALT, columns 3 and 5 lack
// ItemIsEnabled but keep ItemIsEditable; for XYZ, column 5 is enabled and checkable too.
void tst_Models::testFlags_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("flags");
    const int s = Qt::ItemIsSelectable, e = Qt::ItemIsEnabled, w = Qt::ItemIsEditable,
              c = Qt::ItemIsUserCheckable;
    QTest::newRow("local name") << "ALT" << 2 << (s | e | c);
    QTest::newRow("local result") << "ALT" << 4 << (s | e | w);
    QTest::newRow("local range greyed") << "ALT" << 5 << (s | w);
    QTest::newRow("local Chinese name greyed") << "ALT" << 3 << (s | w);
    QTest::newRow("added name") << "XYZ" << 2 << (s | e | w | c);
    QTest::newRow("added range") << "XYZ" << 5 << (s | e | w | c);
}

void tst_Models::testFlags()
{
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(int, flags);
    addTest("A", 1, name, 20, 0, 40, "U/L");
    PatientTestSqlTableModel *m = a()->patientTestModel();
    m->setFilter("Patient_UID = 'A'");
    // Compared as whole numbers, so an extra flag fails the test just as a missing one does.
    QCOMPARE(int(m->flags(m->index(0, column))), flags);
    QCOMPARE(m->flags(QModelIndex()), Qt::NoItemFlags);
}



// The column numbers are positions in the database table, and the expected texts are the values as
// QVariant prints them: a limit stored as 10 reads "10", without decimals.
void tst_Models::modelsAnswerStoredValues_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::newRow("check time in seconds") << "Table_PatientInfo" << 5 << "1609459200";
    QTest::newRow("error code") << "Table_PatientInfo" << 13 << "4";
    QTest::newRow("test result, no Chinese name") << "Table_PatientTest" << 3 << "45";
    QTest::newRow("low limit, no result text") << "Table_PatientTest" << 4 << "10";
    QTest::newRow("high limit, no range") << "Table_PatientTest" << 5 << "40";
    QTest::newRow("unit") << "Table_PatientTest" << 6 << "U/L";
    QTest::newRow("QC result, no display name") << "Table_QCResult" << 7 << "1.234";
    QTest::newRow("QC unit, no result text") << "Table_QCResult" << 8 << "mmol/L";
}

// The shared models answer what is stored, with neither colour nor alignment: how a window
// shows the rows is the window's.
void tst_Models::modelsAnswerStoredValues()
{
    QFETCH(QString, table);
    QFETCH(int, column);
    QFETCH(QString, stored);
    // One row goes into each of the three tables for every data row, so the model picked below
    // holds exactly one line. The result 45 lies above its high limit of 40 and also has a mark,
    // and the model must still answer plain values.
    addSample(kTimeA, kMachine, 4);
    addTest("U", 1, "ALT", 45, 10, 40, "U/L", QVariant("≥500"));
    QVERIFY(exec("INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Test_Name, "
                 "Test_Result, Test_Unit) VALUES ('000001', 'L', 1700000000, 'TG', 1.234, "
                 "'mmol/L')"));
    // The models have different classes, so the casts give the conditional expression the common
    // type QSqlTableModel.
    QSqlTableModel *m = table == "Table_PatientInfo" ? static_cast<QSqlTableModel *>(
                            a()->patientInfoModel())
        : table == "Table_PatientTest" ? static_cast<QSqlTableModel *>(a()->patientTestModel())
                                       : a()->qcResultModel();
    m->select();
    QCOMPARE(m->rowCount(), 1);
    const QModelIndex cell = m->index(0, column);
    QCOMPARE(m->data(cell).toString(), stored);
    QCOMPARE(m->data(cell, Qt::EditRole).toString(), stored);
    // Each of these roles must give an invalid QVariant; on failure the message is the number of
    // the offending role.
    for (int role : {int(Qt::BackgroundRole), int(Qt::ForegroundRole), int(Qt::FontRole),
                     int(Qt::TextAlignmentRole), int(Qt::DecorationRole)})
        QVERIFY2(!m->data(cell, role).isValid(), qPrintable(QString::number(role)));
}

// Painting an added test whose item defines another name case, range and unit writes
// nothing: the row stays as stored and the model tells of no change.
void tst_Models::readingAnAddedTestWritesNothing()
{
    // The item differs from the test line in everything but the letters of the name: HbA1c, 4 to
    // 6, % against hba1c, 0 to 0 and no unit. Copying any of it into the line would show in the
    // text compared below.
    QVERIFY(exec("INSERT INTO Table_Item VALUES ('HbA1c', '糖化', 4, 6, '%')"));
    addTest("U", 3, "hba1c", 5.1, 0, 0, "");
    PatientTestSqlTableModel *m = a()->patientTestModel();
    m->setFilter("Patient_UID = 'U'");
    // SQLite's total_changes() counts the rows changed on its connection since it was opened.
    // Equal counts before and after therefore rule out even a write that stores the same value
    // again. The count must be taken after the two inserts above.
    const QString before = storedValue("SELECT total_changes()");
    QSignalSpy changes(m, &QAbstractItemModel::dataChanged);
    // Reads each cell in the roles a view asks for while painting, since a write hidden in data()
    // would be triggered from there.
    for (int column = 0; column < m->columnCount(); ++column) {
        for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::BackgroundRole),
                         int(Qt::CheckStateRole), int(Qt::TextAlignmentRole)})
            m->data(m->index(0, column), role);
    }
    QCOMPARE(m->data(m->index(0, 2)).toString(), QString("hba1c"));
    // SQLite joins the text itself and prints a real zero as 0.0, whereas QVariant would print 0.
    QCOMPARE(storedValue("SELECT Test_Name || ' ' || Test_RRLLimit || ' ' || Test_RRULimit || "
                         "' [' || Test_Unit || ']' FROM Table_PatientTest"),
             QString("hba1c 0.0 0.0 []"));
    QCOMPARE(storedValue("SELECT total_changes()"), before);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!m->isDirty());
}

// QC runs are stored without a submitAll(), unlike samples. Machine, time and test name together
// decide whether a run is a duplicate here: changing only the machine is accepted, repeating all
// three is refused.
void tst_Models::qcFlagsAndInsert()
{
    QcTestSqlTableModel *m = a()->qcResultModel();
    m->select();
    for (const char *machine : {"000001", "000002"}) {
        QSqlRecord r = m->record();
        r.setValue("Machine_ID", machine);
        r.setValue("Sample_ChkDatetime", 1700000000);
        r.setValue("Test_Name", "ALT");
        r.setValue("Test_Result", 40);
        QVERIFY2(m->insertRecord(-1, r), qPrintable(m->lastError().text()));
    }
    // Written at once: two analyzers' runs in the same second are both kept.
    QCOMPARE(storedValue("SELECT count(*) FROM Table_QCResult"), QString("2"));
    QCOMPARE(m->rowCount(), 2);
    // The same run twice is refused and does not stay in the model.
    QSqlRecord again = m->record();
    again.setValue("Machine_ID", "000001");
    again.setValue("Sample_ChkDatetime", 1700000000);
    again.setValue("Test_Name", "ALT");
    QVERIFY(!m->insertRecord(-1, again));
    // A refused record left in the model would appear as a third row that the table does not have.
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(storedValue("SELECT count(*) FROM Table_QCResult"), QString("2"));
    const int s = Qt::ItemIsSelectable, e = Qt::ItemIsEnabled, w = Qt::ItemIsEditable;
    QCOMPARE(int(m->flags(m->index(0, 6))), s | e | w | Qt::ItemIsUserCheckable);
    QCOMPARE(int(m->flags(m->index(0, 8))), s | e | w);
    // Column 7, the result, is editable but not enabled. These flags steer views; a setData() call
    // from code still works, as the edit further down shows.
    QCOMPARE(int(m->flags(m->index(0, 7))), s | w);
    QCOMPARE(m->flags(QModelIndex()), Qt::NoItemFlags);
    // The edit role of the result goes to the database at once.
    QVERIFY(m->setData(m->index(0, 7), 42.5));
    // The query names machine 000001, so this also relies on the first inserted run being row 0.
    QCOMPARE(storedValue("SELECT Test_Result FROM Table_QCResult WHERE Machine_ID = '000001'"),
             QString("42.5"));
}

// Edits in this model are written as soon as a field changes, so there is no submit step and no
// way to collect several limits first. Columns 1, 2, 4 and 5 hold the limits; the others are
// read-only.
void tst_Models::testParaModel()
{
    TestParaModel *m = a()->testParaModel();
    QCOMPARE(m->editStrategy(), QSqlTableModel::OnFieldChange);
    QCOMPARE(m->data(m->index(0, 0)).toString(), QString("A/G")); // sorted on the name
    // The four limits are what its editing window edits; the icons that mark them are the
    // window's (tests/widgets/tst_editicondisplaymodel).
    for (int column : {0, 3, 6})
        QVERIFY(!(m->flags(m->index(0, column)) & Qt::ItemIsEditable));
    for (int column : {1, 2, 4, 5}) {
        QVERIFY(m->flags(m->index(0, column)) & Qt::ItemIsEditable);
        QVERIFY(m->data(m->index(0, column), Qt::DecorationRole).isNull());
    }
    QCOMPARE(m->flags(QModelIndex()), Qt::NoItemFlags);
}

// The age limits are shown with two decimals, but the edit role and record() keep the plain
// number, so 150 is displayed as "150.00" and still calculates as 150.0. Changes wait for an
// explicit submit.
void tst_Models::testRRModel()
{
    // Written before select(), because the model would otherwise still show the 0 set by init().
    QVERIFY(exec("UPDATE Table_TestRR_ZH SET Age_RLimit = 150 WHERE rowid = 1"));
    TestRRModel *m = a()->testRRModel();
    QCOMPARE(m->tableName(), QString("Table_TestRR_ZH"));
    QCOMPARE(m->editStrategy(), QSqlTableModel::OnManualSubmit);
    m->select();
    QCOMPARE(m->data(m->index(0, 3)).toString(), QString("150.00"));
    QCOMPARE(m->data(m->index(0, 2)).toString(), QString("0.00"));
    QCOMPARE(m->data(m->index(0, 3), Qt::EditRole).toDouble(), 150.0);
    QCOMPARE(m->record(0).value("Age_RLimit").toDouble(), 150.0);
    // The two-decimal format does not extend to column 4, which reads "45" and not "45.00".
    QCOMPARE(m->data(m->index(0, 4)).toString(), QString("45"));
    for (int column = 0; column < 8; ++column)
        QVERIFY(m->data(m->index(0, column), Qt::DecorationRole).isNull());
}

// Builds a main() with a QCoreApplication, so no display is needed and widgets cannot be used
// here. The .moc include that follows is required because the Q_OBJECT class is defined in a
// source file.
QTEST_GUILESS_MAIN(tst_Models)
#include "tst_models.moc"
