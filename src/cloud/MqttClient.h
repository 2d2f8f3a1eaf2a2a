#pragma once

#include "cloud/MqttFrame.h"
#include "cloud/MqttMessage.h"

#include <QAbstractSocket>
#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Mqtt {

class ClientPrivate;
class Network;

// The program's MQTT 3.1 client. It subscribes and publishes at QoS 0, keeps the link alive
// with PINGREQ, and reports a session as connected only once the broker has accepted the
// CONNECT: a refused or unanswered handshake is a failed connect, never a connection. A ping
// left unanswered for the ping wait closes the link, which then reports as lost. The
// keep-alive and the ping wait run on ClockTimer, so a test can drive them.
class Client final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(uint port READ port WRITE setPort)
    Q_PROPERTY(QString host READ host WRITE setHost)
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId)
    Q_PROPERTY(QString username READ username WRITE setUsername)
    Q_PROPERTY(QString password READ password WRITE setPassword)
    Q_PROPERTY(int keepalive READ keepalive WRITE setKeepalive)
    Q_PROPERTY(bool autoReconnect READ autoReconnect WRITE setAutoReconnect)
public:
    explicit Client(const QString &host = QStringLiteral("localhost"), quint32 port = 1883,
                    QObject *parent = nullptr);
    ~Client() override;

    uint port() const;
    void setPort(uint port);
    QString host() const;
    void setHost(const QString &host);
    QString clientId() const;
    void setClientId(const QString &clientId);
    QString username() const;
    void setUsername(const QString &username);
    QString password() const;
    void setPassword(const QString &password);
    int keepalive() const;
    void setKeepalive(int seconds);
    bool autoReconnect() const;
    void setAutoReconnect(bool value);
    void setCleanSession(bool clean);

    // The whole handshake (TCP and CONNACK) gets this long; the default is 3000 ms.
    void setConnectTimeoutMs(int msecs);
    // A graceful close waits this long before the link is dropped; default 30000 ms.
    void setCloseTimeoutMs(int msecs);
    // How long a ping may go unanswered; 0 (the default) is one keep-alive interval.
    void setPingWaitMs(int msecs);

    // True while a session stands: from an accepted CONNACK to the link closing.
    bool isConnected() const;

signals:
    void connected();
    void disconnected();
    void error(QAbstractSocket::SocketError socketError);
    void connectFailed();
    void connacked(uchar ack);
    void published(Mqtt::Message message);
    void pubacked(uchar type, ushort msgid);
    void received(Mqtt::Message message);
    void subscribed(QString topic);
    void subacked(ushort mid, uchar qos);
    void pong();

public slots:
    // Blocks the calling thread up to the connect time-out.
    void Connect();
    quint16 publish(Mqtt::Message &message);
    quint16 subscribe(const QString &topic, uchar qos);
    void ping();
    // Blocks up to the close time-out.
    void Disconnect();

private slots:
    void onConnected();
    void onDisconnected();
    void onReceived(Mqtt::Frame &frame);
    void handlePublish(Mqtt::Message &message);
    void handleConnack(uchar ack);
    void handlePuback(uchar type, ushort msgid);
    void onPingUnanswered();

private:
    void sendAck(quint8 header, quint16 msgid);

    QScopedPointer<ClientPrivate> d;
};

} // namespace Mqtt
