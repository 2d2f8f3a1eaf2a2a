#pragma once

#include "cloud/MqttFrame.h"
#include "cloud/MqttFrameDecoder.h"

#include <QAbstractSocket>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;

namespace Mqtt {

// The TCP link to the broker: a bounded, blocking connect, packet writes, and the incoming
// byte stream cut into packets. Lives in the MQTT thread with its client.
class Network final : public QObject
{
    Q_OBJECT
public:
    explicit Network(QObject *parent = nullptr);

    bool isConnected() const { return m_connected; }
    void send(Frame &frame);
    // Graceful close: queued bytes go out first; waits up to the close time-out.
    void closeLink();
    // Drops the link at once (a refused or timed-out handshake, a broken byte stream).
    void abortLink();
    // Waits up to `msecs` for bytes and handles them; false when the link is gone or
    // nothing came.
    bool waitForReadyRead(int msecs);

    bool autoReconnect() const { return m_autoReconnect; }
    void setAutoReconnect(bool value) { m_autoReconnect = value; }

    int connectTimeoutMs() const { return m_connectTimeoutMs; }
    void setConnectTimeoutMs(int msecs) { m_connectTimeoutMs = msecs; }
    int closeTimeoutMs() const { return m_closeTimeoutMs; }
    void setCloseTimeoutMs(int msecs) { m_closeTimeoutMs = msecs; }

    QString host() const { return m_host; }
    quint32 port() const { return m_port; }

signals:
    void connected();
    void disconnected();
    void error(QAbstractSocket::SocketError socketError);
    void received(Mqtt::Frame &frame);
    void connectFailed();

public slots:
    // Blocks up to the connect time-out. True when the TCP link stands.
    bool connectTo(const QString &host, uint port);
    void sockReadReady();
    void sockConnected();
    void sockDisconnected();

private:
    // One warning line per packet the decoder read past for its size.
    void logDroppedPackets();

    quint32 m_port = 0;
    QString m_host;
    QPointer<QTcpSocket> m_socket;
    FrameDecoder m_decoder;
    bool m_autoReconnect = false;
    bool m_connected = false;
    int m_connectTimeoutMs = 3000;
    int m_closeTimeoutMs = 30000;
};

} // namespace Mqtt
