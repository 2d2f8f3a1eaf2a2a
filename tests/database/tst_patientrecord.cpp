/*
 * Checks that a patient row survives the way from table to value and back: PatientRecord::fromRow
 * reads a QSqlRecord, fields() gives the columns as a map, and columnsOf turns both into sorted
 * "name=value" lists that can be compared. Rows get in either by insertRow, straight SQL that does
 * not pass the store, or by SampleStore, whose result is then read with storedRow. Each case
 * builds a TestDatabase first, because the queries here name no connection and so run on Qt's
 * default one.
 */
#include "database/PatientRecord.h"
#include "database/SampleStore.h"
#include "database/StoredSample.h"
#include "database/TableNames.h"

#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

// The stored patient row as one value: read and written again, a row stays as it was (a NULL
// text stays NULL, an empty one empty), and the value knows every column the table has.
class tst_PatientRecord : public QObject
{
    Q_OBJECT
private slots:
    void everyColumnOfTheTable();
    void rowReadAndWrittenAgainStaysAsItWas_data();
    void rowReadAndWrittenAgainStaysAsItWas();
    void importedSampleIsStoredAsItWas();
    void storedSampleByItsKey();
};

namespace {

// A failed query and a key without a row both give an empty record; columnsOf turns that into an
// empty list, so a comparison against expected columns fails instead of reading a row that is not
// there.
QSqlRecord storedRow(const SampleKey &key)
{
    QSqlQuery q;
    q.prepare("SELECT * FROM Table_PatientInfo WHERE Sample_ChkDatetime = ? AND Machine_ID = ?");
    q.addBindValue(key.chkDatetime);
    q.addBindValue(key.machineId);
    return q.exec() && q.next() ? q.record() : QSqlRecord();
}

// Each column as "name=value", NULL written as such, so that a NULL and an empty text differ.
QStringList columnsOf(const QSqlRecord &row)
{
    QStringList out;
    for (int i = 0; i < row.count(); ++i) {
        out << row.fieldName(i) + QLatin1Char('=')
                   + (row.isNull(i) ? QStringLiteral("NULL") : row.value(i).toString());
    }
    // The table's column order differs from the map's key order, so both overloads sort before
    // they return; without it equal rows would compare as different.
    out.sort();
    return out;
}

QStringList columnsOf(const QVariantMap &fields)
{
    QStringList out;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // isNull has to be asked before toString, which gives an empty text for a NULL too.
        out << it.key() + QLatin1Char('=')
                   + (it.value().isNull() ? QStringLiteral("NULL") : it.value().toString());
    }
    out.sort();
    return out;
}

bool insertRow(const QString &columns, const QString &values)
{
    // Both texts are pasted into the statement as they are, so the caller writes values as SQL
    // literals with their quotes; the result is false when the engine refuses the row, such as for
    // an unknown column.
    return QSqlQuery().exec(
        QStringLiteral("INSERT INTO Table_PatientInfo (%1) VALUES (%2)").arg(columns, values));
}

} // namespace

void tst_PatientRecord::everyColumnOfTheTable()
{
    TestDatabase database;
    const QSqlRecord table = QSqlDatabase::database().record(PatientInfoTable::table);
    QStringList columns;
    for (int i = 0; i < table.count(); ++i)
        columns << table.fieldName(i);
    // QMap hands out its keys in ascending order, so the table's names are sorted to match. A
    // column added to the table but not to PatientRecord, or the other way round, fails the
    // comparison.
    columns.sort();
    QCOMPARE(PatientRecord().fields().keys(), columns);
    QCOMPARE(table.count(), int(PatientInfoTable::ColumnCount));
    // The numbers the views address columns by are the table's order.
    QCOMPARE(table.fieldName(PatientInfoTable::ChkDatetimeColumn),
             QString(PatientInfoTable::Sample_ChkDatetime));
    QCOMPARE(table.fieldName(PatientInfoTable::MachineIdColumn),
             QString(PatientInfoTable::Machine_ID));
    QCOMPARE(table.fieldName(PatientInfoTable::PanelInfoColumn),
             QString(PatientInfoTable::Panel_Info));
}

void tst_PatientRecord::rowReadAndWrittenAgainStaysAsItWas_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("values");
    QTest::newRow("a key and nothing else: every other column NULL")
        << "Sample_ChkDatetime, Machine_ID" << "1700000000, 'A1B2C3'";
    QTest::newRow("empty texts stay empty, not NULL")
        << "Sample_ChkDatetime, Machine_ID, Patient_Name, Patient_BedID, Submitter"
        << "1700000001, 'A1B2C3', '', '', ''";
    QTest::newRow("a completed row")
        << "Patient_Name, Patient_Sex, Patient_Age, Age_Unit, Patient_ID, Sample_ChkDatetime, "
           "Patient_BedID, Patient_Office, Patient_Type, Sample_Type, Panel_ID, Panel_Lot, "
           "Panel_Index, Panel_Errcode, Machine_ID, Patient_Diagnosis, Patient_Remark, "
           "Sample_SendDatetime, Submitter, Operator, Reviewer, Unit_Type, Upload_Wire, "
           "Upload_Wireless, Patient_Idcard, Errcode_Grade, Panel_Info"
        << "'王五', '男', '40', '岁', 'P1', 1700000002, '12', '内科', '门诊', '血清', 17, "
           "'L1', 3, 2, 'A1B2C3', '感冒', '复查', 1699998202, '李', '张', '赵', 'Common', "
           "'1', '2', '11010519491231002X', 16, 'PI'";
}

