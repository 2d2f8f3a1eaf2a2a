/*
 * Parks a worker thread on one semaphore, while a second one tells the constructor that the thread
 * has arrived.
 */
#include "ThreadGate.h"

#include <QMetaObject>
#include <QObject>

ThreadGate::ThreadGate(QObject *inThread)
{
    auto entered = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> released = m_released;
    QMetaObject::invokeMethod(
        inThread,
        [entered, released] {
            entered->release();
            released->acquire();
        },
        Qt::QueuedConnection);
    // Closed only once the thread really sits in the call.
    m_holding = entered->tryAcquire(1, 10000);
}

void ThreadGate::open()
{
    if (m_open)
        return;
    m_open = true;
    m_released->release();
}

void drainThreadOf(QObject *inThread)
{
    // The calling thread must not be the thread of the object, or this blocking call would
    // deadlock.
    QMetaObject::invokeMethod(inThread, [] {}, Qt::BlockingQueuedConnection);
}
