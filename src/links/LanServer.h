#pragma once

#include "foundation/ClockTimer.h"
#include "links/LanMessageSplitter.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpSocket>

class QTcpServer;

// The program's server for analyzers on the local network: up to four register, keep a
// heartbeat and send result records, each message answered as the analyzers expect.
// Every connection is buffered and capped from its first byte; heartbeats are timed on the
// monotonic clock; a connection that never registers and stays silent is closed.
class LanServer final : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 49111;
    static constexpr int MaxClients = 4;
    static constexpr int DefaultHeartbeatCheckMs = 10000;
    static constexpr int DefaultHeartbeatTimeoutMs = 10000;
    static constexpr int DefaultSilentTimeoutMs = 30000;
    static constexpr int DefaultDisconnectGraceMs = 3000;

    struct LanClient {
        QTcpSocket *socket = nullptr;
        QString deviceId;
        QDateTime lastHeartbeat;     // wall-clock, for the trace
        qint64 lastHeartbeatMs = 0;  // monotonic, for the decision
    };

    explicit LanServer(QObject *parent = nullptr);
    ~LanServer() override;

    bool listen(const QHostAddress &address = QHostAddress::Any, quint16 port = DefaultPort);
    bool isListening() const;
    // Closes the port and every connection for good; nothing that arrives later is read
    // (a restore replaces the database underneath).
    void stop();

    void setHeartbeatTimeoutMs(int ms) { m_heartbeatTimeoutMs = ms; }
    void setSilentTimeoutMs(int ms) { m_silentTimeoutMs = ms; }
    void setDisconnectGraceMs(int ms) { m_graceMs = ms; }
    void setBufferCap(int bytes) { m_bufferCap = bytes; }

    QList<LanClient> clients() const { return m_clients; }
    int connectionCount() const { return int(m_connections.size()); }

    bool handleLanMessage(QTcpSocket *socket, const QByteArray &message);
    bool sendLanMessage(QTcpSocket *socket, const QByteArray &text);
    void sendLanSyncRequest(QDateTime begin, QDateTime end);

    static QString ipv4ToString(quint32 address);

public slots:
    void acceptClients();
    void dropClient();
    void readClient();
    void CheckHeartbeat();

signals:
    void clientRegistered(QTcpSocket *socket, QString deviceId);
    void clientRenamed(QTcpSocket *socket, QString deviceId);
    void clientRemoved(QTcpSocket *socket);
    void resultArriving();
    void resultStored();

private:
    struct Connection {
        LanMessageSplitter splitter;
        qint64 lastMessageMs = 0;
        bool closing = false;
        explicit Connection(int cap = LanMessageSplitter::DefaultCap) : splitter(cap) {}
    };

    int indexOf(QTcpSocket *socket) const;
    // The registered device id, else the peer's address and port (for the log).
    QString analyzerOf(QTcpSocket *socket) const;
    void registerClient(QTcpSocket *socket, const QString &deviceId);
    // Closes the connections on which `deviceId` registered before, other than `socket`.
    void dropOlderConnections(QTcpSocket *socket, const QString &deviceId);
    void closeGently(QTcpSocket *socket);
    void relisten();

    QTcpServer *m_tcpServer;
    QHostAddress m_address;
    quint16 m_port = DefaultPort;
    QList<LanClient> m_clients;
    QHash<QTcpSocket *, Connection> m_connections;
    ClockTimer m_heartbeatTimer;
    int m_heartbeatTimeoutMs = DefaultHeartbeatTimeoutMs;
    int m_silentTimeoutMs = DefaultSilentTimeoutMs;
    int m_graceMs = DefaultDisconnectGraceMs;
    int m_bufferCap = LanMessageSplitter::DefaultCap;
    bool m_stopped = false;
};
