#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientListWindows.h"
#include "database/SampleStore.h"
#include "database/TableNames.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"

#include "StoredRows.h"
#include "TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using StoredRows::exec;

// 1,000 samples a minute apart from this time on, the even ones of analyzer 000001, the odd
// ones of 000002; the list shows the newest first.
const qint64 kFirst = 1714960800;
constexpr int kSamples = 1000;
const QString kDay = QStringLiteral("Sample_ChkDatetime >= %1 and Sample_ChkDatetime <= %2");

qint64 timeOf(int i)
{
    return kFirst + 60 * i;
}

QString machineOf(int i)
{
    return i % 2 ? QStringLiteral("000002") : QStringLiteral("000001");
}

bool insertRow(qint64 time, const QVariant &machine, const QString &name = QStringLiteral("P"))
{
    return exec(QStringLiteral("INSERT INTO Table_PatientInfo (Patient_Name, Sample_ChkDatetime, "
                               "Machine_ID, Panel_Errcode) VALUES (?, ?, ?, 0)"),
                {name, time, machine});
}

// What the file holds for a filter, in the list's order (the rows without a key last).
QList<SampleKey> storedKeys(const QString &filter)
{
    QList<SampleKey> keys;
    const QString where = filter.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filter);
    QSqlQuery q;
    q.exec(QStringLiteral("SELECT Sample_ChkDatetime, Machine_ID FROM Table_PatientInfo WHERE "
                          "Sample_ChkDatetime IS NOT NULL AND Machine_ID IS NOT NULL")
           + where + QStringLiteral(" ORDER BY Sample_ChkDatetime DESC, Machine_ID DESC"));
    while (q.next())
        keys.append({q.value(0).toLongLong(), q.value(1).toString()});
    q.exec(QStringLiteral("SELECT COUNT(*) FROM Table_PatientInfo WHERE (Sample_ChkDatetime IS "
                          "NULL OR Machine_ID IS NULL)")
           + where);
    q.next();
    for (int i = q.value(0).toInt(); i > 0; --i)
        keys.append(SampleKey());
    return keys;
}

QList<SampleKey> listedKeys(const PatientListModel &model)
{
    QList<SampleKey> keys;
    for (int row = 0; row < model.rowCount(); ++row)
        keys.append(model.sampleKey(row));
    return keys;
}

// The list, or its slice, is what the file holds, row for row.
void checkListedAsStored(const PatientListModel &model)
{
    const QList<SampleKey> stored = storedKeys(model.filter());
    QCOMPARE(model.wholeRows(), stored.size());
    QCOMPARE(listedKeys(model), stored.mid(model.sliceFirst(), model.rowCount()));
}

SampleKey keyOf(int i)
{
    return {timeOf(i), machineOf(i)};
}

bool store(const SampleKey &key, const QString &name = QStringLiteral("Stored"))
{
    PatientSample sample;
    sample.name = name;
    sample.chkDatetime = key.chkDatetime;
    sample.machineId = key.machineId;
    return SampleStore::instance()->store(sample, "SerialCom").isStored();
}

} // namespace

class tst_PatientListModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowsShiftWithTheList();
    void windowsPlaceASampleOnlyWhereTheyKnow();
    void readsEveryFilterInOrder_data();
    void readsEveryFilterInOrder();
    void farRowsAreOneWindowAway_data();
    void farRowsAreOneWindowAway();
    void holdsNoReadOpen();
    void followsTheStore_data();
    void followsTheStore();
    void aSliceShowsItsPartOfTheList_data();
    void aSliceShowsItsPartOfTheList();
    void aBurstEntersAtTheEndOfTheInterval_data();
    void aBurstEntersAtTheEndOfTheInterval();
    void aMultiDeleteLeavesEveryRowItsSample_data();
    void aMultiDeleteLeavesEveryRowItsSample();
    void passesTheModelTester();
    void ticksBelongToSamples();
    void tickAllLeavesLaterSamplesUnticked();
    void refreshCarriesTheViewsRowsByKey_data();
    void refreshCarriesTheViewsRowsByKey();
    void recordOfARow();

