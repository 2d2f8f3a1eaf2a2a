#include "cloud/CloudWorkers.h"

#include "cloud/MongoDBClient.h"
#include "cloud/MongoDBThread.h"
#include "cloud/QMqttInstance.h"
#include "cloud/QMqttThread.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Queued to the GUI thread, where `context` is checked when the call arrives.
std::function<void()> backInGui(QObject *context, std::function<void()> then)
{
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
    QMqttThread::instance();
}

bool CloudWorkers::mongoStarted()
{
    return MongoDBThread::isStarted();
}

void CloudWorkers::inMqttThread(std::function<void(QMqttInstance *)> call)
{
    QMqttInstance *mqtt = QMqttInstance::instance();
    QMetaObject::invokeMethod(
        mqtt, [mqtt, call = std::move(call)] { call(mqtt); }, Qt::QueuedConnection);
}

void CloudWorkers::mqttConnect(const QString &clientId)
{
    inMqttThread([clientId](QMqttInstance *mqtt) { mqtt->Slots_MQTT_Connect(clientId); });
}

void CloudWorkers::mqttPublish(const QMQTT::Message &message)
{
    inMqttThread([message](QMqttInstance *mqtt) { mqtt->Slots_MQTT_Publish(message); });
}

void CloudWorkers::mqttDisconnect()
{
    inMqttThread([](QMqttInstance *mqtt) { mqtt->Slots_MQTT_Disconnect(); });
}

void CloudWorkers::afterMqttCalls(QObject *context, std::function<void()> then)
{
    auto post = backInGui(context, std::move(then));
    inMqttThread([post](QMqttInstance *) { post(); });
}

void CloudWorkers::inMongoThread(std::function<void(MongoDBClient *)> call)
{
    MongoDBClient::call(std::move(call));
}

void CloudWorkers::queryResults(const QString &filter)
{
    inMongoThread([filter](MongoDBClient *c) { c->Slots_queryFromMongoDB(filter); });
}

void CloudWorkers::queryRestoreTime(const QString &filter)
{
    inMongoThread([filter](MongoDBClient *c) { c->Slots_querytimeFromMongoDB(filter); });
}

void CloudWorkers::releaseMongo()
{
    if (!mongoStarted())
        return;
    inMongoThread([](MongoDBClient *c) { c->Slots_ReleaseMongoDBClient(); });
}

void CloudWorkers::afterMongoCalls(QObject *context, std::function<void()> then)
{
    auto post = backInGui(context, std::move(then));
    inMongoThread([post](MongoDBClient *) { post(); });
}
