/*
 * Checks timers that can run on a clock the test moves by hand. After drive(true) the timers of
 * the test's own thread fire from inside Clock::advanceMonotonic, so a case starts its timers,
 * advances the clock and compares the results at once, without waiting. Driving is a static
 * setting shared by the cases, and cleanup() turns it off again. The last two cases wait for real
 * time instead, one undriven and one with its timer in a worker thread.
 */
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

class tst_ClockTimer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void drivenTimersFireInDueOrderAsTheClockPasses();
    void repeatingTimerFiresOncePerInterval_data();
    void repeatingTimerFiresOncePerInterval();
    void handlerMayStopOrDeleteAnyTimer();
    void singleShotIsDroppedWithItsContext();
    void realTimersStillRun();
    void aWorkerThreadsTimerKeepsRealTimeWhileDriven();
};

// Qt Test calls this after every test function and data row, a failed one included.
// realTimersStillRun relies on it, as it never calls drive() itself.
void tst_ClockTimer::cleanup()
{
    ClockTimer::drive(false);
}

void tst_ClockTimer::drivenTimersFireInDueOrderAsTheClockPasses()
{
    // The clock starts at 500, so a and b are due at 600 and c at 800.
    ClockTimer::drive(true, 500);
    QStringList fired;
    QList<qint64> at;
    const auto note = [&](const QString &name) {
        fired << name;
        at << Clock::monotonicMs();
    };
    ClockTimer::singleShot(300, this, [&] { note("c"); });
    ClockTimer::singleShot(100, this, [&] { note("a"); });
    ClockTimer::singleShot(100, this, [&] { note("b"); }); // same time: in the order started
    QCoreApplication::processEvents();
    QVERIFY(fired.isEmpty());
    Clock::advanceMonotonic(99);
    QVERIFY(fired.isEmpty());
    // 599 + 201 = 800: one jump passes 600 and ends exactly on c's due time, which already counts
    // as due.
    Clock::advanceMonotonic(201);
    QCOMPARE(fired, (QStringList{"a", "b", "c"}));
    // Each handler saw the clock at its own due time.
    QCOMPARE(at, (QList<qint64>{600, 600, 800}));
    QCOMPARE(Clock::monotonicMs(), qint64(800));
}

void tst_ClockTimer::repeatingTimerFiresOncePerInterval_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("one jump") << 1000;
    QTest::newRow("in steps of 7 ms") << 7;
}

void tst_ClockTimer::repeatingTimerFiresOncePerInterval()
{
    QFETCH(int, step);
    ClockTimer::drive(true);
    ClockTimer timer;
    timer.setInterval(100);
    QSignalSpy timeouts(&timer, &ClockTimer::timeout);
    timer.start();
    // With a step of 7 the last move is cut to 6 (142 * 7 + 6), so both rows end at 1000, where
    // the tenth timeout is just due.
    for (int moved = 0; moved < 1000; moved += step)
        Clock::advanceMonotonic(qMin(step, 1000 - moved));
    QCOMPARE(timeouts.count(), 10);
    timer.stop();
    Clock::advanceMonotonic(1000);
    QCOMPARE(timeouts.count(), 10);
    QVERIFY(!timer.isActive());
}

void tst_ClockTimer::handlerMayStopOrDeleteAnyTimer()
{
    ClockTimer::drive(true);
    auto first = std::make_unique<ClockTimer>();
    auto second = std::make_unique<ClockTimer>();
    // A plain pointer, because the handler below empties second; it must not be used once that
    // handler has run.
    ClockTimer *doomed = second.get();
    first->setSingleShot(true);
    second->setSingleShot(true);
    int secondFired = 0;
    connect(first.get(), &ClockTimer::timeout, this, [&] { second.reset(); });
    connect(doomed, &ClockTimer::timeout, this, [&] { ++secondFired; });
    first->start(10);
    doomed->start(20);
    // first fires after 10 ms and deletes second, which would be due at 20 within this same
    // advance.
    Clock::advanceMonotonic(50);
    QVERIFY(!second);
    QCOMPARE(secondFired, 0);
    // A timer restarted from its own handler is due again from that moment.
    int restarts = 0;
    connect(first.get(), &ClockTimer::timeout, this, [&] {
        // Runs after 10, 20 and 30 ms; the third run does not restart the timer, so the rest of
        // the 100 ms adds nothing.
        if (++restarts < 3)
            first->start(10);
    });
    first->start(10);
    Clock::advanceMonotonic(100);
    QCOMPARE(restarts, 3);
}

void tst_ClockTimer::singleShotIsDroppedWithItsContext()
{
    ClockTimer::drive(true);
    int fired = 0;
    auto context = std::make_unique<QObject>();
    ClockTimer::singleShot(10, context.get(), [&] { ++fired; });
    context.reset();
    Clock::advanceMonotonic(100);
    QCOMPARE(fired, 0);
}

void tst_ClockTimer::realTimersStillRun()
{
    // Not driven: a plain timer of the event loop.
    ClockTimer timer;
    timer.setSingleShot(true);
    QSignalSpy timeouts(&timer, &ClockTimer::timeout);
    timer.start(1);
    QVERIFY(timer.isActive());
    QVERIFY(timeouts.wait(10000));
    QCOMPARE(timeouts.count(), 1);
    QVERIFY(!timer.isActive());
}

void tst_ClockTimer::aWorkerThreadsTimerKeepsRealTimeWhileDriven()
{
    // The test drives the GUI thread's timers; a worker's (the MQTT keep-alive) must neither
    // join that list from its thread nor wait for a clock only the GUI thread moves.
    ClockTimer::drive(true);
    QThread worker;
    QObject inWorker;
    inWorker.moveToThread(&worker);
    worker.start();
    // Ends the worker on every way out, a failed check included.
    const auto stopWorker = qScopeGuard([&worker] {
        // The guard is declared after worker and inWorker, so it runs before they are destroyed;
        // destroying a QThread that still runs ends the program.
        worker.quit();
        worker.wait(10000);
    });
    std::atomic<int> fired{0};
    ClockTimer *timer = nullptr;
    // The lambda runs in the worker, so the timer belongs to that thread; the call blocks until
    // timer is set.
    QMetaObject::invokeMethod(
        &inWorker,
        [&] {
            timer = new ClockTimer;
            timer->setSingleShot(true);
            connect(timer, &ClockTimer::timeout, timer, [&fired] { ++fired; });
            timer->start(1);
        },
        Qt::BlockingQueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(fired.load(), 1, 10000);
    QMetaObject::invokeMethod(&inWorker, [timer] { delete timer; },
                              Qt::BlockingQueuedConnection);
}

QTEST_GUILESS_MAIN(tst_ClockTimer)
#include "tst_clocktimer.moc"