private:
    // Plays one event of a sequence on the model (see followsTheStore's table).
    void play(PatientListModel &model, const QString &event);
    // Plays a sequence of events (separated by spaces), `check` after each; false once the
    // test has failed.
    bool playAll(PatientListModel &model, const QString &events,
                 const std::function<void(const QString &event)> &check = {});

    std::unique_ptr<TestDatabase> m_db;
    QList<QPersistentModelIndex> m_pins;
    QList<SampleKey> m_pinned;
    QVector<SampleKey> m_deleted; // while a "removemany" deletes them
};

void tst_PatientListModel::initTestCase()
{
    // The spies read layoutChanged's arguments.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
}

void tst_PatientListModel::init()
{
    m_db = std::make_unique<TestDatabase>();
    QSqlDatabase::database().transaction();
    for (int i = 0; i < kSamples; ++i)
        QVERIFY(insertRow(timeOf(i), machineOf(i)));
    QVERIFY(QSqlDatabase::database().commit());
}

void tst_PatientListModel::cleanup()
{
    ClockTimer::drive(false);
    m_pins.clear();
    m_pinned.clear();
    m_db.reset();
}

void tst_PatientListModel::windowsShiftWithTheList()
{
    PatientListWindows windows(3, 4);
    const auto rows = [](int from, int count) {
        QVector<PatientListRow> out;
        for (int i = from; i < from + count; ++i)
            out.append({keyOf(kSamples - i), {}});
        return out;
    };
    windows.add(0, rows(0, 3));
    windows.add(10, rows(10, 3));
    // A sample entering at row 1 goes into the first window; the second moves down.
    windows.insert(1, {keyOf(5000), {}});
    QCOMPARE(windows.windows().at(0).rows.size(), 4);
    QCOMPARE(windows.peek(1)->key, keyOf(5000));
    QCOMPARE(windows.windows().at(1).first, 11);
    QCOMPARE(windows.peek(11)->key, keyOf(kSamples - 10));
    // Grown past its size, the window gives up its far end.
    windows.insert(0, {keyOf(5001), {}});
    QCOMPARE(windows.windows().at(0).rows.size(), 4);
    QCOMPARE(windows.windows().at(1).first, 12);
    windows.remove(12);
    QCOMPARE(windows.peek(11), nullptr);
    QCOMPARE(windows.peek(12)->key, keyOf(kSamples - 11));
    // A fourth window pushes out the one read longest ago, unless it is pinned.
    windows.add(30, rows(30, 2));
    windows.add(40, rows(40, 2), {0});
    QCOMPARE(windows.windows().size(), 3);
    QVERIFY(windows.peek(0));
    QCOMPARE(windows.peek(12), nullptr);
}

void tst_PatientListModel::windowsPlaceASampleOnlyWhereTheyKnow()
{
    PatientListWindows windows(4, 100);
    QVector<PatientListRow> top;
    for (int i : {10, 8, 6})
        top.append({keyOf(i), {}});
    QVector<PatientListRow> lower;
    for (int i : {3, 2})
        lower.append({keyOf(i), {}});
    windows.add(0, top);
    windows.add(20, lower);
    QCOMPARE(windows.placeOf(keyOf(11), 22), 0);   // above the list's top row
    QCOMPARE(windows.placeOf(keyOf(7), 22), 2);    // between two held rows
    QCOMPARE(windows.placeOf(keyOf(5), 22), -1);   // after a window, rows unread below
    QCOMPARE(windows.placeOf(keyOf(1), 22), 22);   // after the list's last row
    QCOMPARE(windows.lastRowAbove(keyOf(5)), 2);
    QCOMPARE(windows.lastRowAbove(keyOf(11)), -1);
    QCOMPARE(windows.rowOf(keyOf(2)), 21);
}

void tst_PatientListModel::readsEveryFilterInOrder_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("order"); // how the rows are asked for
    const QString day = kDay.arg(timeOf(100)).arg(timeOf(899));
    for (const char *order : {"down", "up", "scattered"}) {
        QTest::newRow(qPrintable(QStringLiteral("every sample, %1").arg(order)))
            << QString() << order;
        QTest::newRow(qPrintable(QStringLiteral("a span of time, %1").arg(order)))
            << day << order;
        QTest::newRow(qPrintable(QStringLiteral("one analyzer's span, %1").arg(order)))
            << "Machine_ID = '000002' and " + day << order;
    }
    QTest::newRow("a machine with a quote") << "Machine_ID = 'A''1'" << "down";
    QTest::newRow("nothing") << "0 = 1" << "down";
}

