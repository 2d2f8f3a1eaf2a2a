/*
 * Ties one MQTT client to the program's cloud replies. The constructor wires and configures the
 * client but opens no link; connectToBroker does that, and the client's connected signal then
 * leads to subscribeOwnTopic, which reports connected to the rest of the program. Each received
 * payload passes through CloudReply::classify and leaves as the signal for its kind. The client
 * identifier is kept a second time under m_idLock, so other threads can read it without touching
 * the client.
 */
#include "cloud/MqttConnection.h"

#include "cloud/CloudReply.h"
#include "cloud/MongoDBThread.h"
#include "cloud/MqttClient.h"
#include "cloud/MqttThread.h"
#include "cloud/ThreadSingleton.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"
#include "foundation/LogCategories.h"

#include <QDebug>

#include <QMutexLocker>

MqttConnection *MqttConnection::instance()
{
    static ThreadSingleton holder;
    return static_cast<MqttConnection *>(holder.get(
        MqttThread::isMqttThread(), [] { return new MqttConnection; },
        [] { MqttThread::instance(); }));
}

MqttConnection::MqttConnection()
    : QObject(nullptr)
{
    m_client = new Mqtt::Client(QStringLiteral("localhost"), 1883, this);
    Mqtt::Message::registerMetaType();
    MongoDBThread::instance();

    connect(m_client, &Mqtt::Client::connected, this, &MqttConnection::subscribeOwnTopic);
    connect(m_client, &Mqtt::Client::received, this, &MqttConnection::handleMessage);
    connect(m_client, &Mqtt::Client::disconnected, this,
            &MqttConnection::disconnected);
    connect(m_client, &Mqtt::Client::connectFailed, this,
            &MqttConnection::connectFailed);

    const InstallationSettings &settings = InstallationSettings::instance();
    m_client->setHost(GlobalVariable::gs_serveraddress);
    m_client->setPort(settings.mqttPort());
    m_client->setKeepalive(keepaliveSeconds());
    m_client->setCleanSession(true);
    m_client->setUsername(settings.cloudUser());
    m_client->setPassword(settings.cloudPassword());
}

int MqttConnection::keepaliveSeconds()
{
    // Tests shorten the keep-alive (and with it the wait for the ping's answer) so that a
    // silent broker shows within seconds; the cloud's own setting is 300 s.
    constexpr int cloudKeepalive = 300;
    const QByteArray text = qgetenv("VEXALINE_MQTT_KEEPALIVE_SECONDS");
    if (text.isEmpty())
        return cloudKeepalive;
    bool ok = false;
    const int seconds = text.toInt(&ok);
    // Text that is no whole number and values outside the range both fall back: "30" gives 30,
    // while "0", "301" and "5s" give 300.
    if (!ok || seconds < 1 || seconds > cloudKeepalive) {
        qCWarning(lcCloud) << "VEXALINE_MQTT_KEEPALIVE_SECONDS is no number of seconds from 1 "
                              "to 300; the keep-alive stays 300 s";
        return cloudKeepalive;
    }
    return seconds;
}

QString MqttConnection::clientId() const
{
    QMutexLocker lock(&m_idLock);
    return m_clientId;
}

void MqttConnection::connectToBroker(QString clientId)
{
    // A standing session is left alone even when the identifier passed in differs from the current
    // one; a new identifier takes effect only after a disconnect.
    if (m_client->isConnected())
        return;
    {
        // The lock covers the assignment alone. Connect can block for the whole handshake, and
        // holding the lock across it would stall every thread that calls clientId().
        QMutexLocker lock(&m_idLock);
        m_clientId = clientId;
    }
    m_client->setClientId(clientId);
    m_client->Connect();
    // An empty identifier was replaced by the client's own; hand out the one in use.
    QMutexLocker lock(&m_idLock);
    m_clientId = m_client->clientId();
}

void MqttConnection::publish(Mqtt::Message msg)
{
    // The client takes a non-const reference, so the by-value parameter gives it a copy of its own
    // and the sender's message stays as it was.
    m_client->publish(msg);
}

void MqttConnection::disconnectFromBroker()
{
    if (m_client->isConnected())
        m_client->Disconnect();
}

void MqttConnection::subscribeOwnTopic()
{
    // The topic is the client identifier itself. The subscription goes out before connected is
    // emitted, so whatever a listener publishes in response follows it on the link.
    m_client->subscribe(m_client->clientId(), 0);
    emit connected();
}

void MqttConnection::handleMessage(Mqtt::Message message)
{
    const CloudReply reply = CloudReply::classify(message.payload());
    switch (reply.kind) {
    case CloudReply::VerifySuccess:
        emit verificationSucceeded();
        break;
    case CloudReply::VerifyFail:
        emit verificationFailed();
        break;
    case CloudReply::UploadAck:
        emit uploadConfirmed(reply.uploadKey);
        break;
    case CloudReply::ResultNotice:
        emit resultNoticeReceived(reply.notice);
        break;
    case CloudReply::Unknown:
        break;
    }
}
