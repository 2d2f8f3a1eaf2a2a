#pragma once

#include "cloud/MqttMessage.h"

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

namespace Mqtt {
class Client;
}

// The program's one connection to the maker's MQTT broker. It lives in the MQTT thread;
// other threads reach it through CloudWorkers (typed calls queued to its thread) and through
// its signals.
class MqttConnection final : public QObject
{
    Q_OBJECT
public:
    // Built exactly once, in the MQTT thread (which this starts when it is not running
    // yet). A caller in any other thread waits until the object is complete.
    static MqttConnection *instance();

    // The client identifier the last connect set; safe from any thread.
    QString clientId() const;

    // The MQTT thread only (tests tune the client's time-outs through it).
    Mqtt::Client *client() const { return m_client; }

    // The keep-alive the client sends in its CONNECT and pings by: 300 s, unless a test
    // shortens it (VEXALINE_MQTT_KEEPALIVE_SECONDS, 1 to 300).
    static int keepaliveSeconds();

public slots:
    void connectToBroker(QString clientId);
    void publish(Mqtt::Message msg);
    void disconnectFromBroker();
    void subscribeOwnTopic();
    void handleMessage(Mqtt::Message message);

signals:
    void connectFailed();
    void connected();
    void disconnected();
    void verificationSucceeded();
    void verificationFailed();
    void uploadConfirmed(QString checkTime);
    void resultNoticeReceived(QJsonObject notice);

private:
    MqttConnection();

    Mqtt::Client *m_client = nullptr;
    mutable QMutex m_idLock;
    QString m_clientId;
};
