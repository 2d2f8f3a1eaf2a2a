/*
 * Checks the SQL condition that PatientSearchFilter builds from search criteria, first as plain
 * text and then by running it on a test database. The helpers build criteria over one fixed span
 * of days, and listed() puts the resulting filter on the patient model and reads back which
 * samples it finds. The tests insert their samples and results through PatientFixture before they
 * search. The later tests cover the device list, which must not disturb the model's own filter,
 * and the query plan of the search by result.
 */
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/SampleKey.h"
#include "patient/PatientSearchFilter.h"

#include "PatientFixture.h"
#include "QueryPlan.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QtTest>

// Lets Criteria travel as a test data column through addColumn() and QFETCH. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(PatientSearchFilter::Criteria)

namespace {

using Criteria = PatientSearchFilter::Criteria;

// Both ends belong to the range, 86400 seconds in all. The row "outside the days" stores samples
// one second beyond either end.
const DayRange kDays{1700000000, 1700086399};
// Must spell out the same two numbers as kDays. The trailing space matters, as the expected texts
// append further conditions that start with "and".
const QString kSpan =
    QStringLiteral("Sample_ChkDatetime >= 1700000000 and Sample_ChkDatetime <= 1700086399 ");

Criteria days()
{
    Criteria criteria;
    criteria.days = kDays;
    return criteria;
}

// Builds on days(), so a search by result is always limited to the fixed days as well. The bounds
// go in as given, including 0.
Criteria test(const QString &name, double from, double to)
{
    Criteria criteria = days();
    criteria.testName = name;
    criteria.resultFrom = from;
    criteria.resultTo = to;
    return criteria;
}

// The samples the filter lists, as "machine@time", sorted.
QStringList listed(const Criteria &criteria)
{
    // The filter stays set on the model afterwards. resultOfTheSampleItself() relies on that when
    // it asks filterTakes() right after this call.
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    patients->setFilter(PatientSearchFilter::filter(criteria));
    // A failed query returns its error text as the one entry, so that a comparison shows the
    // message and broken SQL can't pass for an empty result.
    if (!patients->select())
        return {patients->lastError().text()};
    // Qt's SQL models may load rows in batches, and rowCount() counts the loaded ones only, so
    // everything is fetched before the loop.
    while (patients->canFetchMore())
        patients->fetchMore();
    QStringList keys;
    for (int row = 0; row < patients->rowCount(); ++row) {
        const QSqlRecord record = patients->record(row);
        keys << record.value("Machine_ID").toString() + "@"
                    + record.value("Sample_ChkDatetime").toString();
    }
    // Makes the comparison independent of the model's row order. Expected lists with several keys
    // must therefore be written in sorted order.
    keys.sort();
    return keys;
}

} // namespace

// The patient search's filter as text and on a real database, and its device list.
class tst_PatientSearchFilter : public QObject
{
    Q_OBJECT
private slots:
    void filterText_data();
    void filterText();

    // Qt Test runs init() before and cleanup() after each test and each of its data rows, so no
    // row sees samples stored by another.
    void init();
    void cleanup();
    void resultBoundsAreExclusive_data();
    void resultBoundsAreExclusive();
    void resultOfTheSampleItself_data();
    void resultOfTheSampleItself();
    void filterSelectsOnTheDatabase();
    void devicesOfEveryRow();
    void devicesNewestFirst_data();
    void devicesNewestFirst();
    void searchByResultUsesIndexes_data();
    void searchByResultUsesIndexes();

private:
    // Owns the database of the running test. It is empty between cleanup() and the next init().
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
    // A quote inside a value is doubled, so the whole input remains one literal: 1' or '1'='1
    // becomes '1'' or ''1''=''1' and is merely compared with Patient_ID.
    quoted.patientId = "1' or '1'='1";
    quoted.sexWords = QStringList{"X'Y"};
    quoted.age = "40";
    QTest::newRow("texts are literals")
        << quoted
        << kSpan + "and Patient_Name = 'O''Brien' and Patient_ID = '1'' or ''1''=''1' "
                   "and Patient_Sex = 'X''Y' and Patient_Age = '40' ";
    // One sex word gives an equality, as in the row above, while several give an "in" list. Each
    // word is quoted by itself, so O' becomes 'O'''.
    Criteria sexes = days();
    sexes.sexWords = QStringList{QString::fromUtf8("男"), "Male", "O'"};
    QTest::newRow("any of the sex words")
        << sexes
        << kSpan + "and Patient_Sex in ('" + QString::fromUtf8("男") + "','Male','O''') ";
    // The subquery ties test rows to the outer sample by a key computed from its time and machine
    // id. The bound 99999.99 has seven significant digits, so formatting it with six would turn it
    // into 100000.
    QTest::newRow("test name a literal, bounds numbers")
        << test("O'T", 0.1, 99999.99)
        << kSpan + "and EXISTS (SELECT 1 FROM Table_PatientTest t WHERE t.Patient_UID = "
               + SampleKey::patientUidSql("Table_PatientInfo.Sample_ChkDatetime",
                                          "Table_PatientInfo.Machine_ID")
               + " and t.Test_Name = 'O''T' and t.Test_Result > 0.1 "
                 "and t.Test_Result < 99999.99) ";
}

