/*
 * Runs the SQL expression of SampleKey::patientUidSql on a real database and holds its text
 * against SampleKey::patientUid for the same time and machine. Each data row goes into a temporary
 * table as bound values and is read back through the expression, and both texts must be equal,
 * also for times past 32 bits.
 */
#include "database/SampleKey.h"

#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

// The sample key's two forms, the C++ one the importers write into Patient_UID and the SQL
// one filters compare it with, on a real database: they must never drift apart.
class tst_SampleKey : public QObject
{
    Q_OBJECT
private slots:
    void sqlFormIsTheStoredForm_data();
    void sqlFormIsTheStoredForm();
};

void tst_SampleKey::sqlFormIsTheStoredForm_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("machine");
    QTest::newRow("cable analyzer") << qint64(1700000000) << "A00123";
    QTest::newRow("cloud, five characters") << qint64(1700000000) << "ABCDE";
    QTest::newRow("cloud, long id") << qint64(1718352000) << "RV-2024-000017";
    QTest::newRow("epoch") << qint64(0) << "A00123";
    QTest::newRow("one hex digit") << qint64(15) << "B";
    QTest::newRow("top of 32 bits") << qint64(4294967295) << "A00123";
    // 2 to the power 40, where a 32-bit conversion on either side would cut the time to 0.
    QTest::newRow("past 32 bits") << qint64(1099511627776) << "A00123";
    QTest::newRow("unreadable time") << qint64(-1) << "A00123";
    QTest::newRow("quote in the id") << qint64(1700000000) << "O'1";
    QTest::newRow("no id") << qint64(1700000000) << "";
}

void tst_SampleKey::sqlFormIsTheStoredForm()
{
    QFETCH(qint64, time);
    QFETCH(QString, machine);
    TestDatabase db;
    QSqlQuery query;
    // A temporary table belongs to this connection alone, so the rows tried here stay out of the
    // sample tables.
    QVERIFY(query.exec("CREATE TEMP TABLE keys (t int, m varchar(255))"));
    QVERIFY(query.prepare("INSERT INTO keys VALUES (?, ?)"));
    query.addBindValue(time);
    query.addBindValue(machine);
    QVERIFY(query.exec());
    QVERIFY2(query.exec("SELECT " + SampleKey::patientUidSql("t", "m") + " FROM keys"),
             qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), SampleKey::patientUid(time, machine));
}

QTEST_GUILESS_MAIN(tst_SampleKey)
#include "tst_samplekey.moc"
