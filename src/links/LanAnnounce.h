#pragma once

#include <QByteArray>
#include <QString>

// The datagram by which the program tells analyzers where its LAN server runs, and the check
// that a datagram heard on the announce port is such an announce of another server.
class LanAnnounce final
{
public:
    static constexpr quint16 AnnouncePort = 49101;
    static constexpr quint16 ServerPort = 49111;
    static constexpr int AnnounceType = 3;
    static constexpr int DealerType = 2;

    struct Heard {
        bool valid = false;
        QString ip;
        int port = 0;
    };

    LanAnnounce() = delete;

    static QByteArray build(const QString &ip, quint16 serverPort = ServerPort);
    // Valid only for a verified message of type 3 and dealer type 2.
    static Heard parse(const QByteArray &datagram);
};
