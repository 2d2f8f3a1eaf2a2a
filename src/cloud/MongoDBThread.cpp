#include "cloud/MongoDBThread.h"

#include "cloud/CloudResultReader.h"
#include "cloud/MongoDBClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_lock;
MongoDBThread *s_thread = nullptr;
QAtomicInt s_shutdown;
}

MongoDBThread *MongoDBThread::instance()
{
    QMutexLocker lock(&s_lock);
    if (!s_thread) {
        s_thread = new MongoDBThread;
        // Whoever asks first, the thread object belongs to the GUI thread, where its
        // relayed signals must arrive.
        if (QCoreApplication::instance())
            s_thread->moveToThread(QCoreApplication::instance()->thread());
        s_thread->start(QThread::InheritPriority);
    }
    return s_thread;
}

bool MongoDBThread::isStarted()
{
    QMutexLocker lock(&s_lock);
    return s_thread != nullptr;
}

bool MongoDBThread::isMongoThread()
{
    QMutexLocker lock(&s_lock);
    return s_thread && QThread::currentThread() == s_thread;
}

void MongoDBThread::run()
{
    MongoDBClient *client = MongoDBClient::instance();
    client->becomeReady();
    if (s_shutdown.loadAcquire()) {
        // The program ended while the client was still reaching the server.
        client->releaseClient();
        return;
    }
    exec();
}

bool MongoDBThread::shutdown(int msecs)
{
    MongoDBThread *thread = nullptr;
    {
        QMutexLocker lock(&s_lock);
        thread = s_thread;
    }
    if (!thread || !thread->isRunning())
        return true;
    QDeadlineTimer deadline(msecs);
    s_shutdown.storeRelease(1);
    // Still building (the first contact with the server): run() ends once it is built.
    MongoDBClient *client = MongoDBClient::readyInstance();
    if (!client)
        return thread->wait(deadline);
    client->reader()->requestStop();
    QMetaObject::invokeMethod(
        client,
        [client] {
            client->releaseClient();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    return thread->wait(deadline);
}