void tst_PatientListModel::readsEveryFilterInOrder()
{
    QFETCH(QString, filter);
    QFETCH(QString, order);
    QVERIFY(insertRow(timeOf(500) + 1, "A'1"));
    // Rows an older file may hold: they can be listed, after the keyed ones.
    QVERIFY(insertRow(timeOf(400) + 1, QVariant()));
    PatientListModel model;
    model.setFilter(filter);
    const QList<SampleKey> expected = storedKeys(filter);
    QCOMPARE(model.rowCount(), expected.size());
    QVector<int> rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(row);
    if (order == "up")
        std::reverse(rows.begin(), rows.end());
    if (order == "scattered") {
        // Every seventh row from the middle on, wrapping around: reads far from every window.
        QVector<int> scattered;
        for (int i = 0; i < rows.size(); ++i)
            scattered.append((rows.size() / 2 + 7 * i) % rows.size());
        rows = scattered;
    }
    QList<SampleKey> got;
    for (int row = 0; row < expected.size(); ++row)
        got.append(SampleKey());
    for (int row : qAsConst(rows))
        got[row] = model.sampleKey(row);
    QCOMPARE(got, expected);
    QVERIFY(model.heldRows() <= PatientListModel::kMaxWindows * 2 * PatientListModel::kWindowRows);
}

void tst_PatientListModel::farRowsAreOneWindowAway_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("the last row") << kSamples - 1;
    QTest::newRow("the middle") << kSamples / 2;
    QTest::newRow("a quarter from the end") << 3 * kSamples / 4;
}

void tst_PatientListModel::farRowsAreOneWindowAway()
{
    QFETCH(int, row);
    PatientListModel model;
    model.setFilter(QString());
    QCOMPARE(model.rowCount(), kSamples);
    // The scroll bar knows the whole list at once; a far row is one window's read.
    QCOMPARE(model.sampleKey(row), keyOf(kSamples - 1 - row));
    QCOMPARE(model.heldRows(), PatientListModel::kWindowRows);
    QCOMPARE(model.sampleKey(0), keyOf(kSamples - 1));
    QCOMPARE(model.heldRows(), 2 * PatientListModel::kWindowRows);
}

void tst_PatientListModel::holdsNoReadOpen()
{
    PatientListModel model;
    model.setFilter(QString());
    (void)model.sampleKey(kSamples / 2);
    (void)model.data(model.index(3, 0));
    // Stored while the list stands half read: every frame of the log goes back into the file,
    // and the log starts over.
    for (int i = 0; i < 20; ++i)
        QVERIFY(store({timeOf(kSamples + i), QStringLiteral("000003")}));
    QCOMPARE(model.rowCount(), kSamples + 20);
    QSqlQuery checkpoint;
    QVERIFY(checkpoint.exec("PRAGMA wal_checkpoint(TRUNCATE)") && checkpoint.next());
    QCOMPARE(checkpoint.value(0).toInt(), 0); // not busy: no reader holds the log
    checkpoint.finish();
    QCOMPARE(QFileInfo(m_db->filePath() + "-wal").size(), 0);
}

bool tst_PatientListModel::playAll(PatientListModel &model, const QString &events,
                                   const std::function<void(const QString &event)> &check)
{
    for (const QString &event : events.split(' ')) {
        play(model, event);
        if (QTest::currentTestFailed())
            return false;
        if (check)
            check(event);
        if (QTest::currentTestFailed())
            return false;
    }
    return true;
}

