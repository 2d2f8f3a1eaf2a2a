#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientSample.h"
#include "database/SampleStore.h"
#include "foundation/ClockTimer.h"
#include "patient/ui/PatientListFollower.h"

#include "PatientFixture.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QtTest>

#include <memory>

// How far the patient page's list is read again when results arrive: a day's list whole (a
// list left half-read keeps a read of the file open, and the write-ahead log cannot start
// over meanwhile), a longer one only as far as the operator had scrolled.
class tst_PatientListFollower : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void resultReadsTheListAsFarAsItShouldGo_data();
    void resultReadsTheListAsFarAsItShouldGo();

private:
    std::unique_ptr<TestDatabase> m_db;
};

namespace {

const qint64 kDay = 1714953600; // 2024-05-06 08:00 in Shanghai

PatientInfoSqlTableModel *patients()
{
    return AccessInterface::instance()->patientInfoModel();
}

} // namespace

void tst_PatientListFollower::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(m_db->db()->isOpen());
}

void tst_PatientListFollower::cleanup()
{
    m_db.reset();
}

void tst_PatientListFollower::resultReadsTheListAsFarAsItShouldGo_data()
{
    QTest::addColumn<int>("stored");    // samples stored before, one a minute
    QTest::addColumn<bool>("wholeList"); // shown unfiltered ("显示全部"), else the day
    QTest::addColumn<int>("scrolled");   // rows the operator had scrolled to
    QTest::addColumn<bool>("readWhole"); // else as far as it had been read
    // The model reads about 256 rows at a time.
    QTest::newRow("a day's list, longer than a first read, is read whole")
        << 300 << false << 256 << true;
    QTest::newRow("5,000 samples in all are read whole") << 4999 << true << 256 << true;
    QTest::newRow("after show all: as far as the list was shown") << 6000 << true << 256 << false;
    QTest::newRow("after show all, scrolled: as far as scrolled") << 6000 << true << 1200 << false;
    QTest::newRow("scrolled to the end of a long list: the whole list")
        << 5200 << true << 5201 << true;
}

void tst_PatientListFollower::resultReadsTheListAsFarAsItShouldGo()
{
    QFETCH(int, stored);
    QFETCH(bool, wholeList);
    QFETCH(int, scrolled);
    QFETCH(bool, readWhole);
    QSqlDatabase::database().transaction();
    for (int i = 0; i < stored; ++i)
        QVERIFY(PatientFixture::insertSample(kDay + i * 60, "000001"));
    QVERIFY(QSqlDatabase::database().commit());

    PatientListFollower follower(nullptr);
    patients()->setSort(5, Qt::DescendingOrder);
    patients()->setFilter(wholeList ? QString()
                                    : QStringLiteral("Sample_ChkDatetime >= %1 AND "
                                                     "Sample_ChkDatetime < %2")
                                          .arg(kDay)
                                          .arg(kDay + 86400));
    patients()->select();
    while (patients()->canFetchMore() && patients()->rowCount() < scrolled)
        patients()->fetchMore();
    const int shown = patients()->rowCount();

    // A result arrives; the list is read again at the timer's end, as the page's is.
    PatientSample sample;
    sample.chkDatetime = kDay + stored * 60;
    sample.machineId = QStringLiteral("000002");
    QVERIFY(SampleStore::instance()->store(sample, "SerialCom").isStored());
    QVERIFY(follower.timer()->isActive());
    follower.readIfClean();
    QCOMPARE(patients()->rowCount(), readWhole ? stored + 1 : shown);
    QCOMPARE(patients()->canFetchMore(), !readWhole);
    // Newest first: the result heads the list, however far it was read.
    QCOMPARE(patients()->sampleKey(0), sample.key());
}

QTEST_GUILESS_MAIN(tst_PatientListFollower)
#include "tst_patientlistfollower.moc"
