/*
 * Runs the broker's TCP socket and turns its events into the signals of this class. Incoming data
 * goes from sockReadReady through the decoder and leaves as one received signal per packet;
 * outgoing frames are written straight to the socket. m_connected follows the socket's connected
 * and disconnected signals, and the decoder is reset at both, so no partial packet carries over
 * from one link to the next.
 */
#include "cloud/MqttNetwork.h"

#include "foundation/LogCategories.h"

#include <QDataStream>
#include <QDebug>
#include <QTcpSocket>

namespace Mqtt {

namespace {
// Bytes taken from the socket per read, so one burst never builds one huge buffer.
constexpr qint64 kReadChunk = 64 * 1024;
}

Network::Network(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
{
    connect(m_socket, &QTcpSocket::connected, this, &Network::sockConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &Network::sockDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &Network::sockReadReady);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &Network::error);
}

bool Network::connectTo(const QString &host, uint port)
{
    if (!m_socket)
        return false;
    // An earlier link or attempt is dropped first; if it was connected, disconnected is emitted
    // from within this call.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
    m_host = host;
    m_port = port;
    m_decoder.reset();
    m_socket->connectToHost(host, quint16(port), QIODevice::ReadWrite,
                            QAbstractSocket::AnyIPProtocol);
    // sockConnected sets m_connected during the wait. Checking it as well catches a link that a
    // handler of connected has already closed again.
    if (m_socket->waitForConnected(m_connectTimeoutMs) && m_connected)
        return true;
    // Abort, so an attempt that ran out of time cannot complete behind our back.
    m_socket->abort();
    emit connectFailed();
    return false;
}

void Network::send(Frame &frame)
{
    // Without a standing link the frame is discarded silently; nothing is queued for a later
    // connection.
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    QDataStream out(m_socket.data());
    if (!frame.writeTo(out))
        qCWarning(lcCloud) << "MQTT: packet too long to send, dropped";
}

void Network::closeLink()
{
    if (!m_socket || m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_socket->disconnectFromHost();
    // With nothing left to write, the socket may already be unconnected here, and there is then no
    // disconnect to wait for.
    if (m_socket->state() != QAbstractSocket::UnconnectedState
        && !m_socket->waitForDisconnected(m_closeTimeoutMs)) {
        m_socket->abort();
    }
}

void Network::abortLink()
{
    if (m_socket)
        m_socket->abort();
}

bool Network::waitForReadyRead(int msecs)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return false;
    return m_socket->waitForReadyRead(msecs);
}

void Network::sockReadReady()
{
    while (m_socket && m_socket->state() == QAbstractSocket::ConnectedState
           && m_socket->bytesAvailable() > 0) {
        // Complete packets are handed out before the next chunk is read, so the decoder holds
        // little more than one unfinished packet and one chunk.
        if (!m_decoder.feed(m_socket->read(kReadChunk))) {
            qCWarning(lcCloud) << "MQTT: broken packet stream from the broker:"
                       << m_decoder.errorString();
            m_socket->abort();
            return;
        }
        logDroppedPackets();
        quint8 header = 0;
        QByteArray data;
        while (m_decoder.takeFrame(&header, &data)) {
            Frame frame(header, data);
            // The frame lives on this stack and is passed by reference, so receivers must be
            // connected directly and must not keep it after returning.
            emit received(frame);
            // A handler may have closed the link; what is left belongs to no one.
            if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
                return;
        }
    }
}

void Network::logDroppedPackets()
{
    const QList<int> sizes = m_decoder.takeDroppedSizes();
    for (int size : sizes) {
        qCWarning(lcCloud).noquote()
            << QStringLiteral("MQTT: a packet of %1 bytes from the broker is over the limit of "
                              "%2 and was dropped")
                   .arg(size)
                   .arg(m_decoder.maxPacketSize());
    }
}

void Network::sockConnected()
{
    m_decoder.reset();
    // Set before the signal, so that a handler asking isConnected() already gets true.
    m_connected = true;
    emit connected();
}

void Network::sockDisconnected()
{
    m_decoder.reset();
    // A link that never came up reports no disconnected; connectTo reports that case as
    // connectFailed. Clearing the flag before the signal also keeps one loss from being reported
    // twice.
    if (!m_connected)
        return;
    m_connected = false;
    emit disconnected();
}

} // namespace Mqtt
