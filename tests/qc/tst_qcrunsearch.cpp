/*
 * Tests how a QC run, identified by lot, machine and check time, is written as a key, turned into
 * an SQL filter and found in a database. The first tests need no rows: they compare key texts and
 * filter strings with literals. The others insert rows through QcRunFixture and call
 * QcRunSearch::find on the result model that pages share, so find must set its own filter and
 * order and read past the model's first batch of rows.
 */
#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"
#include "qc/QcRunKey.h"
#include "qc/QcRunSearch.h"

#include "QcRunFixture.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QSqlError>
#include <QtTest>

Q_DECLARE_METATYPE(QcRunKey)

namespace {

// Local noon of a day, so the tests hold in every zone they run under.
qint64 noon(const QDate &day)
{
    return QDateTime(day, QTime(12, 0)).toSecsSinceEpoch();
}

const QDate kDay(2024, 6, 14);

// An empty machine or lot means no restriction; filter leaves the matching condition out.
QcRunSearch::Criteria dayOf(const QDate &day, const QString &machine = {},
                            const QString &lot = {})
{
    return {DayRange::ofDay(day), machine, lot};
}

} // namespace

// The QC search's rules: run keys, the filter, and which runs a search finds in a real
// database, whatever the shared model was filtered or sorted by before.
class tst_QcRunSearch : public QObject
{
    Q_OBJECT
private slots:
    void keyText_data();
    void keyText();
    void unreadableKeys_data();
    void unreadableKeys();
    void checkTimeIsWholeSeconds();
    void filterQuotesItsTexts();

    void init();
    void cleanup();
    void runsOfOneMachineAndTime_data();
    void runsOfOneMachineAndTime();
    void runsComeOldestFirst();
    void sameDayWholeLocalDay();
    void lotWithAQuote();
    void manyRowsAllRead();
    void optionListsReadTheWholeTable();
    void runFilterSelectsOneRun();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void tst_QcRunSearch::keyText_data()
{
    QTest::addColumn<QcRunKey>("run");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QcRunKey{"L1", "A00123", 1700000000}
                           << QString("L1#&#A00123#&#1700000000");
    // The key can be split again only from its end: the last separator precedes the time, the one
    // before it the machine, and the rest is the lot. Splitting at the first separator would give
    // lot L and machine 2.
    QTest::newRow("lot holds the separator")
        << QcRunKey{"L#&#2", "A00123", 1700000000} << QString("L#&#2#&#A00123#&#1700000000");
    QTest::newRow("lot ends in the separator")
        << QcRunKey{"L#&#", "A00123", 5} << QString("L#&##&#A00123#&#5");
    QTest::newRow("quote and empty machine")
        << QcRunKey{"O'Lot", "", 1} << QString("O'Lot#&##&#1");
    QTest::newRow("empty lot") << QcRunKey{"", "M1", 0} << QString("#&#M1#&#0");
}

void tst_QcRunSearch::keyText()
{
    QFETCH(QcRunKey, run);
    QFETCH(QString, text);
    QCOMPARE(run.text(), text);
    const QcRunKey back = QcRunKey::fromText(text);
    QCOMPARE(back.lot, run.lot);
    QCOMPARE(back.machineId, run.machineId);
    QCOMPARE(back.chkDatetime, run.chkDatetime);
}

void tst_QcRunSearch::unreadableKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one separator") << QString("L1#&#1700000000");
    // A time that went through a short floating-point text has lost its digits, so it is refused
    // instead of being read as 1700000000.
    QTest::newRow("time in exponent form") << QString("L1#&#A00123#&#1.7e+09");
    QTest::newRow("no time") << QString("L1#&#A00123#&#");
    QTest::newRow("negative time") << QString("L1#&#A00123#&#-5");
}

void tst_QcRunSearch::unreadableKeys()
{
    QFETCH(QString, text);
    QVERIFY(!QcRunKey::fromText(text).isValid());
}

void tst_QcRunSearch::checkTimeIsWholeSeconds()
{
    QCOMPARE(QcRunKey::checkTimeOf(QVariant(1.7e9)), qint64(1700000000));
    QCOMPARE(QcRunKey::checkTimeOf(QVariant(1718323200.0)), qint64(1718323200));
    const QcRunKey run{"L", "M", QcRunKey::checkTimeOf(QVariant(1.7e9))};
    QCOMPARE(run.text(), QString("L#&#M#&#1700000000"));
    // A value that is no number gives -1, and unreadableKeys shows that a key with a negative time
    // is not valid.
    QCOMPARE(QcRunKey::checkTimeOf(QVariant(QString("x"))), qint64(-1));
}

