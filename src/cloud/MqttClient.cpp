/*
 * Runs an MQTT session over a Network link. Connect() opens the link and waits for the broker's
 * CONNACK, while onReceived() sorts incoming frames into answers and signals. Outgoing calls build
 * a Frame with PacketCodec and hand it to the network. Two flags carry the state: awaitingConnack
 * during the handshake, session from acceptance until the link closes. Pings watch the open
 * session, and one left unanswered aborts the link, so the loss is handled like other
 * disconnections.
 */
#include "cloud/MqttClient.h"

#include "cloud/MqttNetwork.h"
#include "cloud/MqttPacketCodec.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QElapsedTimer>

namespace Mqtt {

// The client's settings and session state. awaitingConnack and session are never both set:
// Connect() starts only when neither is, and handleConnack() clears the first before it sets the
// second.
class ClientPrivate
{
public:
    QString host;
    quint32 port = 1883;
    quint16 nextMessageId = 1;
    QString clientId;
    QString username;
    QString password;
    bool cleanSession = false;
    int keepalive = 300;
    int connectTimeoutMs = 3000;
    int pingWaitMs = 0; // 0: one keep-alive interval
    Network *network = nullptr;
    ClockTimer *keepaliveTimer = nullptr;
    // Runs from a ping until its answer; a link that stays silent that long is gone.
    ClockTimer *pingWaitTimer = nullptr;
    // Between CONNECT written and CONNACK read.
    bool awaitingConnack = false;
    // A session the broker accepted and that has not closed yet.
    bool session = false;

