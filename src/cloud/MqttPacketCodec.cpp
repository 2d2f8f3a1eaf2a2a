/*
 * Writes the fields of outgoing MQTT packets into a frame and takes the fields of received ones
 * out again. Builders and readers go through the fields in the order the protocol fixes, so moving
 * one call shifts the fields after it. The readers fetch first and ask isTruncated() afterwards,
 * so on false the outputs may already have been changed and must not be used.
 */
#include "cloud/MqttPacketCodec.h"

namespace Mqtt {

void PacketCodec::buildConnect(Frame &frame, const ConnectOptions &options)
{
    frame.writeString(QStringLiteral("MQIsdp"));
    frame.writeByte(0x03);
    // The flag bits tell the broker which strings follow the client identifier, so the tests here
    // and below must stay the same. A clean session with user name and password gives 0x02 | 0x80
    // | 0x40 = 0xC2.
    quint8 flags = 0;
    if (options.cleanSession)
        flags |= 0x02;
    if (!options.username.isEmpty())
        flags |= 0x80;
    if (!options.password.isEmpty())
        flags |= 0x40;
    frame.writeByte(flags);
    frame.writeUInt16(options.keepalive);
    frame.writeString(options.clientId);
    if (!options.username.isEmpty())
        frame.writeString(options.username);
    if (!options.password.isEmpty())
        frame.writeString(options.password);
}

void PacketCodec::buildSubscribe(Frame &frame, quint16 messageId, const QString &topic,
                                 quint8 qos)
{
    frame.writeUInt16(messageId);
    frame.writeString(topic);
    frame.writeByte(qos & 0x03);
}

quint8 PacketCodec::publishHeader(const Message &message)
{
    quint8 header = PUBLISH;
    if (message.retain())
        header |= 0x01;
    // QoS sits in bits 1 and 2: a retained duplicate with QoS 1 gives 0x30 | 0x01 | 0x02 | 0x08 =
    // 0x3B.
    header |= quint8((message.qos() & 0x03) << 1);
    if (message.dup())
        header |= 0x08;
    return header;
}

void PacketCodec::buildPublish(Frame &frame, const Message &message)
{
    frame.writeString(message.topic());
    if (message.qos() > 0)
        frame.writeUInt16(message.id());
    frame.writeBytes(message.payload());
}

void PacketCodec::buildAck(Frame &frame, quint16 messageId)
{
    frame.writeUInt16(messageId);
}

bool PacketCodec::readConnack(Frame &frame, quint8 *returnCode)
{
    frame.readByte(); // reserved in 3.1, session-present in later versions
    *returnCode = frame.readByte();
    return !frame.isTruncated();
}

bool PacketCodec::readPublish(Frame &frame, Message *message)
{
    const quint8 header = frame.header();
    const quint8 qos = (header >> 1) & 0x03;
    if (qos == 3)
        return false; // reserved value, not a packet any broker may send
    message->setQos(qos);
    message->setRetain(header & 0x01);
    message->setDup(header & 0x08);
    message->setTopic(frame.readString());
    // Reading an identifier at QoS 0 would swallow the first two payload bytes.
    message->setId(qos > 0 ? frame.readUInt16() : 0);
    // Checked before readRest(), since the payload has no length of its own that could show a
    // missing field.
    if (frame.isTruncated())
        return false;
    message->setPayload(frame.readRest());
    return true;
}

bool PacketCodec::readSuback(Frame &frame, quint16 *messageId, quint8 *qos)
{
    *messageId = frame.readUInt16();
    *qos = frame.readByte();
    return !frame.isTruncated();
}

bool PacketCodec::readMessageId(Frame &frame, quint16 *messageId)
{
    *messageId = frame.readUInt16();
    return !frame.isTruncated();
}

} // namespace Mqtt
