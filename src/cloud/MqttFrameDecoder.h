#pragma once

#include "cloud/MqttFrame.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Mqtt {

// Cuts the byte stream from the broker into packets. Bytes may arrive in any split: a
// header byte alone, a remaining-length field spread over several reads, several packets in
// one read. A packet over the cap is read past and dropped without being held (anyone who may
// publish on the device's topic could send one, and it must not end the session); the sizes
// of dropped packets are kept for the caller's log. A length field of more than four bytes
// makes the stream invalid; the caller then drops the link, since nothing after it can be
// trusted.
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

    // The remaining lengths of the packets dropped for their size since the last call.
    QList<int> takeDroppedSizes();

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    int maxPacketSize() const { return m_maxPacketSize; }
    // Bytes held for packets not yet complete.
    int pendingBytes() const { return m_pending.size() - m_pos; }

private:
    // Parses the fixed header at m_pos; true when it is complete, valid and within the cap.
    // A header over the cap starts skipping its packet.
    bool parseHeader(int *headerBytes, int *length);
    // Drops the bytes of an oversized packet that have arrived so far.
    void skipOversized();

    int m_maxPacketSize;
    QByteArray m_pending;
    int m_pos = 0;
    qint64 m_skipRemaining = 0;
    QList<int> m_dropped;
    QString m_error;
};

} // namespace Mqtt
