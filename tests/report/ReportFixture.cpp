/*
 * Creates and fills the SQLite database that the report tests read. Everything goes through Qt's
 * default connection, so open must come before the other calls, and the code under test can reach
 * the same data by that connection. addSample writes a patient row and its test rows, tied
 * together by the UID it returns; setHospital replaces the heading data of one language. Only open
 * reports failure to its caller: addSample logs a failed insert, and setHospital drops the result.
 */
#include "ReportFixture.h"

#include "database/SampleKey.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtTest>

namespace {

// For statements without bound values; a failure is logged with its SQL, as the caller gets only
// false.
bool run(const QString &sql)
{
    QSqlQuery q;
    if (!q.exec(sql)) {
        qWarning() << sql << q.lastError().text();
        return false;
    }
    return true;
}

} // namespace

bool ReportFixture::open()
{
    // A closed connection stays registered, so a second open reuses it instead of adding another
    // under the default name.
    QSqlDatabase db = QSqlDatabase::contains()
        ? QSqlDatabase::database()
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    // A relative path: the file lands in the current directory of the process.
    db.setDatabaseName(QStringLiteral("./JQV_Brenvik_M.mdb"));
    if (!db.open())
        return false;
    // A test database needs no protection against power cuts.
    run(QStringLiteral("PRAGMA synchronous=OFF"));
    run(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    // IF NOT EXISTS lets open run again on a file that already has the tables. After the first
    // failure, ok stays false and the remaining statements are skipped.
    bool ok = run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Table_PatientInfo (Patient_Name TEXT, Patient_Sex TEXT, "
        "Patient_Age TEXT, Age_Unit TEXT, Patient_ID TEXT, Sample_ChkDatetime INTEGER, "
        "Patient_BedID TEXT, Patient_Office TEXT, Patient_Type TEXT, Sample_Type TEXT, "
        "Panel_ID INTEGER, Panel_Lot TEXT, Panel_Index INTEGER, Panel_Errcode INTEGER, "
        "Machine_ID TEXT, Patient_Diagnosis TEXT, Patient_Remark TEXT, "
        "Sample_SendDatetime INTEGER, Submitter TEXT, Operator TEXT, Reviewer TEXT, "
        "Unit_Type TEXT, Upload_Wire TEXT, Upload_Wireless TEXT, Patient_Idcard TEXT, "
        "Errcode_Grade INTEGER, Panel_Info TEXT)"));
    ok = ok && run(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Table_PatientTest (Patient_UID TEXT, Test_ID INTEGER, "
        "Test_Name TEXT, Test_Result REAL, Test_RRLLimit REAL, Test_RRULimit REAL, "
        "Test_Unit TEXT, Result_Mark TEXT, Test_LRLLimit REAL, Test_LRULimit REAL)"));
    for (const char *code : {"EN", "PT", "IT", "ZH", "SP"}) {
        ok = ok && run(QStringLiteral("CREATE TABLE IF NOT EXISTS Table_Hospital_%1 (id INTEGER, "
                                      "Hospital_Name TEXT, Logo_Path TEXT)")
                           .arg(QLatin1String(code)));
    }
    return ok;
}

// Closes the file but leaves the connection registered, which is what open looks for with
// contains().
void ReportFixture::close()
{
    const QString name = QSqlDatabase::database().connectionName();
    QSqlDatabase::database().close();
    Q_UNUSED(name)
}

// Writes the sample and all its tests in one transaction, which spares SQLite a commit per row.
// The time and machine together make the UID, so two samples with the same pair would share their
// tests.
QString ReportFixture::addSample(qint64 chkDatetime, const QString &machineId, int panelId,
                                 const QString &name, const QVector<FixtureTest> &tests)
{
    QSqlDatabase::database().transaction();
    QSqlQuery q;
    // The six placeholders take name, patient ID, time, panel, machine and panel info, in the
    // order bound below. Columns not named here, such as Patient_BedID and Reviewer, stay NULL.
    q.prepare(QStringLiteral(
        "INSERT INTO Table_PatientInfo (Patient_Name, Patient_Sex, Patient_Age, Age_Unit, "
        "Patient_ID, Sample_ChkDatetime, Patient_Office, Sample_Type, Panel_ID, Panel_Lot, "
        "Panel_Errcode, Machine_ID, Patient_Diagnosis, Sample_SendDatetime, Operator, "
        "Unit_Type, Upload_Wire, Upload_Wireless, Errcode_Grade, Panel_Info) VALUES "
        "(?, '男', '45', '岁', ?, ?, '内科', '血清', ?, 'L01', 0, ?, '体检', 0, '李四', 'SI', "
        "'1', '1', 0, ?)"));
    q.addBindValue(name);
    q.addBindValue(QStringLiteral("ID-%1").arg(chkDatetime));
    q.addBindValue(chkDatetime);
    q.addBindValue(panelId);
    q.addBindValue(machineId);
    q.addBindValue(QStringLiteral("PANEL-%1").arg(panelId));
    if (!q.exec())
        qWarning() << q.lastError().text();
    const QString uid = SampleKey::patientUid(chkDatetime, machineId);
    for (const FixtureTest &t : tests) {
        QSqlQuery t1;
        // No column list, so the values must follow the table's ten columns in order: eight bound
        // ones, then 0 and 100000 for Test_LRLLimit and Test_LRULimit.
        t1.prepare(QStringLiteral("INSERT INTO Table_PatientTest VALUES "
                                  "(?, ?, ?, ?, ?, ?, ?, ?, 0, 100000)"));
        t1.addBindValue(uid);
        t1.addBindValue(t.id);
        t1.addBindValue(t.name);
        t1.addBindValue(t.result);
        t1.addBindValue(t.low);
        t1.addBindValue(t.high);
        t1.addBindValue(t.unit);
        t1.addBindValue(t.mark);
        if (!t1.exec())
            qWarning() << t1.lastError().text();
    }
    QSqlDatabase::database().commit();
    return uid;
}

// Test i gets ID i, a two-digit name and the result 10 + i: the 13th is T13 with 23. The padding
// keeps T01 from being found inside T10 when a page's text is searched, and makes text order equal
// number order up to 99.
QVector<FixtureTest> ReportFixture::numberedTests(int count)
{
    QVector<FixtureTest> tests;
    for (int i = 1; i <= count; ++i)
        tests.append({i, QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')), 10.0 + i});
    return tests;
}

// A table name can't be a bound value, so the code goes into the SQL text. Deleting first leaves
// exactly one row.
void ReportFixture::setHospital(const QString &code, const QString &name, const QString &logo)
{
    QSqlQuery q;
    q.exec(QStringLiteral("DELETE FROM Table_Hospital_%1").arg(code));
    q.prepare(QStringLiteral("INSERT INTO Table_Hospital_%1 VALUES (0, ?, ?)").arg(code));
    q.addBindValue(name);
    q.addBindValue(logo);
    q.exec();
}