void tst_PatientListModel::play(PatientListModel &model, const QString &event)
{
    const QStringList word = event.split(':');
    const int n = word.value(1).toInt();
    if (word.at(0) == "read") {
        // The view paints a screen of rows from there.
        for (int row = n; row < std::min(n + 30, model.rowCount()); ++row)
            (void)model.data(model.index(row, 0));
    } else if (word.at(0) == "pin") {
        m_pins.append(QPersistentModelIndex(model.index(n, 0)));
        m_pinned.append(model.sampleKey(n));
    } else if (word.at(0) == "store") {
        // A sample the given minutes after the first one (negative: before it).
        QVERIFY(store({kFirst + 60 * n + 30, QStringLiteral("000003")}));
    } else if (word.at(0) == "remove") {
        const SampleKey key = storedKeys(model.filter()).value(n);
        QVERIFY(SampleStore::instance()->remove({key}).isStored());
        for (int i = 0; i < m_pinned.size(); ++i) {
            if (m_pinned.at(i) == key)
                m_pinned[i] = SampleKey();
        }
    } else if (word.at(0) == "removetwo") {
        const QList<SampleKey> stored = storedKeys(model.filter());
        QVERIFY(SampleStore::instance()->remove({stored.value(n), stored.value(n + 600)})
                    .isStored());
    } else if (word.at(0) == "removemany") {
        // Samples at these rows of the whole file, in one delete, as the page's is.
        const QList<SampleKey> stored = storedKeys(QString());
        QVector<SampleKey> keys;
        for (const QString &row : word.value(1).split('/'))
            keys.append(stored.value(row.toInt()));
        m_deleted = keys;
        const bool removed = SampleStore::instance()->remove(keys).isStored();
        m_deleted.clear();
        QVERIFY(removed);
    } else if (word.at(0) == "rename") {
        const SampleKey key = storedKeys(QString()).value(n);
        QVERIFY(SampleStore::instance()
                    ->save(key, {{PatientInfoTable::Patient_Name, word.value(2)}})
                    .isStored());
    } else if (word.at(0) == "wait") {
        Clock::advanceMonotonic(n);
    } else if (word.at(0) == "slice") {
        model.setSliceFirst(n);
    } else if (word.at(0) == "filter") {
        model.setFilter(word.value(1) == "all" ? QString()
                                               : "Patient_Name = " + word.value(1));
    } else {
        QFAIL(qPrintable("no such event: " + event));
    }
}

void tst_PatientListModel::followsTheStore_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("inserted"); // rows inserted, one signal each
    QTest::addColumn<int>("removed");

    QTest::newRow("a new sample enters at the top")
        << "read:0 pin:5 store:2000" << 1 << 0;
    QTest::newRow("at the top while the view stands at the end")
        << "read:970 pin:980 store:2000" << 1 << 0;
    QTest::newRow("an old sample enters inside the window in sight")
        << "read:0 pin:2 pin:20 store:990" << 1 << 0;
    QTest::newRow("an old sample enters where nothing is held")
        << "read:0 read:970 pin:975 store:300" << 1 << 0;
    QTest::newRow("after the last row") << "read:970 pin:999 store:-5" << 1 << 0;
    QTest::newRow("a renamed sample leaves a name's list")
        << "filter:'P' read:0 rename:3:Q pin:0" << 0 << 1;
    QTest::newRow("a sample renamed into the listed name enters")
        << "filter:'Q' rename:500:Q rename:3:Q" << 2 << 0;
    QTest::newRow("a renamed sample that stays is read again")
        << "read:0 pin:4 rename:4:New" << 0 << 0;
    QTest::newRow("removed while held") << "read:0 pin:3 remove:2" << 0 << 1;
    QTest::newRow("the pinned sample removed") << "read:0 pin:3 remove:3" << 0 << 1;
    QTest::newRow("removed where nothing is held")
        << "read:0 pin:1 remove:500" << 0 << 1;
    QTest::newRow("two removed, one held and one not")
        << "read:0 pin:10 removetwo:5" << 0 << 2;
    QTest::newRow("a burst at the top, the view far below")
        << "read:600 pin:610 store:2001 store:2002 store:2003 remove:0" << 3 << 1;
}

void tst_PatientListModel::followsTheStore()
{
    QFETCH(QString, events);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    PatientListModel model;
    model.setFilter(QString());
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    int resets = 0;
    connect(&model, &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });
    int filters = 0;
    const bool played = playAll(model, events, [&](const QString &event) {
        filters += event.startsWith("filter");
        // After every event the list is what the file holds, row for row.
        QCOMPARE(listedKeys(model), storedKeys(model.filter()));
    });
    if (!played)
        return;
    QCOMPARE(inserts.size(), inserted);
    QCOMPARE(removals.size(), removed);
    // Nothing but a new filter starts the list anew; no event needed a reading again.
    QCOMPARE(resets, filters);
    QCOMPARE(layouts.size(), 0);
    for (int i = 0; i < m_pins.size(); ++i) {
        if (m_pinned.at(i).isValid())
            QCOMPARE(model.sampleKey(m_pins.at(i).row()), m_pinned.at(i));
        else
            QVERIFY(!m_pins.at(i).isValid());
    }
}

