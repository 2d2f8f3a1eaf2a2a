#pragma once

#include "cloud/MqttMessage.h"

#include <QString>

#include <functional>

class MongoDBClient;
class MqttConnection;
class QObject;

// The one way into the MQTT and MongoDB worker threads: typed calls, each queued to the
// worker's own thread, so a renamed or retyped slot fails to compile instead of failing
// silently at run time. Nothing here waits for a worker.
class CloudWorkers final
{
public:
    CloudWorkers() = delete;

    // MQTT (the thread starts on first use).
    static void mqttConnect(const QString &clientId);
    static void mqttPublish(const Mqtt::Message &message);
    static void mqttDisconnect();
    // Runs `call` in the MQTT thread after every call queued before it.
    static void inMqttThread(std::function<void(MqttConnection *)> call);
    // Runs `then` in the GUI thread once every MQTT call queued before it has run, unless
    // `context` is gone by then. A call that answers inside its own run (connect,
    // disconnect) has answered by then.
    static void afterMqttCalls(QObject *context, std::function<void()> then);

    // MongoDB. Calls made while the client is still reaching the server wait for it, in
    // order.
    static void queryResults(const QString &filter);
    static void queryRestoreTime(const QString &filter);
    // Drops the connection; does nothing where the MongoDB worker never started, so the
    // kinds without the cloud never start it.
    static void releaseMongo();
    static void inMongoThread(std::function<void(MongoDBClient *)> call);
    static void afterMongoCalls(QObject *context, std::function<void()> then);

    // Starts the MQTT worker (and through it the MongoDB worker) without waiting for either.
    static void start();
    static bool mongoStarted();
};
