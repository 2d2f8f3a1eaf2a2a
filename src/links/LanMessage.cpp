/*
 * Packs a JSON object into message text and unpacks what a peer sends. Both directions rest on
 * canonical(): encode() hashes the compact form of the data, decode() hashes the parsed data again
 * and compares. The fixed answers go through encode() too.
 */
#include "links/LanMessage.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>

int LanMessage::Decoded::type() const
{
    const QJsonValue value = data.value(QLatin1String("type"));
    // Anything but a whole number gives 0, which no Type uses: 2.0 gives 2, while 2.5, the string
    // "2" or a missing key gives 0.
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::floor(d) != d || std::fabs(d) > 2147483647.0)
        return 0;
    return int(d);
}

QByteArray LanMessage::terminator()
{
    // A backslash is not in the base64 alphabet, so encoded text can't contain the terminator.
    return QByteArrayLiteral("\\n\\n\\n");
}

QByteArray LanMessage::canonical(const QJsonObject &data)
{
    // QJsonObject keeps its keys sorted, so the hash does not depend on the key order or spacing a
    // peer used.
    return QJsonDocument(data).toJson(QJsonDocument::Compact);
}

QString LanMessage::verifyOf(const QJsonObject &data)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical(data), QCryptographicHash::Md5).toHex());
}

QByteArray LanMessage::encode(const QJsonObject &data)
{
    QJsonObject envelope;
    envelope.insert(QLatin1String("data"), data);
    envelope.insert(QLatin1String("verify"), verifyOf(data));
    return canonical(envelope).toBase64();
}

LanMessage::Decoded LanMessage::decode(const QByteArray &text)
{
    Decoded result;
    const QByteArray json = QByteArray::fromBase64(text);
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // The error still holds its initial NotJson here.
    if (doc.isNull())
        return result;
    // A JSON array gives an empty object; its missing verify string can't equal 32 hex digits, so
    // it ends as BadVerify.
    const QJsonObject envelope = doc.object();
    const QJsonObject data = envelope.value(QLatin1String("data")).toObject();
    const QString verify = envelope.value(QLatin1String("verify")).toString();
    if (verifyOf(data) != verify) {
        result.error = Error::BadVerify;
        return result;
    }
    result.error = Error::None;
    result.data = data;
    return result;
}

// The answers never change: each is encoded once, not for every record or heartbeat.
QByteArray LanMessage::reply(bool accepted)
{
    static const QByteArray yes = encode(QJsonObject{{QStringLiteral("result"), 0},
                                                     {QStringLiteral("type"), Reply}});
    static const QByteArray no = encode(QJsonObject{{QStringLiteral("result"), 1},
                                                    {QStringLiteral("type"), Reply}});
    return accepted ? yes : no;
}

QByteArray LanMessage::heartbeatAnswer()
{
    static const QByteArray answer = encode(QJsonObject{{QStringLiteral("heartbeat"), 1},
                                                        {QStringLiteral("type"), Heartbeat}});
    return answer;
}
