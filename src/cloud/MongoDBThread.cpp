/*
 * Runs the event loop in which the MongoDB client works, and ends it in order at exit. run()
 * builds the client, publishes it and then serves queued requests until shutdown() queues the
 * release and the quit.
 */
#include "cloud/MongoDBThread.h"

#include "cloud/CloudResultReader.h"
#include "cloud/MongoDBClient.h"
#include "cloud/WorkerThreadSlot.h"

#include <QDeadlineTimer>

namespace {
WorkerThreadSlot &slot()
{
    static WorkerThreadSlot thread;
    return thread;
}
QAtomicInt s_shutdown;
}

MongoDBThread *MongoDBThread::instance()
{
    return static_cast<MongoDBThread *>(slot().instance([] { return new MongoDBThread; }));
}

bool MongoDBThread::isStarted()
{
    return slot().started() != nullptr;
}

bool MongoDBThread::isMongoThread()
{
    return slot().isCurrent();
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
    QThread *const thread = slot().started();
    if (!thread || !thread->isRunning())
        return true;
    QDeadlineTimer deadline(msecs);
    // Set before asking for the client. run() publishes the client before it reads the flag, so
    // either the client is found here or run() sees the flag and skips its event loop.
    s_shutdown.storeRelease(1);
    // Still building (the first contact with the server): run() ends once it is built.
    MongoDBClient *client = MongoDBClient::readyInstance();
    if (!client)
        return thread->wait(deadline);
    // Called directly, since a queued request would have to wait until the running query returns.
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
