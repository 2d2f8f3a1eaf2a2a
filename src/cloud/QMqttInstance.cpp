/*
 * Holds the MQTT client of the worker thread and turns its events into signals for the rest of the
 * program. The constructor wires and configures the client but does not call Connect();
 * Slots_MQTT_Connect does that, and once connected the client subscribes to the topic named like
 * its own identifier. Messages that arrive are classified by payload, and each known kind leaves
 * as its own signal. m_idLock guards m_clientId, which other threads may read; the client itself
 * is used without a lock.
 */
#include "cloud/QMqttInstance.h"

#include "cloud/CloudReply.h"
#include "cloud/MongoDBThread.h"
#include "cloud/MqttClient.h"
#include "cloud/QMqttThread.h"
#include "cloud/ThreadSingleton.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"
#include "foundation/LogCategories.h"

#include <QDebug>

#include <QMutexLocker>

QMqttInstance *QMqttInstance::instance()
{
    static ThreadSingleton holder;
    return static_cast<QMqttInstance *>(holder.get(
        QMqttThread::isMqttThread(), [] { return new QMqttInstance; },
        [] { QMqttThread::instance(); }));
}

QMqttInstance::QMqttInstance()
    : QObject(nullptr)
{
    // Host and port are overwritten further down, before anything calls Connect().
    m_client = new QMQTT::Client(QStringLiteral("localhost"), 1883, this);
    QMQTT::Message::registerMetaType();
    MongoDBThread::instance();

    connect(m_client, &QMQTT::Client::connected, this, &QMqttInstance::Slots_MQTT_Connected);
    connect(m_client, &QMQTT::Client::received, this, &QMqttInstance::Slots_MQTT_Received);
    connect(m_client, &QMQTT::Client::disconnected, this,
            &QMqttInstance::Signals_MQTT_Disconnected);
    connect(m_client, &QMQTT::Client::Signals_MQTT_connectFailed, this,
            &QMqttInstance::Signals_MQTT_connectFailed);

    const InstallationSettings &settings = InstallationSettings::instance();
    m_client->setHost(GlobalVariable::gs_serveraddress);
    m_client->setPort(settings.mqttPort());
    m_client->setKeepalive(keepaliveSeconds());
    m_client->setCleanSession(true);
    m_client->setUsername(settings.cloudUser());
    m_client->setPassword(settings.cloudPassword());
}

int QMqttInstance::keepaliveSeconds()
{
    // Tests shorten the keep-alive (and with it the wait for the ping's answer) so that a
    // silent broker shows within seconds; the cloud's own setting is 300 s.
    constexpr int cloudKeepalive = 300;
    // Unset and empty both mean 300 without a warning. "5" gives 5, while "0", "301" and "5s" are
    // logged and give 300 as well.
    const QByteArray text = qgetenv("VEXALINE_MQTT_KEEPALIVE_SECONDS");
    if (text.isEmpty())
        return cloudKeepalive;
    bool ok = false;
    const int seconds = text.toInt(&ok);
    if (!ok || seconds < 1 || seconds > cloudKeepalive) {
        qCWarning(lcCloud) << "VEXALINE_MQTT_KEEPALIVE_SECONDS is no number of seconds from 1 "
                              "to 300; the keep-alive stays 300 s";
        return cloudKeepalive;
    }
    return seconds;
}

QString QMqttInstance::clientId() const
{
    QMutexLocker lock(&m_idLock);
    return m_clientId;
}

void QMqttInstance::Slots_MQTT_Connect(QString clientId)
{
    // While connected, a new identifier is ignored and clientId() keeps returning the old one.
    if (m_client->isConnected())
        return;
    {
        // The lock is released before Connect(): QMutex is not recursive, so a slot called from in
        // there that asks clientId() would block forever.
        QMutexLocker lock(&m_idLock);
        m_clientId = clientId;
    }
    m_client->setClientId(clientId);
    m_client->Connect();
    // An empty identifier was replaced by the client's own; hand out the one in use.
    QMutexLocker lock(&m_idLock);
    m_clientId = m_client->clientId();
}

void QMqttInstance::Slots_MQTT_Publish(QMQTT::Message msg)
{
    m_client->publish(msg);
}

void QMqttInstance::Slots_MQTT_Disconnect()
{
    if (m_client->isConnected())
        m_client->Disconnect();
}

void QMqttInstance::Slots_MQTT_Connected()
{
    // A clean session keeps no subscription from an earlier link, so this is repeated on every
    // connect. It comes before the signal, so that listeners who publish in answer do so after the
    // subscription was requested.
    m_client->subscribe(m_client->clientId(), 0);
    emit Signals_MQTT_Connected();
}

void QMqttInstance::Slots_MQTT_Received(QMQTT::Message message)
{
    const CloudReply reply = CloudReply::classify(message.payload());
    switch (reply.kind) {
    case CloudReply::VerifySuccess:
        emit Signals_MQTT_verifySuccessed();
        break;
    case CloudReply::VerifyFail:
        emit Signals_MQTT_verifyFailed();
        break;
    case CloudReply::UploadAck:
        emit Signals_UploadSuccess(reply.uploadKey);
        break;
    case CloudReply::ResultNotice:
        emit Signals_ReceivedChkResult(reply.notice);
        break;
    // Unrecognised payloads are dropped without a signal.
    case CloudReply::Unknown:
        break;
    }
}