    // Hands out 1 to 65535 and then starts again at 1, as the 16-bit counter wraps to 0 after
    // 65535.
    quint16 takeMessageId()
    {
        const quint16 id = nextMessageId++;
        if (nextMessageId == 0)
            nextMessageId = 1; // 0 is no valid identifier
        return id;
    }
};

Client::Client(const QString &host, quint32 port, QObject *parent)
    : QObject(parent)
    , d(new ClientPrivate)
{
    Message::registerMetaType();
    d->host = host;
    d->port = port;
    d->keepaliveTimer = new ClockTimer(this);
    connect(d->keepaliveTimer, &ClockTimer::timeout, this, &Client::ping);
    d->pingWaitTimer = new ClockTimer(this);
    d->pingWaitTimer->setSingleShot(true);
    connect(d->pingWaitTimer, &ClockTimer::timeout, this, &Client::onPingUnanswered);
    d->network = new Network(this);
    connect(d->network, &Network::connected, this, &Client::onConnected);
    connect(d->network, &Network::disconnected, this, &Client::onDisconnected);
    connect(d->network, &Network::received, this, &Client::onReceived);
    connect(d->network, &Network::error, this, &Client::error);
    connect(d->network, &Network::connectFailed, this,
            &Client::connectFailed);
}

Client::~Client() = default;

uint Client::port() const { return d->port; }
void Client::setPort(uint port) { d->port = port; }
QString Client::host() const { return d->host; }
void Client::setHost(const QString &host) { d->host = host; }
QString Client::clientId() const { return d->clientId; }
void Client::setClientId(const QString &clientId) { d->clientId = clientId; }
QString Client::username() const { return d->username; }
void Client::setUsername(const QString &username) { d->username = username; }
QString Client::password() const { return d->password; }
void Client::setPassword(const QString &password) { d->password = password; }
int Client::keepalive() const { return d->keepalive; }
// The CONNECT packet has 16 bits for this value, hence the upper bound. With 0 handleConnack()
// does not start the ping timer.
void Client::setKeepalive(int seconds) { d->keepalive = qBound(0, seconds, 0xFFFF); }
bool Client::autoReconnect() const { return d->network->autoReconnect(); }
void Client::setAutoReconnect(bool value) { d->network->setAutoReconnect(value); }
void Client::setCleanSession(bool clean) { d->cleanSession = clean; }
void Client::setConnectTimeoutMs(int msecs) { d->connectTimeoutMs = msecs; }
void Client::setCloseTimeoutMs(int msecs) { d->network->setCloseTimeoutMs(msecs); }
void Client::setPingWaitMs(int msecs) { d->pingWaitMs = qMax(0, msecs); }
bool Client::isConnected() const { return d->session; }

void Client::Connect()
{
    if (d->session || d->awaitingConnack)
        return;
    QElapsedTimer elapsed;
    elapsed.start();
    // Raised before connecting, because handleConnack() ignores the broker's answer while the flag
    // is down.
    d->awaitingConnack = true;
    d->network->setConnectTimeoutMs(d->connectTimeoutMs);
    if (!d->network->connectTo(d->host, d->port)) {
        d->awaitingConnack = false; // the network has reported the failure
        return;
    }
    // The session counts only once the broker answered the CONNECT; wait for that within
    // what is left of the time-out. The CONNACK is handled while we wait.
    while (d->awaitingConnack && d->network->isConnected()) {
        // One time-out covers both stages: if the link took 1200 of 3000 ms, 1800 ms remain for
        // the CONNACK.
        const qint64 left = d->connectTimeoutMs - elapsed.elapsed();
        if (left <= 0)
            break;
        d->network->waitForReadyRead(int(left));
    }
    // Still raised only when the time ran out or the link dropped; an acceptance or refusal has
    // lowered the flag and was reported by handleConnack().
    if (d->awaitingConnack) {
        // Lowered before the link is cut, so a CONNACK arriving this late cannot open a session
        // any more.
        d->awaitingConnack = false;
        qCWarning(lcCloud) << "MQTT: the broker did not accept the connection in time";
        d->network->abortLink();
        emit connectFailed();
    }
}

quint16 Client::publish(Message &message)
{
    Frame frame(PacketCodec::publishHeader(message));
    PacketCodec::buildPublish(frame, message);
    d->network->send(frame);
    // Tells that the frame was handed to the network, not that the broker has it; pubacked reports
    // the broker's answers for QoS 1 and 2.
    emit published(message);
    return message.qos() > 0 ? message.id() : 0;
}

// The returned identifier comes back in subacked, which lets a caller pair the broker's answer
// with this request. The subscribed signal is sent before that answer.
quint16 Client::subscribe(const QString &topic, uchar qos)
{
    const quint16 id = d->takeMessageId();
    Frame frame(PacketCodec::SubscribeHeader);
    PacketCodec::buildSubscribe(frame, id, topic, qos);
    d->network->send(frame);
    emit subscribed(topic);
    return id;
}

void Client::ping()
{
    Frame frame(PINGREQ);
    d->network->send(frame);
    // A half-open link (Wi-Fi or NAT gone, no reset) takes every byte without a word; only
    // the missing answer tells. The wait runs from the first unanswered ping.
    if (d->session && !d->pingWaitTimer->isActive()) {
        // With the defaults the wait is 300 * 1000 ms, so a link that goes silent right after the
        // CONNACK is given up after about 600 s: one interval until the ping, one waiting for its
        // answer. When both settings are 0 no wait is started.
        const int waitMs = d->pingWaitMs > 0 ? d->pingWaitMs : d->keepalive * 1000;
        if (waitMs > 0)
            d->pingWaitTimer->start(waitMs);
    }
}

void Client::onPingUnanswered()
{
    if (!d->session)
        return;
    qCWarning(lcCloud).noquote()
        << QStringLiteral("MQTT: the broker %1:%2 did not answer the keep-alive ping within "
                          "%3 ms; the link is taken as lost")
               .arg(d->host)
               .arg(d->port)
               .arg(d->pingWaitTimer->interval());
    // Reported as any lost link: the network's disconnection ends the session.
    d->network->abortLink();
}

// The DISCONNECT packet goes out ahead of the close, so the broker sees an orderly end and not a
// lost link. The session flag is left to onDisconnected().
void Client::Disconnect()
{
    Frame frame(DISCONNECT);
    d->network->send(frame);
    d->network->closeLink();
}

void Client::onConnected()
{
    // The generated name is stored, so later connections of this client use it again. A clock
    // value of 1700000123456 ms gives QMQTT-123456.
    if (d->clientId.isEmpty()) {
        d->clientId = QStringLiteral("QMQTT-")
            + QString::number(Clock::now().toMSecsSinceEpoch() % 1000000);
    }
    ConnectOptions options;
    options.clientId = d->clientId;
    options.username = d->username;
    options.password = d->password;
    options.cleanSession = d->cleanSession;
    options.keepalive = d->keepalive;
    Frame frame(PacketCodec::ConnectHeader);
    PacketCodec::buildConnect(frame, options);
    d->network->send(frame);
}

void Client::onDisconnected()
{
    d->keepaliveTimer->stop();
    d->pingWaitTimer->stop();
    // A link that closes before the broker accepted it ends no session, so disconnected is not
    // sent; a failed attempt shows as connectFailed instead.
    if (!d->session)
        return;
    // Cleared before the signal, so a receiver that calls Connect() at once is not turned away by
    // the check there.
    d->session = false;
    emit disconnected();
}

void Client::onReceived(Frame &frame)
{
    const quint8 type = PacketCodec::packetType(frame.header());
    switch (type) {
    case CONNACK: {
        quint8 code = 0;
        if (!PacketCodec::readConnack(frame, &code)) {
            qCWarning(lcCloud) << "MQTT: short CONNACK";
            // The flag stays raised, so Connect() reports the failure once its waiting loop ends.
            if (d->awaitingConnack)
                d->network->abortLink();
            return;
        }
        handleConnack(code);
        break;
    }
    case PUBLISH: {
        Message message;
        // A malformed message is dropped before the acknowledgement, so the broker is not told
        // that it arrived.
        if (!PacketCodec::readPublish(frame, &message)) {
            qCWarning(lcCloud) << "MQTT: malformed PUBLISH dropped";
            return;
        }
        // The acknowledgement goes out before the message is passed on, so slow receivers do not
        // delay it. QoS 0 gets none.
        if (message.qos() == 1)
            sendAck(PUBACK, message.id());
        else if (message.qos() == 2)
            sendAck(PUBREC, message.id());
        handlePublish(message);
        break;
    }
    case SUBACK: {
        quint16 id = 0;
        quint8 qos = 0;
        if (PacketCodec::readSuback(frame, &id, &qos))
            emit subacked(id, qos);
        break;
    }
    case PINGRESP:
        // Ends the wait that ping() began; the next ping starts a new one.
        d->pingWaitTimer->stop();
        emit pong();
        break;
    case PUBACK:
    case PUBREC:
    case PUBREL:
    case PUBCOMP: {
        quint16 id = 0;
        if (!PacketCodec::readMessageId(frame, &id))
            return;
        // The QoS 2 handshake: PUBREC for a message we sent is answered with PUBREL, and PUBREL
        // for one we received with PUBCOMP. PUBACK and PUBCOMP close an exchange and need no
        // reply.
        if (type == PUBREC)
            sendAck(PacketCodec::PubrelHeader, id);
        else if (type == PUBREL)
            sendAck(PUBCOMP, id);
        handlePuback(type, id);
        break;
    }
    default:
        break;
    }
}

void Client::handlePublish(Message &message)
{
    emit received(message);
}

void Client::handleConnack(uchar ack)
{
    emit connacked(ack);
    // An answer nobody waits for is passed on by connacked but changes no state.
    if (!d->awaitingConnack)
        return;
    d->awaitingConnack = false;
    if (ack != 0) {
        qCWarning(lcCloud) << "MQTT: the broker refused the connection, return code" << ack;
        // No session is open yet, so cutting the link sends no disconnected and the refusal is
        // reported by connectFailed.
        d->network->abortLink();
        emit connectFailed();
        return;
    }
    // Set before connected is sent, so receivers already see isConnected() as true.
    d->session = true;
    d->pingWaitTimer->stop();
    if (d->keepalive > 0)
        d->keepaliveTimer->start(d->keepalive * 1000);
    emit connected();
}

void Client::handlePuback(uchar type, ushort msgid)
{
    emit pubacked(type, msgid);
}

void Client::sendAck(quint8 header, quint16 msgid)
{
    Frame frame(header);
    PacketCodec::buildAck(frame, msgid);
    d->network->send(frame);
}

} // namespace Mqtt
