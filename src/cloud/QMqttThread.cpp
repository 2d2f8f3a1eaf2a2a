#include "cloud/QMqttThread.h"

#include "cloud/MqttClient.h"
#include "cloud/QMqttInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

namespace {
QMutex s_lock;
QMqttThread *s_thread = nullptr;
}

QMqttThread *QMqttThread::instance()
{
    QMutexLocker lock(&s_lock);
    if (!s_thread) {
        s_thread = new QMqttThread;
        // Whoever asks first, the thread object belongs to the GUI thread, where its
        // relayed signals must arrive.
        if (QCoreApplication::instance())
            s_thread->moveToThread(QCoreApplication::instance()->thread());
        s_thread->start(QThread::InheritPriority);
    }
    return s_thread;
}

bool QMqttThread::isMqttThread()
{
    QMutexLocker lock(&s_lock);
    return s_thread && QThread::currentThread() == s_thread;
}

void QMqttThread::run()
{
    QMqttInstance *mqtt = QMqttInstance::instance();
    connect(mqtt, &QMqttInstance::Signals_MQTT_connectFailed, this,
            &QMqttThread::Signals_MQTT_connectFailed);
    connect(mqtt, &QMqttInstance::Signals_MQTT_Connected, this,
            &QMqttThread::Signals_MQTT_Connected);
    connect(mqtt, &QMqttInstance::Signals_MQTT_verifySuccessed, this,
            &QMqttThread::Signals_MQTT_verifySuccessed);
    connect(mqtt, &QMqttInstance::Signals_MQTT_verifyFailed, this,
            &QMqttThread::Signals_MQTT_verifyFailed);
    connect(mqtt, &QMqttInstance::Signals_UploadSuccess, this,
            &QMqttThread::Signals_UploadSuccess);
    exec();
}

bool QMqttThread::shutdown(int msecs)
{
    QMqttThread *thread = nullptr;
    {
        QMutexLocker lock(&s_lock);
        thread = s_thread;
    }
    if (!thread || thread->isFinished() || !thread->isRunning())
        return true;
    QDeadlineTimer deadline(msecs);
    // Runs in the MQTT thread after every request already queued there: a last, short
    // goodbye to the broker, then the end of the event loop.
    QMqttInstance *mqtt = QMqttInstance::instance();
    QMetaObject::invokeMethod(
        mqtt,
        [mqtt, msecs] {
            mqtt->client()->setCloseTimeoutMs(qMax(0, msecs / 2));
            mqtt->Slots_MQTT_Disconnect();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    return thread->wait(deadline);
}