void tst_PatientRecord::rowReadAndWrittenAgainStaysAsItWas()
{
    QFETCH(QString, columns);
    QFETCH(QString, values);
    TestDatabase database;
    QVERIFY(insertRow(columns, values));
    QSqlQuery q("SELECT * FROM Table_PatientInfo");
    QVERIFY(q.next());
    const QSqlRecord row = q.record();
    const PatientRecord record = PatientRecord::fromRow(row);
    // A number the row holds no value for is 0, as every reader took it.
    QStringList expected = columnsOf(row);
    // The NULLs are replaced after the sort, which keeps the order: no two entries share a name,
    // so they already differ before the value. "Panel_ID=NULL" becomes "Panel_ID=0", while a text
    // column such as "Submitter=NULL" stays as it is.
    for (QString &column : expected) {
        for (const char *number : {"Panel_ID", "Panel_Index", "Panel_Errcode", "Errcode_Grade",
                                   "Sample_SendDatetime"}) {
            if (column == QLatin1String(number) + QLatin1String("=NULL"))
                column = QLatin1String(number) + QLatin1String("=0");
        }
    }
    QCOMPARE(columnsOf(record.fields()), expected);
    // The second trip goes through the map alone, so fromFields must take back exactly what
    // fields() gave, NULL texts included.
    QCOMPARE(columnsOf(PatientRecord::fromFields(record.fields()).fields()), expected);
    // Built from the raw row, not from the record, so that key() is held against the table's own
    // values.
    const SampleKey key{row.value("Sample_ChkDatetime").toLongLong(),
                        row.value("Machine_ID").toString()};
    QCOMPARE(record.key(), key);
}

void tst_PatientRecord::importedSampleIsStoredAsItWas()
{
    // A road's sample becomes the row every road has stored: its words, the remark naming its
    // interference, empty texts where the page completes it, "0" on both upload roads.
    TestDatabase database;
    PatientSample s;
    s.chkDatetime = 1718331630;
    s.machineId = QStringLiteral("A1B2C3");
    s.patientId = QStringLiteral("P7");
    s.age = QStringLiteral("3");
    s.ageUnit = PatientSample::AgeUnit::Days;
    s.sex = PatientSample::Sex::Male;
    // Code 1 with grade 4 is what the expected remark "黄疸 3+" comes from.
    s.errcode = 1;
    s.grade = 4;
    s.panelId = 5;
    QVERIFY(SampleStore::instance()->store(s, "SerialCom").isStored());
    const QStringList expected = {
        "Age_Unit=天", "Errcode_Grade=4", "Machine_ID=A1B2C3", "Panel_Errcode=1",
        "Panel_ID=5", "Panel_Index=0", "Panel_Info=NULL", "Panel_Lot=NULL",
        "Patient_Age=3", "Patient_BedID=", "Patient_Diagnosis=", "Patient_ID=P7",
        "Patient_Idcard=NULL", "Patient_Name=NULL", "Patient_Office=NULL",
        "Patient_Remark=黄疸 3+", "Patient_Sex=男", "Patient_Type=NULL",
        "Reviewer=", "Sample_ChkDatetime=1718331630", "Sample_SendDatetime=0",
        "Sample_Type=NULL", "Submitter=", "Operator=", "Unit_Type=SI", "Upload_Wire=0",
        "Upload_Wireless=0"};
    // The list above is not fully in order ("Reviewer" stands before "Operator"), while columnsOf
    // returns sorted entries.
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(columnsOf(storedRow(s.key())), sorted);
}

void tst_PatientRecord::storedSampleByItsKey()
{
    TestDatabase database;
    QVERIFY(insertRow("Sample_ChkDatetime, Machine_ID, Patient_Name", "10, 'A', 'one'"));
    QVERIFY(insertRow("Sample_ChkDatetime, Machine_ID, Patient_Name", "10, 'B', 'two'"));
    // The test rows hang on Patient_UID, the check time in hexadecimal followed by the machine:
    // time 10 is A, so machine B gives "AB" and machine A gives "AA", whose row must stay out of
    // the answer.
    QVERIFY(QSqlQuery().exec("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name) "
                             "VALUES ('AB', 2, 'TP'), ('AB', 1, 'UREA'), ('AB', 2, 'ALB'), "
                             "('AA', 1, 'x')"));
    PatientRecord record;
    QVERIFY(StoredSample::patient({10, "B"}, &record));
    QCOMPARE(record.name, QString("two"));
    // No machine has a sample at time 11; a lookup that finds nothing returns false and leaves the
    // record as the last hit filled it.
    QVERIFY(!StoredSample::patient({11, "B"}, &record));
    QCOMPARE(record.name, QString("two"));
    QVector<SampleTest> tests;
    QVERIFY(StoredSample::tests({10, "B"}, &tests));
    // By their number, as the test list shows them; two that share a number as they were
    // stored (neither by name nor as stored alone).
    QStringList names;
    for (const SampleTest &test : tests)
        names << test.Test_Name;
    QCOMPARE(names, QStringList({"UREA", "TP", "ALB"}));
}

QTEST_MAIN(tst_PatientRecord)
#include "tst_patientrecord.moc"