void tst_PatientSearchFilter::filterText()
{
    QFETCH(Criteria, criteria);
    QFETCH(QString, filter);
    QCOMPARE(PatientSearchFilter::filter(criteria), filter);
}

void tst_PatientSearchFilter::init()
{
    m_db = std::make_unique<TestDatabase>("zh");
    // If this fails, Qt Test skips the test function for that row, so no test runs on a closed
    // database.
    QVERIFY(m_db->db()->isOpen());
}

void tst_PatientSearchFilter::cleanup()
{
    // Destroys the old database before init() makes the next. Assigning the new one alone would
    // construct it while the old one still existed.
    m_db.reset();
}

// The search runs from 1 to 5, so results equal to either bound must be left out, while 4.99 is
// found.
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
    // The sample and its result are stored with the same time and machine id, which is what the
    // filter joins them by.
    QVERIFY(PatientFixture::insertSample(1700000100, "A00123"));
    QVERIFY(PatientFixture::insertTest(1700000100, "A00123", 1, "ALT", result));
    QCOMPARE(listed(test("ALT", 1, 5)),
             matches ? QStringList{"A00123@1700000100"} : QStringList{});
}

void tst_PatientSearchFilter::resultOfTheSampleItself_data()
{
    QTest::addColumn<QStringList>("samples"); // "machine time test result", one per test row
    QTest::addColumn<Criteria>("criteria");
    QTest::addColumn<QStringList>("found");

    const Criteria glu = test("GLU", 8, 12);
    // The time alone does not identify a sample. Here two analyzers share a second, and only the
    // one with GLU 10 lies between 8 and 12.
    QTest::newRow("another analyzer in the same second")
        << QStringList{"AAAAAA 1700000100 GLU 10", "BBBBBB 1700000100 GLU 3"} << glu
        << QStringList{"AAAAAA@1700000100"};
    QTest::newRow("its own result, not the other analyzer's")
        << QStringList{"AAAAAA 1700000100 GLU 3", "BBBBBB 1700000100 GLU 10"} << glu
        << QStringList{"BBBBBB@1700000100"};
    // The next rows vary the length of the machine id, because the key computed in SQL must equal
    // the stored one for ids of 5, 14 and 1 characters.
    QTest::newRow("machine id of five characters")
        << QStringList{"ABCDE 1700000100 GLU 10", "ABCDE 1700000200 GLU 3"} << glu
        << QStringList{"ABCDE@1700000100"};
    QTest::newRow("machine id of fourteen characters")
        << QStringList{"RV-2024-000017 1700000100 GLU 10"} << glu
        << QStringList{"RV-2024-000017@1700000100"};
    QTest::newRow("machine id of one character")
        << QStringList{"7 1700000100 GLU 10"} << glu << QStringList{"7@1700000100"};
    // A00123 is the ending of XA00123, so a key compared only by its last characters would mix up
    // the two samples.
    QTest::newRow("ids that end alike")
        << QStringList{"A00123 1700000100 GLU 10", "XA00123 1700000100 GLU 3"} << glu
        << QStringList{"A00123@1700000100"};
    // Both 9 and 11 match, but EXISTS yields the sample once, where a plain join would list it
    // twice.
    QTest::newRow("several results of the test, listed once")
        << QStringList{"A00123 1700000100 GLU 9", "A00123 1700000100 GLU 11"} << glu
        << QStringList{"A00123@1700000100"};
    // Name and range must hold for the same test row: AST 10 has the wrong name, and GLU 30 is out
    // of range.
    QTest::newRow("another test in range is no match")
        << QStringList{"A00123 1700000100 AST 10", "A00123 1700000100 GLU 30"} << glu
        << QStringList{};
    // The stored number is compared as it is. 180 divided by 18 would be 10 and so within 8 to 12,
    // yet the sample is not found.
    QTest::newRow("compared in the unit stored")
        << QStringList{"A00123 1700000100 GLU 180", "A00123 1700000200 GLU 9.5"} << glu
        << QStringList{"A00123@1700000200"};
    Criteria device = glu;
    device.machineId = "BBBBBB";
    QTest::newRow("the chosen device only")
        << QStringList{"AAAAAA 1700000100 GLU 10", "BBBBBB 1700000100 GLU 10"} << device
        << QStringList{"BBBBBB@1700000100"};
    QTest::newRow("outside the days")
        << QStringList{"A00123 1699999999 GLU 10", "A00123 1700086400 GLU 10"} << glu
        << QStringList{};
    // With a lower bound of 0 the condition is "> 0", so a result of exactly 0 drops out and 0.01
    // stays.
    QTest::newRow("an empty lower bound is 0")
        << QStringList{"A00123 1700000100 GLU 0", "A00123 1700000200 GLU 0.01"}
        << test("GLU", 0, 12) << QStringList{"A00123@1700000200"};
    // No number is both above 0 and below 0, so the list is empty even though a result of 5
    // exists.
    QTest::newRow("both bounds empty find nothing")
        << QStringList{"A00123 1700000100 GLU 0", "A00123 1700000200 GLU 5"}
        << test("GLU", 0, 0) << QStringList{};
    // 0.29 * 100 is slightly below 29 in floating point. A bound cut to whole hundredths that way
    // would become 0.28 and let the result 0.29 in.
    QTest::newRow("two-decimal bounds read exactly")
        << QStringList{"A00123 1700000100 GLU 0.29", "A00123 1700000200 GLU 0.3",
                       "A00123 1700000300 GLU 0.31", "A00123 1700000400 GLU 0.57"}
        << test("GLU", 0.29, 0.57) << QStringList{"A00123@1700000200", "A00123@1700000300"};
}