void tst_PatientListModel::aSliceShowsItsPartOfTheList_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("first");   // the slice's first row in the whole list, after them
    QTest::addColumn<int>("rows");    // the slice's rows
    QTest::addColumn<int>("shifts");  // samples that entered or left outside the slice
    QTest::addColumn<int>("lost");    // views' indexes left outside the slice

    // The list of 1,000 samples is shown 100 rows at a time.
    QTest::newRow("a list shown from its top takes a new sample in")
        << "read:0 pin:5 store:2000" << 0 << 101 << 0 << 0;
    QTest::newRow("further down, the slice moves along with its samples")
        << "slice:500 read:0 pin:10 store:2000" << 501 << 100 << 1 << 0;
    QTest::newRow("a sample entering below the slice")
        << "read:0 pin:3 store:-5" << 0 << 100 << 1 << 0;
    QTest::newRow("a sample entering among the slice's rows")
        << "slice:500 read:0 pin:3 pin:80 store:449" << 500 << 101 << 0 << 0;
    QTest::newRow("removed above the slice")
        << "slice:500 read:0 pin:2 remove:10" << 499 << 100 << 1 << 0;
    QTest::newRow("removed in the slice") << "slice:500 read:0 pin:2 remove:520" << 500 << 99
                                          << 0 << 0;
    QTest::newRow("removed below the slice") << "read:0 pin:2 remove:700" << 0 << 100 << 1 << 0;
    QTest::newRow("moved away from a view's row, and back")
        << "read:0 pin:5 pin:90 slice:50 slice:0" << 0 << 100 << 0 << 1;
    QTest::newRow("moved past the end, it stops at the list's end")
        << "slice:5000 read:0 pin:99" << 900 << 100 << 0 << 0;
    QTest::newRow("a burst at the top while the slice stands far below")
        << "slice:600 read:0 pin:10 store:2001 store:2002 store:2003 remove:0" << 602 << 100
        << 4 << 0;
    QTest::newRow("a new list starts at its top") << "slice:600 filter:all" << 0 << 100 << 0 << 0;
}

void tst_PatientListModel::aSliceShowsItsPartOfTheList()
{
    QFETCH(QString, events);
    QFETCH(int, first);
    QFETCH(int, rows);
    QFETCH(int, shifts);
    QFETCH(int, lost);
    PatientListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setMaxSliceRows(100);
    model.setFilter(QString());
    QVERIFY(model.isSliced());
    QSignalSpy shifted(&model, &PatientListModel::sliceShifted);
    // After every event the slice is its part of what the file holds.
    const bool played =
        playAll(model, events, [&](const QString &) { checkListedAsStored(model); });
    if (!played)
        return;
    QCOMPARE(model.sliceFirst(), first);
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(shifted.size(), shifts);
    int lostPins = 0;
    for (int i = 0; i < m_pins.size(); ++i) {
        if (!m_pins.at(i).isValid()) {
            ++lostPins;
            continue;
        }
        QCOMPARE(model.sampleKey(m_pins.at(i).row()), m_pinned.at(i));
    }
    QCOMPARE(lostPins, lost);
    // A sample stands in the whole list where the file has it, in the slice or not.
    const QList<SampleKey> stored = storedKeys(model.filter());
    for (int row : {0, first, first + rows - 1, int(stored.size()) - 1})
        QCOMPARE(model.wholeRowOf(stored.at(row)), row);
    QCOMPARE(model.rowOf(stored.at(first)), 0);
    // Rows are numbered in the whole list.
    QCOMPARE(model.headerData(0, Qt::Vertical).toInt(), first + 1);
    if (first > 0)
        QCOMPARE(model.rowOf(stored.at(0)), -1);
}

