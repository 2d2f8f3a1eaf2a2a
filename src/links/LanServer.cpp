/*
 * Accepts analyzers over TCP, answers their messages and passes their result records to the
 * current RecordSink. A socket enters m_connections when it is accepted and m_clients only when it
 * registers, so a connection can exist without being a client. Bytes go from readClient() through
 * the connection's splitter to handleLanMessage(). Nearly every close ends in dropClient(), which
 * clears both lists and may reopen the port; stop() and the destructor cut that signal first.
 * Since an abort can run dropClient() at once, code that closes a socket must not rely on list
 * positions or references taken before.
 */
#include "links/LanServer.h"

#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/LogCategories.h"
#include "links/LanMessage.h"
#include "links/ReceivedRecord.h"
#include "links/RecordSink.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

LanServer::LanServer(QObject *parent)
    : QObject(parent)
    , m_tcpServer(new QTcpServer(this))
{
    connect(m_tcpServer, &QTcpServer::newConnection, this, &LanServer::acceptClients,
            Qt::UniqueConnection);
    connect(&m_heartbeatTimer, &ClockTimer::timeout, this, &LanServer::CheckHeartbeat,
            Qt::UniqueConnection);
    // Only the interval is set here; the check starts running in listen().
    m_heartbeatTimer.setInterval(DefaultHeartbeatCheckMs);
}

LanServer::~LanServer()
{
    // Sockets are children of the server; they must not report into a half-destroyed object.
    for (QTcpSocket *socket : m_connections.keys())
        socket->disconnect(this);
}

bool LanServer::listen(const QHostAddress &address, quint16 port)
{
    // Kept for relisten(), which opens the same address and port again after a place has become
    // free.
    m_address = address;
    m_port = port;
    const bool ok = m_tcpServer->listen(address, port);
    if (!ok)
        qCDebug(lcLinks) << "Server could not listen";
    qCDebug(lcLinks) << "Server start listen";
    m_heartbeatTimer.start();
    return ok;
}

bool LanServer::isListening() const
{
    return m_tcpServer->isListening();
}

// Takes the address in host byte order, first octet in the highest byte: 0xC0A8010A gives
// 192.168.1.10.
QString LanServer::ipv4ToString(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF).arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF).arg(address & 0xFF);
}

int LanServer::indexOf(QTcpSocket *socket) const
{
    for (int i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).socket == socket)
            return i;
    }
    // The socket is connected but has not registered, or is already gone.
    return -1;
}

QString LanServer::analyzerOf(QTcpSocket *socket) const
{
    const int index = indexOf(socket);
    // A client that registered with an empty id is named by its address, without the "not
    // registered" suffix.
    if (index >= 0 && !m_clients.at(index).deviceId.isEmpty())
        return m_clients.at(index).deviceId;
    const QString address =
        QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
    return index >= 0 ? address : address + QStringLiteral(" (not registered)");
}

void LanServer::acceptClients()
{
    // One newConnection signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket *socket = m_tcpServer->nextPendingConnection()) {
        qCDebug(lcLinks) << QStringLiteral("LAN connection from %1")
                        .arg(ipv4ToString(socket->peerAddress().toIPv4Address()));
        Connection connection(m_bufferCap);
        // The silence time counts from the accept; left at 0, the connection could look long
        // silent at the next check.
        connection.lastMessageMs = Clock::monotonicMs();
        // Must be in the map before data is read: readClient() ignores sockets it does not find
        // there.
        m_connections.insert(socket, connection);
        connect(socket, &QTcpSocket::disconnected, this, &LanServer::dropClient,
                Qt::UniqueConnection);
        connect(socket, &QTcpSocket::readyRead, this, &LanServer::readClient,
                Qt::UniqueConnection);
    }
}

void LanServer::readClient()
{
    // QPointer turns null if the socket is deleted while its messages are being handled.
    QPointer<QTcpSocket> socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket || !m_connections.contains(socket))
        return;
    const QByteArray bytes = socket->readAll();
    // This reference is used only until the overflows are taken. The sends and handlers below can
    // remove the entry, so later steps look it up again.
    Connection &connection = m_connections[socket];
    const QList<QByteArray> messages = connection.splitter.append(bytes);
    const int overflows = connection.splitter.takeOverflows();
    for (int i = 0; i < overflows; ++i) {
        qCWarning(lcLinks) << "LAN message longer than the buffer cap; refused";
        sendLanMessage(socket, LanMessage::reply(false));
    }
    for (const QByteArray &message : messages) {
        // Handling can abort the socket (a fifth registration); stop once it is gone.
        if (!socket || !m_connections.contains(socket))
            return;
        // Any complete message counts as a sign of life, even one that is refused below; bytes of
        // an unfinished message do not.
        m_connections[socket].lastMessageMs = Clock::monotonicMs();
        handleLanMessage(socket, message);
    }
}