void tst_PatientSearchFilter::resultOfTheSampleItself()
{
    QFETCH(QStringList, samples);
    QFETCH(Criteria, criteria);
    QFETCH(QStringList, found);
    int id = 0;
    for (const QString &sample : samples) {
        const QStringList f = sample.split(' ');
        const qint64 time = f.at(1).toLongLong();
        // Several entries can name the same sample, so its patient row is inserted at the first of
        // them only. The results are added each time, under a fresh id.
        if (!PatientFixture::count("SELECT count(*) FROM Table_PatientInfo WHERE Machine_ID = ? "
                                   "AND Sample_ChkDatetime = ?",
                                   {f.at(0), time}))
            QVERIFY(PatientFixture::insertSample(time, f.at(0)));
        QVERIFY(PatientFixture::insertTest(time, f.at(0), ++id, f.at(2), f.at(3).toDouble()));
    }
    QCOMPARE(listed(criteria), found);
    // The page asks the same filter whether a changed sample belongs in the list.
    for (const QString &sample : samples) {
        const QStringList f = sample.split(' ');
        const SampleKey key{f.at(1).toLongLong(), f.at(0)};
        // Must follow listed(), which has set the filter for these criteria. A sample is expected
        // to pass exactly when the list contains it.
        QCOMPARE(m_db->db()->patientInfoModel()->filterTakes(key),
                 found.contains(f.at(0) + "@" + f.at(1)));
    }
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
    // Returns -1 when the query fails, so that an SQL error can't be taken for zero rows.
    const auto rowsOf = [&](const Criteria &c) {
        patients->setFilter(PatientSearchFilter::filter(c));
        const bool ok = patients->select();
        return ok ? patients->rowCount() : -1;
    };
    Criteria byName = days();
    byName.name = "O'Brien";
    // Finds the samples at 1700000100 and 1700000300. The one named OBrien, without the quote,
    // must not match.
    QCOMPARE(rowsOf(byName), 2);

    Criteria byTest = test("ALT", 1, 5);
    // ALT 4.99 and 3 lie inside 1 to 5. The sample at 1700000200 has exactly 5 and is left out.
    QCOMPARE(listed(byTest), (QStringList{"A00123@1700000100", "B00456@1700000300"}));
    byTest.machineId = "A00123";
    QCOMPARE(rowsOf(byTest), 1);

    QCOMPARE(rowsOf(test("ALT", 10, 20)), 0);
    // Confirms that the zero rows above come from a query that ran, not from one that failed.
    QCOMPARE(patients->lastError().type(), QSqlError::NoError);
}

