/*
 * Connects to a port on this machine and exchanges terminated messages with it. What arrives
 * gathers in one buffer shared by nextMessage and quietFor, so bytes left by one call are seen by
 * the next.
 */
#pragma once

#include "links/LanMessage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtTest>

// An analyzer on the local network, speaking over loopback.
class LanPeer final
{
public:
    const QByteArray kEnd = LanMessage::terminator();
    QTcpSocket socket;
    QByteArray received;

    bool connectTo(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(3000);
    }
    void sendRaw(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    void send(const QJsonObject &data) { sendRaw(LanMessage::encode(data) + kEnd); }
    // Waits for one whole message and returns it without its terminator.
    QByteArray nextMessage(int timeoutMs = 3000)
    {
        QElapsedTimer clock;
        clock.start();
        // Events are processed here so that a server living in the same thread can answer while
        // this waits.
        while (!received.contains(kEnd) && clock.elapsed() < timeoutMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (socket.bytesAvailable() || socket.waitForReadyRead(10))
                received += socket.readAll();
        }
        const int end = int(received.indexOf(kEnd));
        // On a timeout the partial message stays buffered for a later call.
        if (end < 0)
            return QByteArray();
        const QByteArray message = received.left(end);
        // Bytes behind the terminator may already belong to the next message and are kept.
        received.remove(0, end + int(kEnd.size()));
        return message;
    }
    // Unread bytes from before the call also count as noise.
    bool quietFor(int ms)
    {
        QTest::qWait(ms);
        received += socket.readAll();
        return received.isEmpty();
    }
    int replyResult()
    {
        const LanMessage::Decoded d = LanMessage::decode(nextMessage());
        if (!d.ok() || d.type() != LanMessage::Reply)
            return -1;
        return d.data.value("result").toInt();
    }
};