// Returns false only when the text can't be decoded or verified. A record that was not stored and
// a message of an ignored type both return true.
bool LanServer::handleLanMessage(QTcpSocket *socket, const QByteArray &message)
{
    QByteArray text = message;
    // Text from the splitter has no terminator left, but other callers may pass one. The base64
    // decoder would skip its backslashes yet read each "n" as data.
    text.replace(LanMessage::terminator(), QByteArray());
    const LanMessage::Decoded decoded = LanMessage::decode(text);
    // Refused from outside, so said as a warning with the sender: the analyzer gets result 1.
    if (decoded.error == LanMessage::Error::NotJson) {
        qCWarning(lcLinks).noquote()
            << "LAN message from" << analyzerOf(socket) << "is no JSON document; refused";
        sendLanMessage(socket, LanMessage::reply(false));
        return false;
    }
    if (decoded.error == LanMessage::Error::BadVerify) {
        qCWarning(lcLinks).noquote() << "LAN message from" << analyzerOf(socket)
                                     << "does not match its verify string; refused";
        sendLanMessage(socket, LanMessage::reply(false));
        return false;
    }
    const int type = decoded.type();
    switch (type) {
    case LanMessage::Register:
        // No reply is sent for a registration; it shows only in the signals or, when all places
        // are taken, in the aborted socket.
        registerClient(socket, decoded.data.value(QLatin1String("deviceId")).toString());
        break;
    case LanMessage::Heartbeat: {
        const int index = indexOf(socket);
        // An unregistered connection has no heartbeat to update but gets the answer all the same.
        if (index >= 0) {
            qCDebug(lcLinks) << "update HeartbeatTime";
            m_clients[index].lastHeartbeat = Clock::now();
            m_clients[index].lastHeartbeatMs = Clock::monotonicMs();
        }
        sendLanMessage(socket, LanMessage::heartbeatAnswer());
        qCDebug(lcLinks)
            << QStringLiteral("current %1: send heartbeat").arg(Clock::now().toString());
        break;
    }
    case LanMessage::Result: {
        // Emitted before storing is tried, so it does not mean that the record was kept;
        // resultStored follows only on success.
        emit resultArriving();
        // No line per record: a burst of results would cost a line each besides its commit.
        const QString record = decoded.data.value(QLatin1String("dataInfo")).toString();
        RecordSink *sink = RecordSink::current();
        // The LAN analyzer sends a refused result again: nothing is kept here.
        const bool stored =
            sink
            && sink->storeRecord(ReceivedRecord::fromText(record), RecordSink::Origin::Lan,
                                 analyzerOf(socket))
                   == RecordSink::Fate::Handled;
        if (stored)
            emit resultStored();
        else
            qCWarning(lcLinks) << "LAN record could not be stored; refused";
        sendLanMessage(socket, LanMessage::reply(stored));
        break;
    }
    default:
        // Also reached by type 0, which stands for a missing or unusable type. No answer is sent.
        qCDebug(lcLinks) << "LAN message of type" << type << "ignored";
        break;
    }
    return true;
}

void LanServer::registerClient(QTcpSocket *socket, const QString &deviceId)
{
    // Comes first for two reasons: it can free the place this analyzer needs, and it can shift the
    // entries, so the index is looked up only afterwards.
    dropOlderConnections(socket, deviceId);
    const int index = indexOf(socket);
    if (index >= 0) {
        // The same analyzer naming itself again keeps its one entry and label.
        m_clients[index].deviceId = deviceId;
        emit clientRenamed(socket, deviceId);
        return;
    }
    // With four clients, a fifth registration closes the port and aborts its own socket. The abort
    // leads through dropClient() to relisten(), which leaves the port closed while four are
    // registered; when one of them goes, three are left and it opens again.
    if (m_clients.size() >= MaxClients) {
        if (m_tcpServer->isListening()) {
            qCDebug(lcLinks) << "Server is already listening. Stopping first...";
            m_tcpServer->close();
        }
        socket->abort();
        return;
    }
    LanClient client;
    client.socket = socket;
    client.deviceId = deviceId;
    client.lastHeartbeat = Clock::now();
    client.lastHeartbeatMs = Clock::monotonicMs();
    m_clients.append(client);
    emit clientRegistered(socket, deviceId);
}

void LanServer::dropOlderConnections(QTcpSocket *socket, const QString &deviceId)
{
    // An analyzer that lost its link (power, cable, Wi-Fi) registers again on a new
    // connection before the heartbeat check has noticed the old one; counting it twice would
    // fill the four places and refuse a real fifth analyzer. No id names no analyzer.
    if (deviceId.isEmpty())
        return;
    for (int i = m_clients.size() - 1; i >= 0; --i) {
        if (i >= m_clients.size())
            continue; // an abort below has shortened the list
        // A copy, because the abort below removes the entry from m_clients while its socket is
        // still needed.
        const LanClient client = m_clients.at(i);
        if (client.socket == socket || client.deviceId != deviceId)
            continue;
        qCWarning(lcLinks).noquote()
            << QStringLiteral("LAN analyzer %1 registered again on a new connection from %2; "
                              "its old connection from %3 is closed")
                   .arg(deviceId, socket->peerAddress().toString(),
                        client.socket->peerAddress().toString());
        // The abort reports the disconnection at once: the old entry and its label go.
        client.socket->abort();
    }
}