void tst_PatientSearchFilter::devicesOfEveryRow()
{
    // One transaction around the 300 inserts saves a commit for each of them.
    QSqlDatabase::database().transaction();
    for (int i = 0; i < 300; ++i) {
        // Fifty samples per device, with the number padded to five digits: i = 120 gives 120 / 50
        // = 2, hence M00002. Later devices get later times.
        QVERIFY(PatientFixture::insertSample(1700000000 + i,
                                             QStringLiteral("M%1").arg(i / 50, 5, 10, QChar('0'))));
    }
    QSqlDatabase::database().commit();
    PatientInfoSqlTableModel *patients = m_db->db()->patientInfoModel();
    // Narrows the model to one device first. machines() must still return all six and leave this
    // filter and its 50 rows untouched.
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
    // A has both the oldest and the newest sample. Its 300 beats B's 200, so A comes first.
    QTest::newRow("a device's newest sample counts")
        << QStringList{"A 100", "B 200", "A 300"} << QStringList{"A", "B"};
    // B and A tie at 100, and the order of storing decides, not the alphabet.
    QTest::newRow("same newest second, the first stored first")
        << QStringList{"B 100", "A 100", "C 50"} << QStringList{"B", "A", "C"};
    QTest::newRow("an unreadable time is the oldest")
        << QStringList{"A -1", "B 100"} << QStringList{"B", "A"};
    // Splitting " 400" at the space gives an empty machine id and the time 400. Though newest, it
    // must not appear among the devices.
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
    // The column is given by its position, so this line depends on the column order of the patient
    // table.
    patients->setSort(5, Qt::DescendingOrder);
    patients->setFilter(QString());
    QVERIFY(patients->select());
    QStringList listOrder;
    for (int row = 0; row < patients->rowCount(); ++row) {
        const QString machine = patients->record(row).value("Machine_ID").toString();
        // Keeps a device at its first row, which is its newest sample under this sort, and skips
        // empty ids as machines() has to.
        if (!machine.isEmpty() && !listOrder.contains(machine))
            listOrder << machine;
    }
    QCOMPARE(listOrder, devices);
}

void tst_PatientSearchFilter::searchByResultUsesIndexes_data()
{
    QTest::addColumn<QString>("select");
    // The patient search by a test result, as the page's list runs it.
    PatientSearchFilter::Criteria search;
    search.days = {1700000000, 1700086399};
    search.testName = QStringLiteral("ALT");
    search.resultFrom = 10;
    search.resultTo = 50;
    // The order belongs to the checked statement, because sorting can change which index the
    // database picks.
    const QString newestFirst = " ORDER BY Table_PatientInfo.Sample_ChkDatetime DESC";
    QTest::newRow("every device's day with a test result")
        << "SELECT * FROM Table_PatientInfo WHERE " + PatientSearchFilter::filter(search)
               + newestFirst;
    // Continues with the same criteria. The first row already holds its finished text, so these
    // changes affect the second query only.
    search.machineId = QStringLiteral("000001");
    search.sexWords = QStringList{"M", "男"};
    QTest::newRow("one device's day with a test result and a sex")
        << "SELECT * FROM Table_PatientInfo WHERE " + PatientSearchFilter::filter(search)
               + newestFirst;
}

void tst_PatientSearchFilter::searchByResultUsesIndexes()
{
    QFETCH(QString, select);
    const QString plan = QueryPlan::of(select);
    const QString fault = QueryPlan::fault(plan);
    // An empty fault means the plan is accepted. Otherwise the message carries the whole plan, so
    // the failure can be read without rerunning the query.
    QVERIFY2(fault.isEmpty(), qPrintable(fault + QLatin1Char('\n') + plan));
}

// Creates a core application without a GUI, which Qt needs for loading its SQL driver plugins.
QTEST_GUILESS_MAIN(tst_PatientSearchFilter)
#include "tst_patientsearchfilter.moc"
