#pragma once

#include "cloud/MqttMessage.h"

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QString>

namespace QMQTT {
class Client;
}

// The program's one connection to the maker's MQTT broker. It lives in the MQTT thread;
// other threads reach it through CloudWorkers (typed calls queued to its thread) and through
// its signals.
class QMqttInstance final : public QObject
{
    Q_OBJECT
public:
    // Built exactly once, in the MQTT thread (which this starts when it is not running
    // yet). A caller in any other thread waits until the object is complete.
    static QMqttInstance *instance();

    // The client identifier the last connect set; safe from any thread.
    QString clientId() const;

    // The MQTT thread only (tests tune the client's time-outs through it).
    QMQTT::Client *client() const { return m_client; }

    // The keep-alive the client sends in its CONNECT and pings by: 300 s, unless a test
    // shortens it (VEXALINE_MQTT_KEEPALIVE_SECONDS, 1 to 300).
    static int keepaliveSeconds();

public slots:
    void Slots_MQTT_Connect(QString clientId);
    void Slots_MQTT_Publish(QMQTT::Message msg);
    void Slots_MQTT_Disconnect();
    void Slots_MQTT_Connected();
    void Slots_MQTT_Received(QMQTT::Message message);

signals:
    void Signals_MQTT_connectFailed();
    void Signals_MQTT_Connected();
    void Signals_MQTT_Disconnected();
    void Signals_MQTT_verifySuccessed();
    void Signals_MQTT_verifyFailed();
    void Signals_UploadSuccess(QString checkTime);
    void Signals_ReceivedChkResult(QJsonObject notice);

private:
    QMqttInstance();

    QMQTT::Client *m_client = nullptr;
    mutable QMutex m_idLock;
    QString m_clientId;
};
