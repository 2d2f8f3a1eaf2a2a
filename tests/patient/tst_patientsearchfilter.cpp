#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/SampleKey.h"
#include "patient/PatientSearchFilter.h"

#include "PatientFixture.h"
#include "TestDatabase.h"

#include <QSqlRecord>
#include <QtTest>

Q_DECLARE_METATYPE(PatientSearchFilter::Criteria)

namespace {

using Criteria = PatientSearchFilter::Criteria;
using TestRow = PatientSearchFilter::TestRow;

const DayRange kDays{1700000000, 1700086399};
const QString kSpan =
    QStringLiteral("Sample_ChkDatetime >= 1700000000 and Sample_ChkDatetime <= 1700086399 ");

Criteria days() { return Criteria{kDays, {}, {}, {}, {}, {}, false, {}}; }

} // namespace

// The patient search's filter and its test-result match, as text and on a real database.
class tst_PatientSearchFilter : public QObject
{
    Q_OBJECT
private slots:
    void filterText_data();
    void filterText();
    void resultBoundsAreExclusive_data();
    void resultBoundsAreExclusive();
    void checkTimesOnceInRowOrder();

    void init();
    void cleanup();
    void filterSelectsOnTheDatabase();
    void devicesOfEveryRow();
    void devicesNewestFirst_data();
    void devicesNewestFirst();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void tst_PatientSearchFilter::filterText_data()
{
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QString>("filter");

    QTest::newRow("day only") << days() << kSpan;
    Criteria device = days();
    device.machineId = "A00123";
    QTest::newRow("device first") << device << "Machine_ID = 'A00123' and " + kSpan;
    Criteria quoted = days();
    quoted.name = "O'Brien";
    quoted.patientId = "1' or '1'='1";
    quoted.sex = QString::fromUtf8("男");
    quoted.age = "40";
    QTest::newRow("texts are literals")
        << quoted
        << kSpan + "and Patient_Name = 'O''Brien' and Patient_ID = '1'' or ''1''=''1' "
                   "and Patient_Sex = '" + QString::fromUtf8("男") + "' and Patient_Age = '40' ";
    Criteria times = days();
    times.testChosen = true;
    times.testCheckTimes = {1700000100, 1700000200};
    QTest::newRow("test matches as numbers")
        << times << kSpan + "and Sample_ChkDatetime in (1700000100,1700000200) ";
    Criteria none = days();
    none.testChosen = true;
    QTest::newRow("test without a match") << none << kSpan + "and 1=0 ";
}

void tst_PatientSearchFilter::filterText()
{
    QFETCH(Criteria, criteria);
    QFETCH(QString, filter);
    QCOMPARE(PatientSearchFilter::filter(criteria), filter);
}

void tst_PatientSearchFilter::resultBoundsAreExclusive_data()
{
    QTest::addColumn<double>("result");
    QTest::addColumn<bool>("matches");
    QTest::newRow("lower bound") << 1.0 << false;
    QTest::newRow("upper bound") << 5.0 << false;
    QTest::newRow("just inside") << 4.99 << true;
    QTest::newRow("above") << 5.01 << false;
    QTest::newRow("below") << 0.5 << false;
}

void tst_PatientSearchFilter::resultBoundsAreExclusive()
{
    QFETCH(double, result);
    QFETCH(bool, matches);
    const QList<TestRow> rows{{SampleKey::patientUid(1700000100, "A00123"), result}};
    QCOMPARE(PatientSearchFilter::matchingCheckTimes(rows, 1, 5).size(), matches ? 1 : 0);
}

void tst_PatientSearchFilter::checkTimesOnceInRowOrder()
{
    const QList<TestRow> rows{
        {SampleKey::patientUid(1700000300, "A00123"), 2},
        {SampleKey::patientUid(1700000100, "A00123"), 3},
        {SampleKey::patientUid(1700000300, "B00456"), 4}, // same time, other device
        {QStringLiteral("garbage"), 3},
        {SampleKey::patientUid(1700000200, "A00123"), 9},  // out of range
    };
    QCOMPARE(PatientSearchFilter::matchingCheckTimes(rows, 1, 5),
             (QList<qint64>{1700000300, 1700000100}));
}

void tst_PatientSearchFilter::init()
{
    m_db = std::make_unique<TestDatabase>("zh");
    QVERIFY(m_db->db()->isOpen());
}

void tst_PatientSearchFilter::cleanup()
{
    m_db.reset();
}

void tst_PatientSearchFilter::filterSelectsOnTheDatabase()
{
    using namespace PatientFixture;
    QVERIFY(insertSample(1700000100, "A00123", {{"Patient_Name", "O'Brien"}}));
    QVERIFY(insertSample(1700000200, "A00123", {{"Patient_Name", "OBrien"}}));
    QVERIFY(insertSample(1700000300, "B00456", {{"Patient_Name", "O'Brien"}}));
    QVERIFY(insertTest(1700000100, "A00123", 1, "ALT", 4.99));
    QVERIFY(insertTest(1700000200, "A00123", 1, "ALT", 5));
    QVERIFY(insertTest(1700000300, "B00456", 1, "ALT", 3));
    QVERIFY(insertTest(1700000300, "B00456", 2, "AST", 3));

    PatientInfoSqlTableModel *patients = m_db->db()->patientInfoModel();
    const auto rowsOf = [&](const Criteria &c) {
        patients->setFilter(PatientSearchFilter::filter(c));
        const bool ok = patients->select();
        return ok ? patients->rowCount() : -1;
    };
    Criteria byName = days();
    byName.name = "O'Brien";
    QCOMPARE(rowsOf(byName), 2);

    Criteria byTest = days();
    byTest.testChosen = true;
    byTest.testCheckTimes = PatientSearchFilter::matchingCheckTimes(
        PatientSearchFilter::resultsOf("ALT"), 1, 5);
    QCOMPARE(byTest.testCheckTimes, (QList<qint64>{1700000100, 1700000300}));
    QCOMPARE(rowsOf(byTest), 2);
    byTest.machineId = "A00123";
    QCOMPARE(rowsOf(byTest), 1);

    Criteria nothing = days();
    nothing.testChosen = true;
    nothing.testCheckTimes = PatientSearchFilter::matchingCheckTimes(
        PatientSearchFilter::resultsOf("ALT"), 10, 20);
    QCOMPARE(rowsOf(nothing), 0);
    QCOMPARE(patients->lastError().type(), QSqlError::NoError);
}

void tst_PatientSearchFilter::devicesOfEveryRow()
{
    QSqlDatabase::database().transaction();
    for (int i = 0; i < 300; ++i) {
        QVERIFY(PatientFixture::insertSample(1700000000 + i,
                                             QStringLiteral("M%1").arg(i / 50, 5, 10, QChar('0'))));
    }
    QSqlDatabase::database().commit();
    PatientInfoSqlTableModel *patients = m_db->db()->patientInfoModel();
    patients->setFilter("Machine_ID = 'M00001'");
    QVERIFY(patients->select());

    QCOMPARE(PatientSearchFilter::machines(),
             (QStringList{"M00005", "M00004", "M00003", "M00002", "M00001", "M00000"}));
    QCOMPARE(patients->filter(), QString("Machine_ID = 'M00001'"));
    QCOMPARE(patients->rowCount(), 50);
}

void tst_PatientSearchFilter::devicesNewestFirst_data()
{
    QTest::addColumn<QStringList>("stored"); // "machine time", in the order stored
    QTest::addColumn<QStringList>("devices");
    QTest::newRow("stored oldest first")
        << QStringList{"A 100", "B 200", "C 300"} << QStringList{"C", "B", "A"};
    QTest::newRow("stored newest first")
        << QStringList{"C 300", "B 200", "A 100"} << QStringList{"C", "B", "A"};
    QTest::newRow("stored in no order")
        << QStringList{"B 200", "C 300", "A 100"} << QStringList{"C", "B", "A"};
    QTest::newRow("a device's newest sample counts")
        << QStringList{"A 100", "B 200", "A 300"} << QStringList{"A", "B"};
    QTest::newRow("same newest second, the first stored first")
        << QStringList{"B 100", "A 100", "C 50"} << QStringList{"B", "A", "C"};
    QTest::newRow("an unreadable time is the oldest")
        << QStringList{"A -1", "B 100"} << QStringList{"B", "A"};
    QTest::newRow("no device number is no entry")
        << QStringList{" 400", "A 100"} << QStringList{"A"};
}

void tst_PatientSearchFilter::devicesNewestFirst()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, devices);
    for (const QString &row : stored) {
        const QStringList f = row.split(' ');
        QVERIFY(PatientFixture::insertSample(f.at(1).toLongLong(), f.at(0)));
    }
    QCOMPARE(PatientSearchFilter::machines(), devices);

    // The patient list's own order, row by row: each device where it first appears.
    PatientInfoSqlTableModel *patients = m_db->db()->patientInfoModel();
    patients->setSort(5, Qt::DescendingOrder);
    patients->setFilter(QString());
    QVERIFY(patients->select());
    QStringList listOrder;
    for (int row = 0; row < patients->rowCount(); ++row) {
        const QString machine = patients->record(row).value("Machine_ID").toString();
        if (!machine.isEmpty() && !listOrder.contains(machine))
            listOrder << machine;
    }
    QCOMPARE(listOrder, devices);
}

QTEST_GUILESS_MAIN(tst_PatientSearchFilter)
#include "tst_patientsearchfilter.moc"
