/*
 * Asks one WorkerThreadSlot for its thread from zero or eight other threads at once, then from the
 * test's own, and expects the same single thread behind every answer. The factory makes a Worker,
 * which notes in run() whether the slot takes it for the current thread and then blocks on its
 * semaphore. So the thread is still running while it is checked; the test then releases it, waits
 * for it and deletes it.
 */
#include "cloud/WorkerThreadSlot.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A worker that waits to be told to end; it counts how often one was made.
class Worker final : public QThread
{
public:
    static QAtomicInt made;
    QSemaphore end;
    bool ranInside = false;
    WorkerThreadSlot *slot = nullptr;

    Worker() { made.ref(); }

protected:
    void run() override
    {
        // Written on the worker's thread and read by the test only after wait() has returned, so
        // the plain bool needs no lock.
        ranInside = slot->isCurrent();
        end.acquire();
    }
};
QAtomicInt Worker::made;

} // namespace

// The helper behind the MQTT and MongoDB threads: one thread, whoever asks first and however
// many ask at once, belonging to the GUI thread and started.
class tst_WorkerThreadSlot : public QObject
{
    Q_OBJECT
private slots:
    void askedFromManyThreadsAtOnce_data();
    void askedFromManyThreadsAtOnce();
    void nothingBeforeTheFirstAsk();
};

void tst_WorkerThreadSlot::askedFromManyThreadsAtOnce_data()
{
    QTest::addColumn<int>("askers");
    QTest::newRow("the GUI thread alone") << 0;
    QTest::newRow("eight other threads together") << 8;
}

void tst_WorkerThreadSlot::askedFromManyThreadsAtOnce()
{
    QFETCH(int, askers);
    // The counter is static and would carry over from the row before.
    Worker::made.storeRelaxed(0);
    WorkerThreadSlot slot;
    const auto create = [&slot]() -> QThread * {
        auto *worker = new Worker;
        worker->slot = &slot;
        return worker;
    };
    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> threads;
    // Sized before the askers start: each writes its own element, and nothing resizes the vector
    // meanwhile.
    QVector<QThread *> answers(askers, nullptr);
    for (int i = 0; i < askers; ++i) {
        threads.emplace_back(QThread::create([&, i] {
            go.acquire();
            answers[i] = slot.instance(create);
        }));
        threads.back()->start();
    }
    go.release(askers);
    for (const auto &thread : threads)
        QVERIFY(thread->wait(5000));
    QThread *thread = slot.instance(create);
    for (QThread *answer : answers)
        QCOMPARE(answer, thread);
    QCOMPARE(Worker::made.loadRelaxed(), 1);
    QCOMPARE(slot.started(), thread);
    // thread() names the thread the QThread object belongs to, not the one it runs.
    QCOMPARE(thread->thread(), QCoreApplication::instance()->thread());
    QVERIFY(!slot.isCurrent());
    QTRY_VERIFY(thread->isRunning());
    auto *worker = static_cast<Worker *>(thread);
    worker->end.release();
    QVERIFY(worker->wait(5000));
    QVERIFY(worker->ranInside);
    delete worker;
}

void tst_WorkerThreadSlot::nothingBeforeTheFirstAsk()
{
    WorkerThreadSlot slot;
    QCOMPARE(slot.started(), nullptr);
    QVERIFY(!slot.isCurrent());
}

QTEST_GUILESS_MAIN(tst_WorkerThreadSlot)
#include "tst_workerthreadslot.moc"
