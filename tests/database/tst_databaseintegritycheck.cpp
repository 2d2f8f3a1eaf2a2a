#include "database/AccessInterface.h"
#include "database/DatabaseIntegrityCheck.h"

#include "DamagedPage.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// The check of the whole database file while the program runs: a page the start-up never
// reads is found, off the GUI thread (the box that says so: tests/app/tst_databasestartup).
class tst_DatabaseIntegrityCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void soundFileIsSound();
    void damagedPageIsFound();
    void missingFileIsNoFinding();
    void errorEndingTheListIsNoFault_data();
    void errorEndingTheListIsNoFault();
    void closingTheDatabaseWaitsForTheCheck();

private:
    // A database with a damaged page in its test rows, open again as the start-up opens it.
    void damageAndRestart();

    std::unique_ptr<TestDatabase> m_db;
};

void tst_DatabaseIntegrityCheck::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(m_db->db()->isOpen());
}

void tst_DatabaseIntegrityCheck::cleanup()
{
    m_db.reset();
}

void tst_DatabaseIntegrityCheck::damageAndRestart()
{
    m_db->db()->closeDB();
    AccessInterface::destroyInstance();
    QVERIFY(DamagedPage::damageTestRows(m_db->filePath()) > 0);
    // The start-up does not read that page: the program opens and runs.
    AccessInterface *db = m_db->restart();
    QVERIFY2(db->isOpen(), qPrintable(db->openError()));
}

void tst_DatabaseIntegrityCheck::soundFileIsSound()
{
    QSqlQuery q;
    QVERIFY(q.exec("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                   "Machine_ID) VALUES ('Li', 1700000000, '000001')"));
    const DatabaseIntegrityCheck::Outcome outcome = DatabaseIntegrityCheck::run(m_db->filePath());
    QVERIFY(outcome.checked);
    QCOMPARE(outcome.findings, QStringList());
    QVERIFY(outcome.sound());
}

void tst_DatabaseIntegrityCheck::damagedPageIsFound()
{
    damageAndRestart();
    const DatabaseIntegrityCheck::Outcome outcome = DatabaseIntegrityCheck::run(m_db->filePath());
    QVERIFY(outcome.checked);
    QVERIFY(!outcome.findings.isEmpty());
    QVERIFY(!outcome.sound());
    // Through the thread: the result arrives in the event loop of the object's thread.
    DatabaseIntegrityCheck check(m_db->filePath());
    QSignalSpy finished(&check, &DatabaseIntegrityCheck::finished);
    check.start();
    QVERIFY(finished.wait(30000));
    const auto threaded = finished.first().first().value<DatabaseIntegrityCheck::Outcome>();
    QCOMPARE(threaded.findings, outcome.findings);
}

void tst_DatabaseIntegrityCheck::errorEndingTheListIsNoFault_data()
{
    // Forty stray bytes in one leaf page of the test rows, the same on every run.
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("errorRow"); // the engine ends its list with a row of its error
    QTest::newRow("faults of one page, then the error as a row") << 0u << true;
    QTest::newRow("faults of two kinds, then the error as a row") << 24u << true;
    QTest::newRow("faults, then an error stepping to the next row") << 11u << false;
}

void tst_DatabaseIntegrityCheck::errorEndingTheListIsNoFault()
{
    QFETCH(unsigned, seed);
    QFETCH(bool, errorRow);
    m_db->db()->closeDB();
    AccessInterface::destroyInstance();
    QCOMPARE(DamagedPage::scatterIntoTestRows(m_db->filePath(), 1, 40, seed), 1);
    // The engine's own list, a fault a line under each table's heading.
    const QString error = QStringLiteral("database disk image is malformed");
    QStringList faults;
    QString lastRow;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "raw");
        raw.setDatabaseName(m_db->filePath());
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        QVERIFY(q.exec("PRAGMA quick_check(100)"));
        while (q.next()) {
            lastRow = q.value(0).toString();
            for (const QString &line : lastRow.split('\n', Qt::SkipEmptyParts)) {
                if (!line.startsWith("*** ") && line != error)
                    faults << line;
            }
        }
        QCOMPARE(q.lastError().isValid(), !errorRow);
    }
    QSqlDatabase::removeDatabase("raw");
    QCOMPARE(lastRow == error, errorRow);
    QVERIFY(!faults.isEmpty());

    const DatabaseIntegrityCheck::Outcome outcome = DatabaseIntegrityCheck::run(m_db->filePath());
    QVERIFY(outcome.checked);
    QCOMPARE(outcome.findings, faults);
    QVERIFY(!outcome.listedAll);
}

void tst_DatabaseIntegrityCheck::missingFileIsNoFinding()
{
    const DatabaseIntegrityCheck::Outcome outcome =
        DatabaseIntegrityCheck::run(m_db->dir().filePath("gone.mdb"));
    QVERIFY(!outcome.checked);
    QVERIFY(!outcome.sound());
    QVERIFY(!QFile::exists(m_db->dir().filePath("gone.mdb")));
}

void tst_DatabaseIntegrityCheck::closingTheDatabaseWaitsForTheCheck()
{
    QSqlQuery q;
    QVERIFY(q.exec("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                   "Machine_ID) VALUES ('Li', 1700000000, '000001')"));
    q.finish();
    QVERIFY(QFile::exists(m_db->filePath() + "-wal"));
    DatabaseIntegrityCheck check(m_db->filePath());
    check.start();
    // The end of the program (or a restore) closes the database while the check may run:
    // the program's connection must close last, to fold its log back into the file.
    m_db->db()->closeDB();
    QVERIFY(!check.isRunning());
    QVERIFY(!QFile::exists(m_db->filePath() + "-wal"));
}

QTEST_GUILESS_MAIN(tst_DatabaseIntegrityCheck)
#include "tst_databaseintegritycheck.moc"