void tst_PatientListModel::aBurstEntersAtTheEndOfTheInterval_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("waiting"); // stored, not yet listed, after the events
    // Blocks of rows inserted in all: samples that enter next to each other go in as one.
    QTest::addColumn<int>("blocks");

    QTest::newRow("the first after a quiet spell at once") << "read:0 store:2000" << 0 << 1;
    QTest::newRow("the rest of a burst waits") << "read:0 store:2000 store:2001 store:2002" << 2 << 2;
    QTest::newRow("not a moment before the interval ends")
        << "read:0 store:2000 store:2001 wait:249" << 1 << 2;
    QTest::newRow("and enters at its end") << "read:0 store:2000 store:2001 wait:250" << 0 << 2;
    QTest::newRow("a quiet interval later, at once again")
        << "read:0 store:2000 wait:300 store:2001" << 0 << 2;
    QTest::newRow("in list order, whatever order they came in")
        << "read:0 read:970 store:2000 store:3000 store:-5 store:500 store:2500 wait:250" << 0 << 4;
    QTest::newRow("a removal lets the waiting enter first")
        << "read:0 store:2000 store:2001 store:2002 remove:0" << 0 << 2;
    QTest::newRow("so does an edit of a waiting sample")
        << "read:0 store:2000 store:2001 rename:0:New" << 0 << 2;
    QTest::newRow("a burst at the top and one far below, the view in the middle")
        << "read:480 pin:490 store:2000 store:2003 store:2001 store:-7 store:2002 store:-6 wait:250"
        << 0 << 3;
    QTest::newRow("a burst among the rows in sight, each between two")
        << "read:0 store:2000 store:995 store:996 store:997 wait:250" << 0 << 4;
    QTest::newRow("rows read far away while a burst waits stand where the list has them")
        << "read:0 store:2000 store:2001 store:2002 store:400 read:600 read:300 read:999 wait:250"
        << 0 << 3;
    QTest::newRow("a new list counts the waiting in")
        << "read:0 store:2000 store:2001 filter:all" << 0 << 1;
}

void tst_PatientListModel::aBurstEntersAtTheEndOfTheInterval()
{
    // The page's pace on the driven clock: results stored within the interval wait for its
    // end and enter together; nothing is lost or listed twice on the way.
    QFETCH(QString, events);
    QFETCH(int, waiting);
    QFETCH(int, blocks);
    ClockTimer::drive(true, 1000000);
    PatientListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setArrivalInterval(250);
    model.setFilter(QString());
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    if (!playAll(model, events))
        return;
    const QList<SampleKey> stored = storedKeys(model.filter());
    QCOMPARE(model.rowCount(), stored.size() - waiting);
    if (waiting == 0)
        QCOMPARE(listedKeys(model), stored);
    Clock::advanceMonotonic(250);
    QCOMPARE(listedKeys(model), stored);
    QCOMPARE(model.sampleKey(0), stored.first());
    QCOMPARE(inserts.size(), blocks);
    for (int i = 0; i < m_pins.size(); ++i)
        QCOMPARE(model.sampleKey(m_pins.at(i).row()), m_pinned.at(i));
}

void tst_PatientListModel::aMultiDeleteLeavesEveryRowItsSample_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("slice"); // the most rows shown at a time; 0: the whole list

    // Rows of the whole file of 5,000 samples; the view has read the first window, the model
    // holds only a few windows.
    QTest::newRow("held and unheld, above and below the view's rows")
        << "read:0 pin:3 removemany:5/150/1300/2450/3700/4990" << 0;
    QTest::newRow("none of them held") << "read:0 removemany:1300/1301/1302/2600/3999" << 0;
    QTest::newRow("held ones only") << "read:0 pin:50 removemany:1/2/3/100" << 0;
    QTest::newRow("the view far down, among them")
        << "read:2600 pin:2610 removemany:0/1400/2605/2611/2612/4900" << 0;
    QTest::newRow("some of them not in a name's list")
        << "filter:'P' read:0 rename:7:Q rename:2400:Q removemany:5/7/1300/2400/3800" << 0;
    QTest::newRow("above, in and below a slice")
        << "slice:2500 read:0 pin:10 removemany:3/1450/2520/2530/2599/3900" << 100;
    QTest::newRow("a slice, none held") << "slice:1300 removemany:10/1320/1350/3700" << 100;
}