void tst_QcRunSearch::filterQuotesItsTexts()
{
    const DayRange days{1700000000, 1700086399};
    QCOMPARE(QcRunSearch::filter({days, {}, {}}),
             QString("Sample_ChkDatetime >= 1700000000 and Sample_ChkDatetime <= 1700086399 "));
    // A quote inside a value is doubled, so the whole lot stays one SQL text and its or and dashes
    // are compared, not executed.
    QCOMPARE(QcRunSearch::filter({days, "A'1", "L' or 1=1 --"}),
             QString("Machine_ID = 'A''1' and Sample_ChkDatetime >= 1700000000 and "
                     "Sample_ChkDatetime <= 1700086399 and Lot = 'L'' or 1=1 --'"));
}

// Qt Test calls init before each test function and each of its data rows, and cleanup after it, so
// no test sees another's rows.
void tst_QcRunSearch::init()
{
    m_db = std::make_unique<TestDatabase>("zh");
    QVERIFY(m_db->db()->isOpen());
}

void tst_QcRunSearch::cleanup()
{
    m_db.reset();
}

void tst_QcRunSearch::runsOfOneMachineAndTime_data()
{
    QTest::addColumn<QStringList>("lots");
    QTest::addColumn<int>("tests");
    QTest::addColumn<int>("runs");
    QTest::newRow("two lots at one time are two runs") << QStringList{"L1", "L2"} << 3 << 2;
    QTest::newRow("ten tests of a run are one run") << QStringList{"L1"} << 10 << 1;
}

void tst_QcRunSearch::runsOfOneMachineAndTime()
{
    QFETCH(QStringList, lots);
    QFETCH(int, tests);
    QFETCH(int, runs);
    // The key allows one machine one test at a time; lots of one time need their own tests.
    int offset = 0;
    // The offset moves on by the number of tests, so with three tests L1 gets T0 to T2 and L2 gets
    // T3 to T5.
    for (const QString &lot : lots) {
        for (int i = 0; i < tests; ++i) {
            QVERIFY(QcRunFixture::insertResult("A00123", lot, noon(kDay),
                                            QStringLiteral("T%1").arg(offset + i), 1.0));
        }
        offset += tests;
    }
    const QList<QcRunKey> found =
        QcRunSearch::find(m_db->db()->qcResultModel(), dayOf(kDay));
    QCOMPARE(found.size(), runs);
    for (int i = 0; i < runs; ++i) {
        QCOMPARE(found.at(i).lot, lots.at(i));
        QCOMPARE(found.at(i).chkDatetime, noon(kDay));
    }
}

void tst_QcRunSearch::runsComeOldestFirst()
{
    const qint64 t = noon(kDay);
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", t + 60));
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", t - 60));
    QVERIFY(QcRunFixture::insertRun("B00456", "L2", t));
    // Another page left the model sorted newest first and filtered on something else.
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    // The leftover filter would hide both L1 runs and the leftover order would reverse the result,
    // so find has to replace both.
    model->setSort(2, Qt::DescendingOrder);
    model->setFilter("Lot = 'L2'");
    model->select();

    const QList<QcRunKey> found = QcRunSearch::find(model, dayOf(kDay));
    QCOMPARE(QcRunSearch::keyTexts(found),
             (QStringList{QString("L1#&#A00123#&#%1").arg(t - 60),
                          QString("L2#&#B00456#&#%1").arg(t),
                          QString("L1#&#A00123#&#%1").arg(t + 60)}));
}

void tst_QcRunSearch::sameDayWholeLocalDay()
{
    const qint64 first = kDay.startOfDay().toSecsSinceEpoch();
    // Derived from the start of the next day and not by adding 86399, because a local day with a
    // clock change has 23 or 25 hours.
    const qint64 last = kDay.addDays(1).startOfDay().toSecsSinceEpoch() - 1;
    for (qint64 time : {first - 1, first, last, last + 1})
        QVERIFY(QcRunFixture::insertRun("A00123", "L1", double(time)));
    const QList<QcRunKey> found =
        QcRunSearch::find(m_db->db()->qcResultModel(), dayOf(kDay));
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).chkDatetime, first);
    QCOMPARE(found.at(1).chkDatetime, last);
}

