#include "app/DatabaseStartup.h"
#include "database/AccessInterface.h"
#include "database/DatabaseIntegrityCheck.h"

#include "DamagedPage.h"
#include "MessageBoxCatcher.h"
#include "OlderDatabaseFile.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <memory>

// What the start-up shows of the database: the changes it had to make that the lab must know
// of, and a damaged page the check finds once the main window is up.
class tst_DatabaseStartup : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void duplicateSamplesMovedAsideAreShownInAWarningBox();
    void damageIsShownOverTheWindow_data();
    void damageIsShownOverTheWindow();
    void boxCountsEveryFaultTheCheckListed_data();
    void boxCountsEveryFaultTheCheckListed();

private:
    // A database with `pages` damaged pages in its test rows, open again as the start-up
    // opens it: the start-up does not read those pages, so the program opens and runs.
    // `bytes` stray bytes into each page, or whole pages overwritten when 0.
    static void damageAndRestart(TestDatabase *database, int pages = 1, int bytes = 0);
};

void tst_DatabaseStartup::damageAndRestart(TestDatabase *database, int pages, int bytes)
{
    database->db()->closeDB();
    AccessInterface::destroyInstance();
    if (bytes > 0)
        QCOMPARE(DamagedPage::scatterIntoTestRows(database->filePath(), pages, bytes, 0), pages);
    else if (pages == 1)
        QVERIFY(DamagedPage::damageTestRows(database->filePath()) > 0);
    else
        QCOMPARE(DamagedPage::damageTestRows(database->filePath(), pages), pages);
    AccessInterface *db = database->restart();
    QVERIFY2(db->isOpen(), qPrintable(db->openError()));
}

void tst_DatabaseStartup::cleanup()
{
    DatabaseStartup::setBoxWithoutScreen(false);
    AccessInterface::destroyInstance();
}

void tst_DatabaseStartup::duplicateSamplesMovedAsideAreShownInAWarningBox()
{
    TestWorkDir dir;
    const QString insert = "INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                           "Machine_ID) VALUES ";
    AccessInterface::destroyInstance();
    QVERIFY(OlderDatabaseFile::build(dir.filePath("JQV_Brenvik_M.mdb"), 18,
                                     {insert + "('A', 1700000000, '000001')",
                                      insert + "('B', 1700000000, '000001')"}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromUtf8("重复的样本")));
    DatabaseStartup::setBoxWithoutScreen(true);
    MessageBoxCatcher boxes;
    QVERIFY(DatabaseStartup::open());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("Table_PatientInfo 中有 1 行重复的样本 (检测时间和设备编号相同), "
                               "已移至数据表 Table_PatientInfo_Duplicates; "
                               "每个样本保留最先存入的一行"));
    AccessInterface::destroyInstance();

    // A second start finds nothing to move and shows nothing.
    boxes.clear();
    QVERIFY(DatabaseStartup::open());
    QCOMPARE(boxes.count(), 0);
}

void tst_DatabaseStartup::damageIsShownOverTheWindow_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("sound: no box") << false;
    QTest::newRow("a damaged page: a critical box") << true;
}

void tst_DatabaseStartup::damageIsShownOverTheWindow()
{
    QFETCH(bool, damaged);
    TestDatabase database(QStringLiteral("zh"));
    QVERIFY(database.db()->isOpen());
    if (damaged)
        damageAndRestart(&database);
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

void tst_DatabaseStartup::boxCountsEveryFaultTheCheckListed_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("bytes"); // stray bytes in each page, 0: the whole page
    QTest::newRow("one damaged page") << 1 << 0;
    QTest::newRow("seventeen damaged pages") << 17 << 0;
    QTest::newRow("more damaged pages than the check lists") << 120 << 0;
    // The engine lists the faults it found and then its error as a row of the list.
    QTest::newRow("forty stray bytes in a page") << 1 << 40;
}

void tst_DatabaseStartup::boxCountsEveryFaultTheCheckListed()
{
    QFETCH(int, pages);
    QFETCH(int, bytes);
    TestDatabase database(QStringLiteral("zh"));
    QVERIFY(database.db()->isOpen());
    damageAndRestart(&database, pages, bytes);
    // The engine's own tool lists the faults a line each; after the last it may stop with an
    // error, the list cut short, as it is at the most faults the engine lists.
    QProcess tool;
    tool.start("sqlite3", {"-readonly", database.filePath(), "PRAGMA quick_check"});
    QVERIFY(tool.waitForFinished(60000));
    QStringList listed = QString::fromUtf8(tool.readAllStandardOutput()).split('\n',
                                                                            Qt::SkipEmptyParts);
    listed = listed.filter(QRegularExpression("^(?!\\*\\*\\* )"));
    // The error as the list's last line is no fault: the faults counted are the others.
    const bool errorLine = listed.removeAll("database disk image is malformed") > 0;
    const bool cutShort = errorLine || !tool.readAllStandardError().isEmpty()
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

QTEST_MAIN(tst_DatabaseStartup)
#include "tst_databasestartup.moc"
