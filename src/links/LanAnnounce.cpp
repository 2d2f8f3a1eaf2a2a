/*
 * Writes and reads the LAN announce as a JSON object; build and parse must agree on its keys and
 * both constants.
 */
#include "links/LanAnnounce.h"

#include "links/LanMessage.h"

#include <QJsonObject>
#include <QJsonValue>

QByteArray LanAnnounce::build(const QString &ip, quint16 serverPort)
{
    return LanMessage::encode(QJsonObject{
        {QStringLiteral("dealerType"), DealerType},
        {QStringLiteral("ip"), ip},
        {QStringLiteral("port"), int(serverPort)},
        {QStringLiteral("type"), AnnounceType},
    });
}

LanAnnounce::Heard LanAnnounce::parse(const QByteArray &datagram)
{
    Heard heard;
    const LanMessage::Decoded decoded = LanMessage::decode(datagram);
    if (!decoded.ok() || decoded.type() != AnnounceType)
        return heard;
    const QJsonValue dealer = decoded.data.value(QLatin1String("dealerType"));
    if (!dealer.isDouble() || dealer.toDouble() != DealerType)
        return heard;
    heard.valid = true;
    // Not covered by valid: a missing ip reads as empty, a missing port as 0.
    heard.ip = decoded.data.value(QLatin1String("ip")).toString();
    heard.port = decoded.data.value(QLatin1String("port")).toInt();
    return heard;
}