void tst_QcRunSearch::lotWithAQuote()
{
    QVERIFY(QcRunFixture::insertRun("A00123", "O'Lot", noon(kDay)));
    // A near twin one second later: if the quote were dropped from the filter, this run would be
    // found instead.
    QVERIFY(QcRunFixture::insertRun("A00123", "OLot", noon(kDay) + 1));
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    const QList<QcRunKey> found = QcRunSearch::find(model, dayOf(kDay, "A00123", "O'Lot"));
    // A broken statement also yields an empty list, so the error is checked first to tell it from
    // a lot that was not found.
    QVERIFY2(model->lastError().type() == QSqlError::NoError,
             qPrintable(model->lastError().text()));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().lot, QString("O'Lot"));
    QCOMPARE(QcRunKey::fromText(found.first().text()).lot, QString("O'Lot"));
}

void tst_QcRunSearch::manyRowsAllRead()
{
    // 300 runs of 3 tests: far more rows than the model's first fetch holds.
    QSqlDatabase::database().transaction();
    // One run a minute from 09:00 to 13:59, all within the day. QSqlTableModel may fetch its rows
    // in batches, so a search that does not fetch the rest would end early.
    for (int i = 0; i < 300; ++i)
        QVERIFY(QcRunFixture::insertRun("A00123", "L1", noon(kDay) - 3 * 3600 + i * 60));
    QSqlDatabase::database().commit();
    const QList<QcRunKey> found =
        QcRunSearch::find(m_db->db()->qcResultModel(), dayOf(kDay));
    QCOMPARE(found.size(), 300);
    QCOMPARE(found.last().chkDatetime, noon(kDay) - 3 * 3600 + 299 * 60);
}

void tst_QcRunSearch::optionListsReadTheWholeTable()
{
    QSqlDatabase::database().transaction();
    for (int i = 0; i < 300; ++i)
        QVERIFY(QcRunFixture::insertRun(QStringLiteral("M%1").arg(i % 7), QStringLiteral("L%1").arg(i),
                                     noon(kDay) + i, 1));
    QSqlDatabase::database().commit();
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    // Narrows the shared model to one row. The option lists must still cover all 300 lots and must
    // not touch this filter to get them.
    model->setFilter("Lot = 'L3'");
    model->select();

    QCOMPARE(QcRunSearch::machines(),
             (QStringList{"M0", "M1", "M2", "M3", "M4", "M5", "M6"}));
    const QStringList lots = QcRunSearch::lots();
    QCOMPARE(lots.size(), 300);
    // Sorted as text, L99 would come last; L299 shows that the lots keep the order in which they
    // were stored.
    QCOMPARE(lots.last(), QString("L299"));
    // The page that filtered the model keeps its rows.
    QCOMPARE(model->filter(), QString("Lot = 'L3'"));
    QCOMPARE(model->rowCount(), 1);
}

void tst_QcRunSearch::runFilterSelectsOneRun()
{
    const qint64 t = noon(kDay);
    QVERIFY(QcRunFixture::insertRun("A00123", "L1", t, 4));
    QVERIFY(QcRunFixture::insertResult("A00123", "L2", t, "X1", 1)); // other lot, same time
    QVERIFY(QcRunFixture::insertRun("B00456", "L1", t, 2));          // other machine
    QcTestSqlTableModel *model = m_db->db()->qcResultModel();
    // Lot, machine and time are all needed: the table also holds a run that differs in lot alone
    // and one that differs in machine alone. The four rows expected are the four tests of the
    // chosen run.
    model->setFilter(QcRunSearch::runFilter({"L1", "A00123", t}));
    QVERIFY(model->select());
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(QcRunSearch::runFilter({"L'1", "A00123", 1700000000}),
             QString("Lot = 'L''1' and Machine_ID = 'A00123' and Sample_ChkDatetime = "
                     "1700000000"));
}

QTEST_GUILESS_MAIN(tst_QcRunSearch)
#include "tst_qcrunsearch.moc"
