#pragma once

#include "cloud/MqttFrame.h"
#include "cloud/MqttMessage.h"

#include <QString>

namespace Mqtt {

// Packet types, the high nibble of the fixed header.
enum PacketType : quint8 {
    CONNECT = 0x10,
    CONNACK = 0x20,
    PUBLISH = 0x30,
    PUBACK = 0x40,
    PUBREC = 0x50,
    PUBREL = 0x60,
    PUBCOMP = 0x70,
    SUBSCRIBE = 0x80,
    SUBACK = 0x90,
    UNSUBSCRIBE = 0xA0,
    UNSUBACK = 0xB0,
    PINGREQ = 0xC0,
    PINGRESP = 0xD0,
    DISCONNECT = 0xE0
};

struct ConnectOptions
{
    QString clientId;
    QString username;
    QString password;
    bool cleanSession = true;
    int keepalive = 300;
};

// Builds the packets the client sends and reads the ones the broker sends (MQTT 3.1,
// protocol name "MQIsdp", level 3). No sockets here: the fuzz target drives the readers.
class PacketCodec final
{
public:
    PacketCodec() = delete;

    // The broker of the maker's cloud expects the CONNECT header with the QoS bits at 1.
    static constexpr quint8 ConnectHeader = 0x12;
    static constexpr quint8 SubscribeHeader = 0x82;
    static constexpr quint8 PubrelHeader = 0x62;

    static void buildConnect(Frame &frame, const ConnectOptions &options);
    static void buildSubscribe(Frame &frame, quint16 messageId, const QString &topic, quint8 qos);
    // A QoS 0 message carries no identifier.
    static void buildPublish(Frame &frame, const Message &message);
    static quint8 publishHeader(const Message &message);
    static void buildAck(Frame &frame, quint16 messageId);

    static quint8 packetType(quint8 header) { return header & 0xF0; }

    // Readers: false for a packet too short for its fields.
    static bool readConnack(Frame &frame, quint8 *returnCode);
    static bool readPublish(Frame &frame, Message *message);
    static bool readSuback(Frame &frame, quint16 *messageId, quint8 *qos);
    static bool readMessageId(Frame &frame, quint16 *messageId);
};

} // namespace Mqtt
