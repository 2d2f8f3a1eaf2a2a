/*
 * Builds request bytes and wraps them for publishing: a payload function serialises the three
 * values, then message() addresses them to the server topic.
 */
#include "cloud/CloudRequest.h"

#include <QDataStream>

namespace {
// Must run before the first value is written: it pins the encoding, which would otherwise follow
// the Qt version in use.
QDataStream &prepared(QDataStream &out)
{
    out.setVersion(QDataStream::Qt_4_8); // stream version 12
    out.setByteOrder(QDataStream::BigEndian);
    return out;
}
}

QString CloudRequest::serverTopic()
{
    return QStringLiteral("velqor_mqtt_server");
}

QString CloudRequest::clientIdPrefix()
{
    return QStringLiteral("velqor_mqtt_brenvik_M_");
}

QString CloudRequest::clientIdFor(const QString &deviceNumber)
{
    return clientIdPrefix() + deviceNumber.right(6);
}

QByteArray CloudRequest::loginVerifyPayload(const QString &clientId, const QString &code)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    prepared(out) << QStringLiteral("CMD_LOGINPSD_VERIFY") << clientId << code;
    return payload;
}

QByteArray CloudRequest::patientInfoPayload(const QString &clientId, const QByteArray &json)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // The JSON goes out as length and raw bytes; a QString here would be written as UTF-16 and
    // change the format.
    prepared(out) << QStringLiteral("CMD_PATIENTINFO") << clientId << json;
    return payload;
}

Mqtt::Message CloudRequest::message(const QByteArray &payload)
{
    return Mqtt::Message(0, serverTopic(), payload, 0, false, false);
}
