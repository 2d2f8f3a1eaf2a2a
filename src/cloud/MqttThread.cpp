#include "cloud/MqttThread.h"

#include "cloud/MqttClient.h"
#include "cloud/MqttConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

namespace {
QMutex s_lock;
MqttThread *s_thread = nullptr;
}

MqttThread *MqttThread::instance()
{
    QMutexLocker lock(&s_lock);
    if (!s_thread) {
        s_thread = new MqttThread;
        // Whoever asks first, the thread object belongs to the GUI thread, where its
        // relayed signals must arrive.
        if (QCoreApplication::instance())
            s_thread->moveToThread(QCoreApplication::instance()->thread());
        s_thread->start(QThread::InheritPriority);
    }
    return s_thread;
}

bool MqttThread::isMqttThread()
{
    QMutexLocker lock(&s_lock);
    return s_thread && QThread::currentThread() == s_thread;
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
    MqttThread *thread = nullptr;
    {
        QMutexLocker lock(&s_lock);
        thread = s_thread;
    }
    if (!thread || thread->isFinished() || !thread->isRunning())
        return true;
    QDeadlineTimer deadline(msecs);
    // Runs in the MQTT thread after every request already queued there: a last, short
    // goodbye to the broker, then the end of the event loop.
    MqttConnection *mqtt = MqttConnection::instance();
    QMetaObject::invokeMethod(
        mqtt,
        [mqtt, msecs] {
            mqtt->client()->setCloseTimeoutMs(qMax(0, msecs / 2));
            mqtt->disconnectFromBroker();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    return thread->wait(deadline);
}
