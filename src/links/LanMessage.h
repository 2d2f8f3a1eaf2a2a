#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The envelope of every message on the analyzers' local network: base64 of the compact JSON
// object {"data": D, "verify": md5hex(compact D)}. On TCP each message is followed by the six
// characters "\n\n\n" (backslash and n, three times); on UDP a datagram holds one message.
class LanMessage final
{
public:
    enum Type {
        Register = 1,
        Heartbeat = 2,
        SyncRequest = 3,
        Result = 4,
        Reply = 5,
    };

    enum class Error { None, NotJson, BadVerify };

    struct Decoded {
        Error error = Error::NotJson;
        QJsonObject data;
        bool ok() const { return error == Error::None; }
        int type() const;
    };

    LanMessage() = delete;

    static QByteArray terminator();
    static QByteArray canonical(const QJsonObject &data);
    static QString verifyOf(const QJsonObject &data);
    // The message text, without terminator.
    static QByteArray encode(const QJsonObject &data);
    // Undoes encode(); characters outside the base64 alphabet are skipped. The verify string
    // must match exactly (lower-case hexadecimal).
    static Decoded decode(const QByteArray &text);

    static QByteArray reply(bool accepted);
    static QByteArray heartbeatAnswer();
};
