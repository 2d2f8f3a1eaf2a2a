/*
 * Turns each request into a closure and queues it to the worker that must run it: MQTT calls
 * through Qt's event queue, MongoDB calls through the client's own call function. The closures
 * capture their arguments by value because the caller has usually returned before they run. The
 * two "after" functions queue a closure behind the earlier calls, and that closure posts the
 * follow-up back to the GUI thread.
 */
#include "cloud/CloudWorkers.h"

#include "cloud/MongoDBClient.h"
#include "cloud/MongoDBThread.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Queued to the GUI thread, where `context` is checked when the call arrives.
std::function<void()> backInGui(QObject *context, std::function<void()> then)
{
    // The weak pointer is tested in the GUI thread right before `then` runs, so `context` should
    // be an object that is destroyed in that thread. With a null context `then` is never run.
    QPointer<QObject> guard(context);
    return [guard, then = std::move(then)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then] {
                if (guard)
                    then();
            },
            Qt::QueuedConnection);
    };
}

} // namespace

void CloudWorkers::start()
{
    MqttThread::instance();
}

bool CloudWorkers::mongoStarted()
{
    return MongoDBThread::isStarted();
}

void CloudWorkers::inMqttThread(std::function<void(MqttConnection *)> call)
{
    // The connection is also the receiver of the queued call: the thread it lives in decides where
    // `call` runs, and Qt drops the call if the object is destroyed first.
    MqttConnection *mqtt = MqttConnection::instance();
    QMetaObject::invokeMethod(
        mqtt, [mqtt, call = std::move(call)] { call(mqtt); }, Qt::QueuedConnection);
}

void CloudWorkers::mqttConnect(const QString &clientId)
{
    inMqttThread([clientId](MqttConnection *mqtt) { mqtt->connectToBroker(clientId); });
}

void CloudWorkers::mqttPublish(const Mqtt::Message &message)
{
    inMqttThread([message](MqttConnection *mqtt) { mqtt->publish(message); });
}

void CloudWorkers::mqttDisconnect()
{
    inMqttThread([](MqttConnection *mqtt) { mqtt->disconnectFromBroker(); });
}

void CloudWorkers::afterMqttCalls(QObject *context, std::function<void()> then)
{
    // The guard on `context` is set up here, while the caller still has it alive, and not later in
    // the worker.
    auto post = backInGui(context, std::move(then));
    inMqttThread([post](MqttConnection *) { post(); });
}

void CloudWorkers::inMongoThread(std::function<void(MongoDBClient *)> call)
{
    MongoDBClient::call(std::move(call));
}

void CloudWorkers::queryResults(const QString &filter)
{
    inMongoThread([filter](MongoDBClient *c) { c->queryDocuments(filter); });
}

void CloudWorkers::queryRestoreTime(const QString &filter)
{
    inMongoThread([filter](MongoDBClient *c) { c->queryDocumentsByTime(filter); });
}

void CloudWorkers::releaseMongo()
{
    if (!mongoStarted())
        return;
    inMongoThread([](MongoDBClient *c) { c->releaseClient(); });
}

void CloudWorkers::afterMongoCalls(QObject *context, std::function<void()> then)
{
    auto post = backInGui(context, std::move(then));
    inMongoThread([post](MongoDBClient *) { post(); });
}