bool LanServer::sendLanMessage(QTcpSocket *socket, const QByteArray &text)
{
    if (!socket || !socket->isValid())
        return false;
    // True means the text was handed to the socket, not that the peer has received it.
    socket->write(text + LanMessage::terminator());
    socket->flush();
    return true;
}

void LanServer::sendLanSyncRequest(QDateTime begin, QDateTime end)
{
    // Only the dates are sent; the time of day in begin and end is dropped.
    const QJsonObject data{
        {QStringLiteral("beginTime"), begin.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("endTime"), end.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("type"), int(LanMessage::SyncRequest)},
    };
    const QByteArray text = LanMessage::encode(data);
    // Goes to registered clients only; connections that have not registered get no request.
    for (int i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).socket)
            sendLanMessage(m_clients.at(i).socket, text);
    }
}

void LanServer::dropClient()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    qCDebug(lcLinks) << "dropClient";
    m_connections.remove(socket);
    // The socket is still emitting its disconnected signal here, so it must not be deleted
    // directly.
    socket->deleteLater();
    for (int i = m_clients.size() - 1; i >= 0; --i) {
        if (m_clients.at(i).socket == socket) {
            m_clients.removeAt(i);
            emit clientRemoved(socket);
        }
    }
    // Runs after the client has been removed, so that the freed place is counted.
    relisten();
}

void LanServer::stop()
{
    // Never cleared again, so relisten() can't reopen the port after a stop.
    m_stopped = true;
    m_heartbeatTimer.stop();
    m_tcpServer->close();
    for (QTcpSocket *socket : m_connections.keys()) {
        // Cut before the abort so that dropClient() does not run: no clientRemoved is emitted for
        // these sockets.
        socket->disconnect(this);
        socket->abort();
    }
}

void LanServer::relisten()
{
    if (m_stopped || m_clients.size() >= MaxClients || m_tcpServer->isListening())
        return;
    qCDebug(lcLinks) << "Server is not listening. start listening...";
    if (!m_tcpServer->listen(m_address, m_port))
        qCDebug(lcLinks) << "Server could not listen";
    qCDebug(lcLinks) << "Server start listen";
}

void LanServer::closeGently(QTcpSocket *socket)
{
    // The operator would create an entry for an unknown socket; both callers check that it is in
    // the map first.
    Connection &connection = m_connections[socket];
    if (connection.closing)
        return;
    // Set before disconnecting, which can remove the entry and leave the reference invalid. It
    // also keeps later checks from starting a second grace timer for the same socket.
    connection.closing = true;
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        return;
    // A peer that never lets the close finish would keep its entry for ever.
    QPointer<QTcpSocket> guard(socket);
    ClockTimer::singleShot(m_graceMs, socket, [guard] {
        if (guard && guard->state() != QAbstractSocket::UnconnectedState)
            guard->abort();
    });
}

void LanServer::CheckHeartbeat()
{
    const qint64 now = Clock::monotonicMs();
    const QDateTime wallNow = Clock::now();
    // Closing can report the disconnection at once and change the list.
    const QList<LanClient> snapshot = m_clients;
    for (const LanClient &client : snapshot) {
        // Whole seconds for the trace only; the decision below uses milliseconds.
        const qint64 silentSecs = (now - client.lastHeartbeatMs) / 1000;
        qCDebug(lcLinks) << QStringLiteral("current %1, lastUpdate %2 diff %3")
                        .arg(wallNow.toString(), client.lastHeartbeat.toString())
                        .arg(silentSecs);
        // With the default of 10000 ms a client is closed from 11000 ms on; at 10999 ms it stays.
        // Only heartbeats move lastHeartbeatMs after registration, so a client that sends nothing
        // but results is closed too.
        if (now - client.lastHeartbeatMs >= m_heartbeatTimeoutMs + 1000
            && m_connections.contains(client.socket))
            closeGently(client.socket);
    }
    // Connections without a registration are judged by their last complete message of any type, by
    // default after 30000 ms. The keys are a copy, so an entry may already be gone when its turn
    // comes.
    for (QTcpSocket *socket : m_connections.keys()) {
        if (indexOf(socket) >= 0 || !m_connections.contains(socket))
            continue;
        if (now - m_connections.value(socket).lastMessageMs >= m_silentTimeoutMs) {
            qCDebug(lcLinks) << "unregistered LAN connection silent; closed";
            closeGently(socket);
        }
    }
}
