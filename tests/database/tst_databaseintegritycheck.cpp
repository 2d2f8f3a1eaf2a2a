#include "app/DatabaseStartup.h"
#include "database/AccessInterface.h"
#include "database/DatabaseIntegrityCheck.h"

#include "DamagedPage.h"
#include "MessageBoxCatcher.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QWidget>
#include <QtTest>

#include <memory>

// The check of the whole database file while the program runs: a page the start-up never
// reads is found, off the GUI thread, and shown in a box that says to restore a backup.
class tst_DatabaseIntegrityCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void soundFileIsSound();
    void damagedPageIsFound();
    void missingFileIsNoFinding();
    void closingTheDatabaseWaitsForTheCheck();
    void damageIsShownOverTheWindow_data();
    void damageIsShownOverTheWindow();
    void boxCountsEveryFaultTheCheckListed_data();
    void boxCountsEveryFaultTheCheckListed();

private:
    // A database with a damaged page in its test rows, open again as the start-up opens it.
    void damageAndRestart(int pages = 1);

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

void tst_DatabaseIntegrityCheck::damageAndRestart(int pages)
{
    m_db->db()->closeDB();
    AccessInterface::destroyInstance();
    if (pages == 1)
        QVERIFY(DamagedPage::damageTestRows(m_db->filePath()) > 0);
    else
        QCOMPARE(DamagedPage::damageTestRows(m_db->filePath(), pages), pages);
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

void tst_DatabaseIntegrityCheck::damageIsShownOverTheWindow_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("sound: no box") << false;
    QTest::newRow("a damaged page: a critical box") << true;
}

void tst_DatabaseIntegrityCheck::damageIsShownOverTheWindow()
{
    QFETCH(bool, damaged);
    if (damaged)
        damageAndRestart();
    MessageBoxCatcher boxes;
    QWidget window;
    window.show();
    DatabaseStartup::checkWhileRunning(&window);
    auto *check = window.findChild<DatabaseIntegrityCheck *>();
    QVERIFY(check);
    QSignalSpy finished(check, &DatabaseIntegrityCheck::finished);
    QVERIFY(finished.wait(30000));
    if (!damaged) {
        QTest::qWait(100);
        QCOMPARE(boxes.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 1, 5000);
    QCOMPARE(boxes.last().icon, QMessageBox::Critical);
    QCOMPARE(boxes.last().title, QString("警告"));
    QVERIFY2(boxes.last().text.contains("JQV_Brenvik_M.mdb"), qPrintable(boxes.last().text));
    QVERIFY2(boxes.last().text.contains("恢复最近的一个备份"), qPrintable(boxes.last().text));
    // The program goes on with its database.
    QVERIFY(AccessInterface::instance()->isOpen());
}

void tst_DatabaseIntegrityCheck::boxCountsEveryFaultTheCheckListed_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("one damaged page") << 1;
    QTest::newRow("seventeen damaged pages") << 17;
    QTest::newRow("more damaged pages than the check lists") << 120;
}

void tst_DatabaseIntegrityCheck::boxCountsEveryFaultTheCheckListed()
{
    QFETCH(int, pages);
    damageAndRestart(pages);
    // The engine's own tool lists the faults a line each; after the last it may stop with an
    // error, the list cut short, as it is at the most faults the engine lists.
    QProcess tool;
    tool.start("sqlite3", {"-readonly", m_db->filePath(), "PRAGMA quick_check"});
    QVERIFY(tool.waitForFinished(60000));
    QStringList listed = QString::fromUtf8(tool.readAllStandardOutput()).split('\n',
                                                                            Qt::SkipEmptyParts);
    listed = listed.filter(QRegularExpression("^(?!\\*\\*\\* )"));
    const bool cutShort = !tool.readAllStandardError().isEmpty()
                          || listed.size() >= DatabaseIntegrityCheck::kMostFindings;
    QVERIFY2(listed.size() >= qMin(pages, int(DatabaseIntegrityCheck::kMostFindings)),
             qPrintable(listed.join(QLatin1Char('\n'))));
    MessageBoxCatcher boxes;
    QWidget window;
    window.show();
    DatabaseStartup::checkWhileRunning(&window);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 1, 30000);
    const QString said = cutShort ? QString("检查发现至少 %1 处错误").arg(listed.size())
                                  : QString("检查发现 %1 处错误").arg(listed.size());
    QVERIFY2(boxes.last().text.contains(said),
             qPrintable(boxes.last().text + "\n---\n" + listed.join('\n')));
}

QTEST_MAIN(tst_DatabaseIntegrityCheck)
#include "tst_databaseintegritycheck.moc"