void tst_PatientListModel::aMultiDeleteLeavesEveryRowItsSample()
{
    // The store removes every ticked sample, then tells the list, which lets them go one row
    // at a time: a view reading rows by offset between two of them (a row not held is read
    // from the file, which already lacks those still to go) reads each row's own sample.
    QFETCH(QString, events);
    QFETCH(int, slice);
    // More than the model holds: rows read between two removals are read from the file.
    QSqlDatabase::database().transaction();
    for (int i = 1; i <= 4000; ++i)
        QVERIFY(insertRow(timeOf(-i), machineOf(i)));
    QVERIFY(QSqlDatabase::database().commit());
    PatientListModel model;
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (slice > 0)
        model.setMaxSliceRows(slice);
    model.setFilter(QString());
    // As a view paints: rows spread over the list, read after every removal, each a sample
    // of the file or one of those still to go, in the list's order.
    int reads = 0;
    QStringList misread;
    const auto readAlong = [&] {
        SampleKey above;
        for (int row = 0; row < model.rowCount(); row += 37, ++reads) {
            const SampleKey key = model.sampleKey(row);
            if (!key.isValid() || (above.isValid() && !PatientListOrder::before(above, key)))
                misread << QStringLiteral("row %1 out of order").arg(row);
            above = key;
        }
    };
    connect(&model, &QAbstractItemModel::rowsRemoved, this, readAlong);
    connect(&model, &PatientListModel::sliceShifted, this, readAlong);
    // A row that leaves in a delete is a deleted sample, never a neighbour still in the file.
    connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex &, int first, int last) {
                for (int row = first; row <= last && !m_deleted.isEmpty(); ++row) {
                    if (!m_deleted.contains(model.sampleKey(row)))
                        misread << QStringLiteral("row %1 left, not deleted").arg(row);
                }
            });
    const bool played =
        playAll(model, events, [&](const QString &) { checkListedAsStored(model); });
    if (!played)
        return;
    QVERIFY(reads > 0);
    QVERIFY2(misread.isEmpty(), qPrintable(misread.join(", ")));
    for (int i = 0; i < m_pins.size(); ++i) {
        if (m_pins.at(i).isValid())
            QCOMPARE(model.sampleKey(m_pins.at(i).row()), m_pinned.at(i));
    }
}

void tst_PatientListModel::passesTheModelTester()
{
    PatientListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFilter(QString());
    (void)model.sampleKey(kSamples - 1);
    (void)model.sampleKey(kSamples / 2);
    QPersistentModelIndex kept(model.index(kSamples / 2, 3));
    QVERIFY(store({timeOf(kSamples + 5), "000004"}));
    QVERIFY(store({timeOf(300) + 7, "000004"}));
    QVERIFY(SampleStore::instance()->remove({keyOf(10), keyOf(700)}).isStored());
    QCOMPARE(model.sampleKey(kept.row()), keyOf(kSamples / 2 - 1));
    model.setFilter(kDay.arg(timeOf(200)).arg(timeOf(260)));
    QCOMPARE(model.rowCount(), 61);
    QVERIFY(insertRow(timeOf(250) + 1, "000009"));
    (void)model.sampleKey(20);
    model.refresh();
    QCOMPARE(listedKeys(model), storedKeys(model.filter()));
}

