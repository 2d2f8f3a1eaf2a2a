#pragma once

#include "cloud/MqttFrame.h"

#include <QByteArray>
#include <QString>

namespace QMQTT {

// Cuts the byte stream from the broker into packets. Bytes may arrive in any split: a
// header byte alone, a remaining-length field spread over several reads, several packets in
// one read. A length field of more than four bytes or a packet over the cap makes the
// stream invalid; the caller then drops the link, since nothing after it can be trusted.
class FrameDecoder final
{
public:
    explicit FrameDecoder(int maxPacketSize = Frame::MaxPacketSize);

    void reset();

    // Appends received bytes. Returns false once the stream is invalid.
    bool feed(const QByteArray &bytes);

    // Takes the next complete packet, in arrival order. False when none is complete yet
    // (or the stream is invalid).
    bool takeFrame(quint8 *header, QByteArray *data);

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    // Bytes held for packets not yet complete.
    int pendingBytes() const { return m_pending.size() - m_pos; }

private:
    // Parses the fixed header at m_pos; true when it is complete and valid.
    bool parseHeader(int *headerBytes, int *length);

    int m_maxPacketSize;
    QByteArray m_pending;
    int m_pos = 0;
    QString m_error;
};

} // namespace QMQTT
