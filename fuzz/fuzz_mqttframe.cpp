// Feeds arbitrary bytes, in arbitrary splits, to the MQTT packet decoder and every packet
// reader, as a broker (or anything pretending to be one) could send them.
#include "cloud/CloudReply.h"
#include "cloud/MqttFrame.h"
#include "cloud/MqttFrameDecoder.h"
#include "cloud/MqttPacketCodec.h"

#include <cstdint>
#include <cstdlib>

using namespace Mqtt;

static void readPacket(quint8 header, const QByteArray &data)
{
    if (data.size() > Frame::MaxPacketSize)
        abort();
    Frame frame(header, data);
    switch (PacketCodec::packetType(header)) {
    case CONNACK: {
        quint8 code = 0;
        PacketCodec::readConnack(frame, &code);
        break;
    }
    case PUBLISH: {
        Message message;
        if (PacketCodec::readPublish(frame, &message))
            CloudReply::classify(message.payload());
        break;
    }
    case SUBACK: {
        quint16 id = 0;
        quint8 qos = 0;
        PacketCodec::readSuback(frame, &id, &qos);
        break;
    }
    default: {
        quint16 id = 0;
        PacketCodec::readMessageId(frame, &id);
        frame.readString();
        frame.readByte();
        break;
    }
    }
    if (frame.remainingBytes() < 0)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is cut into reads.
    const int step = 1 + bytes[0] % 17;
    const QByteArray input(reinterpret_cast<const char *>(bytes + 1), int(size - 1));
    FrameDecoder decoder(64 * 1024);
    for (int at = 0; at < input.size(); at += step) {
        if (!decoder.feed(input.mid(at, step)))
            break;
        quint8 header = 0;
        QByteArray data;
        while (decoder.takeFrame(&header, &data))
            readPacket(header, data);
        decoder.takeDroppedSizes();
        if (decoder.pendingBytes() > 64 * 1024 + 5 + step)
            abort();
    }
    return 0;
}