void tst_PatientListModel::ticksBelongToSamples()
{
    PatientListModel model;
    model.setFilter(QString());
    QSignalSpy unticked(&model, &PatientListModel::sampleUnticked);
    QVERIFY(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(model.setData(model.index(900, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(unticked.size(), 0);
    // A newer sample enters above: the ticks stay on their samples, now a row lower.
    QVERIFY(store({timeOf(kSamples + 1), "000001"}));
    QCOMPARE(model.data(model.index(3, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.data(model.index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model.tickedSamples(), (QVector<SampleKey>{keyOf(kSamples - 3), keyOf(99)}));
    QVERIFY(model.setData(model.index(3, 0), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(unticked.size(), 1);
    QCOMPARE(model.tickedSamples(), QVector<SampleKey>{keyOf(99)});
    // A sample removed takes its tick with it.
    QVERIFY(SampleStore::instance()->remove({keyOf(99)}).isStored());
    QVERIFY(!model.hasTicks());
    // Only the name column carries a tick.
    QVERIFY(!model.setData(model.index(0, 1), Qt::Checked, Qt::CheckStateRole));
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
}

void tst_PatientListModel::tickAllLeavesLaterSamplesUnticked()
{
    PatientListModel model;
    model.setFilter(QString());
    model.tickAll();
    QVERIFY(model.setData(model.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(store(keyOf(kSamples + 1)));
    const QVector<SampleKey> ticked = model.tickedSamples();
    QCOMPARE(ticked.size(), kSamples - 1);
    QVERIFY(!ticked.contains(keyOf(kSamples + 1)));
    QVERIFY(!ticked.contains(keyOf(kSamples - 2)));
    QCOMPARE(ticked.first(), keyOf(kSamples - 1));
    QCOMPARE(ticked.last(), keyOf(0));
    // A tick-all ticks the list it was given, not the next one.
    model.setFilter(kDay.arg(timeOf(0)).arg(timeOf(9)));
    QVERIFY(!model.hasTicks());
}

void tst_PatientListModel::refreshCarriesTheViewsRowsByKey_data()
{
    QTest::addColumn<int>("slice");   // the most rows shown at a time; 0: the whole list
    QTest::addColumn<int>("first");   // the slice's first row before
    QTest::addColumn<int>("row");     // the view's current row before, in the slice
    QTest::addColumn<int>("removed"); // the newest samples removed behind the store's back
    QTest::addColumn<int>("added");   // and newer ones added
    QTest::addColumn<int>("wholeRow"); // where the current sample stands after
    QTest::addColumn<bool>("kept");    // whether the slice still holds it
    QTest::newRow("the whole list") << 0 << 0 << 600 << 10 << 5 << 595 << true;
    QTest::newRow("a slice, the rows moving within it")
        << 200 << 500 << 100 << 10 << 5 << 595 << true;
    QTest::newRow("a slice, the current sample pushed out of it from above")
        << 100 << 500 << 90 << 0 << 50 << 640 << false;
}

void tst_PatientListModel::refreshCarriesTheViewsRowsByKey()
{
    QFETCH(int, slice);
    QFETCH(int, first);
    QFETCH(int, row);
    QFETCH(int, removed);
    QFETCH(int, added);
    QFETCH(int, wholeRow);
    QFETCH(bool, kept);
    PatientListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (slice > 0)
        model.setMaxSliceRows(slice);
    model.setFilter(QString());
    model.setSliceFirst(first);
    QPersistentModelIndex current(model.index(row, 0));
    const SampleKey key = model.sampleKey(row);
    QPersistentModelIndex gone(model.index(5, 0));
    const bool goneLeaves = first + 5 < removed;
    (void)model.sampleKey(5);
    // Changed behind the store's back: the list learns of it only by reading again.
    if (removed > 0)
        QVERIFY(exec("DELETE FROM Table_PatientInfo WHERE Sample_ChkDatetime > ?",
                     {timeOf(kSamples - 1 - removed)}));
    for (int i = 0; i < added; ++i)
        QVERIFY(insertRow(timeOf(kSamples + i), "000007"));
    model.refresh();
    QCOMPARE(model.wholeRows(), kSamples - removed + added);
    // The view's current sample stays on its row, or leaves the slice (the view takes it
    // back); the list holds it where the file has it.
    QCOMPARE(model.wholeRowOf(key), wholeRow);
    QCOMPARE(current.isValid(), kept);
    if (kept) {
        QCOMPARE(model.sliceFirst() + current.row(), wholeRow);
        QCOMPARE(model.sampleKey(current.row()), key);
        QCOMPARE(model.headerData(current.row(), Qt::Vertical).toInt(), wholeRow + 1);
    }
    if (goneLeaves)
        QVERIFY(!gone.isValid());
}

void tst_PatientListModel::recordOfARow()
{
    QVERIFY(exec("UPDATE Table_PatientInfo SET Patient_Name = 'Wang', Patient_Sex = 'M', "
                 "Panel_ID = 7, Upload_Wire = '1' WHERE Sample_ChkDatetime = ?",
                 {timeOf(kSamples - 2)}));
    PatientListModel model;
    model.setFilter(QString());
    const PatientRecord record = model.record(1);
    QCOMPARE(record.key(), keyOf(kSamples - 2));
    QCOMPARE(record.name, QStringLiteral("Wang"));
    QCOMPARE(record.sex, QStringLiteral("M"));
    QCOMPARE(record.panelId, 7);
    QCOMPARE(record.uploadWire, QStringLiteral("1"));
    QCOMPARE(model.data(model.index(1, PatientInfoTable::PatientNameColumn)).toString(),
             QStringLiteral("Wang"));
    QCOMPARE(model.headerData(PatientInfoTable::MachineIdColumn, Qt::Horizontal).toString(),
             QStringLiteral("Machine_ID"));
}

QTEST_GUILESS_MAIN(tst_PatientListModel)
#include "tst_patientlistmodel.moc"
