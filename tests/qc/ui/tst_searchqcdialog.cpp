/*
 * Fills a database with QC runs, opens SearchQCDialog on it, and checks the choices it offers and
 * the runs its search hands to ResultQCDialog. The runs are stored before the window is built, so
 * its lists can include them. The result list opens modally from within the click on the query
 * button, so the code that reads and closes it has to be set up beforehand.
 */
#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"
#include "qc/ui/ResultQCDialog.h"
#include "qc/ui/SearchQCDialog.h"

#include "ModalAnswer.h"
#include "QcRunFixture.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QtTest>

namespace {

const QDate kDay(2024, 6, 14);

// Seconds for a local time on kDay, so that the runs fall on the day typed into the date buttons.
qint64 at(const QTime &time)
{
    return QDateTime(kDay, time).toSecsSinceEpoch();
}

} // namespace

// The QC search window: its lists, and a search handing its runs to the result list.
class tst_SearchQCDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutAndLists();
    void searchOpensTheResultList_data();
    void searchOpensTheResultList();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void tst_SearchQCDialog::init()
{
    m_db = std::make_unique<TestDatabase>("zh");
    QVERIFY(m_db->db()->isOpen());
}

void tst_SearchQCDialog::cleanup()
{
    m_db.reset();
}

void tst_SearchQCDialog::layoutAndLists()
{
    // One transaction around the loop saves a separate commit for each of the 300 inserts.
    QSqlDatabase::database().transaction();
    for (int i = 0; i < 300; ++i) {
        // i % 3 gives the machines M0 to M2 and every run has a lot of its own. With the entry for
        // all on top, the boxes hold 3 + 1 = 4 and 300 + 1 = 301 items. L299 comes last, where a
        // sort by text would end on L99.
        QVERIFY(QcRunFixture::insertRun(QStringLiteral("M%1").arg(i % 3), QStringLiteral("L%1").arg(i),
                                     at(QTime(8, 0)) + i, 1));
    }
    QSqlDatabase::database().commit();
    SearchQCDialog search;
    QCOMPARE(search.windowTitle(), QString::fromUtf8("质控查询"));
    QCOMPARE(search.m_queryButton->text(), QString::fromUtf8("查 询"));
    QCOMPARE(search.m_queryButton->objectName(), QString("ButtonAreaObject"));
    QVERIFY(search.m_fromButton->minimumWidth() >= 140);
    QCOMPARE(search.m_toButton->text(), QDate::currentDate().toString("yyyy/MM/dd"));
    QCOMPARE(search.m_deviceBox->count(), 4);
    QCOMPARE(search.m_deviceBox->itemText(0), QString::fromUtf8("全部"));
    QCOMPARE(search.m_lotBox->count(), 301);
    QCOMPARE(search.m_lotBox->itemText(300), QString("L299"));
}

void tst_SearchQCDialog::searchOpensTheResultList_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QStringList>("lots"); // the list's rows, top to bottom
    // Latest first: 11:00, 10:00, 09:00, 08:00. L1 appears twice because two runs of one lot stay
    // separate.
    QTest::newRow("all") << QString() << QString() << QStringList{"O'L", "L2", "L1", "L1"};
    QTest::newRow("one machine") << "A00123" << QString() << QStringList{"L2", "L1", "L1"};
    QTest::newRow("lot with a quote") << QString() << "O'L" << QStringList{"O'L"};
}

void tst_SearchQCDialog::searchOpensTheResultList()
{
    QFETCH(QString, machine);
    QFETCH(QString, lot);
    QFETCH(QStringList, lots);
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", at(QTime(8, 0))));
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", at(QTime(9, 0))));
    QVERIFY(QcRunFixture::insertRun("A00123", "L2", at(QTime(10, 0))));
    QVERIFY(QcRunFixture::insertRun("B00456", "O'L", at(QTime(11, 0))));
    // Exactly 24 hours before the 08:00 run. It matches on machine and lot, so the date range
    // alone keeps it out.
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", at(QTime(8, 0)) - 86400)); // the day before

    SearchQCDialog search;
    search.m_fromButton->setText(kDay.toString("yyyy/MM/dd"));
    search.m_toButton->setText(kDay.toString("yyyy/MM/dd"));
    // An empty value leaves the box on its first entry, which sets no limit.
    if (!machine.isEmpty())
        search.m_deviceBox->setCurrentText(machine);
    if (!lot.isEmpty())
        search.m_lotBox->setCurrentText(lot);
    QStringList shown;
    ModalAnswer<ResultQCDialog> answer([&](ResultQCDialog *list) {
        // Past the last row runAt gives an invalid key, which ends the loop; the limit of 10 ends
        // it even if that never came.
        for (int row = 0; row < 10 && list->runAt(row).isValid(); ++row)
            shown << list->runAt(row).lot;
        // The click below does not return until the list is closed.
        list->reject();
    });
    QTest::mouseClick(search.m_queryButton, Qt::LeftButton);
    QVERIFY(answer.answered());
    QCOMPARE(shown, lots);
    // Closing the list ends the search as well.
    QCOMPARE(search.result(), int(QDialog::Accepted));
}

QTEST_MAIN(tst_SearchQCDialog)
#include "tst_searchqcdialog.moc"
