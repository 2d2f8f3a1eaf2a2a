#pragma once

#include "cloud/MqttMessage.h"

#include <QByteArray>
#include <QString>

// The requests the program publishes to the maker's server application, and the names
// both sides agree on. The payload is a QDataStream (version 12, big-endian) of three
// values: the command, the client identifier and the command's argument.
class CloudRequest final
{
public:
    CloudRequest() = delete;

    static QString serverTopic();      // "velqor_mqtt_server"
    static QString clientIdPrefix();   // "velqor_mqtt_brenvik_M_"
    // The prefix and the last six characters of the device number.
    static QString clientIdFor(const QString &deviceNumber);

    // "CMD_LOGINPSD_VERIFY", the client identifier, the code as a QString.
    static QByteArray loginVerifyPayload(const QString &clientId, const QString &code);
    // "CMD_PATIENTINFO", the client identifier, the patient data's JSON text as a QByteArray.
    static QByteArray patientInfoPayload(const QString &clientId, const QByteArray &json);

    // The message every request travels in: id 0, the server topic, QoS 0, no flags.
    static Mqtt::Message message(const QByteArray &payload);
};
