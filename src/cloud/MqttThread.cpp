/*
 * Runs the event loop of the MQTT worker thread and ends it at exit. run() forwards the
 * connection's signals to the thread object's own signals and then stays in exec() until the
 * lambda queued by shutdown() calls quit().
 */
#include "cloud/MqttThread.h"

#include "cloud/MqttClient.h"
#include "cloud/MqttConnection.h"
#include "cloud/WorkerThreadSlot.h"

#include <QDeadlineTimer>
#include <QPointer>

namespace {
WorkerThreadSlot &slot()
{
    static WorkerThreadSlot thread;
    return thread;
}
}

MqttThread *MqttThread::instance()
{
    return static_cast<MqttThread *>(slot().instance([] { return new MqttThread; }));
}

bool MqttThread::isMqttThread()
{
    return slot().isCurrent();
}

void MqttThread::run()
{
    MqttConnection *mqtt = MqttConnection::instance();
    connect(mqtt, &MqttConnection::connectFailed, this,
            &MqttThread::connectFailed);
    connect(mqtt, &MqttConnection::connected, this,
            &MqttThread::connected);
    connect(mqtt, &MqttConnection::verificationSucceeded, this,
            &MqttThread::verificationSucceeded);
    connect(mqtt, &MqttConnection::verificationFailed, this,
            &MqttThread::verificationFailed);
    connect(mqtt, &MqttConnection::uploadConfirmed, this,
            &MqttThread::uploadConfirmed);
    exec();
}

bool MqttThread::shutdown(int msecs)
{
    QThread *const thread = slot().started();
    if (!thread || thread->isFinished() || !thread->isRunning())
        return true;
    // Started before the goodbye is queued, so the time that request spends waiting counts against
    // msecs too.
    QDeadlineTimer deadline(msecs);
    // Runs in the MQTT thread after every request already queued there: a last, short
    // goodbye to the broker, then the end of the event loop.
    MqttConnection *mqtt = MqttConnection::instance();
    QMetaObject::invokeMethod(
        mqtt,
        [mqtt, msecs] {
            // Half the time goes to closing the link, the rest to leaving the loop: 3000 ms allows
            // 1500 ms here. The captures are copies because the lambda may still run after wait()
            // has given up.
            mqtt->client()->setCloseTimeoutMs(qMax(0, msecs / 2));
            mqtt->disconnectFromBroker();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    return thread->wait(deadline);
}
