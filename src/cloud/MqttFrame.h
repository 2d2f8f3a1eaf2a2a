#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QDataStream;

namespace Mqtt {

// One MQTT control packet: the fixed-header byte and everything after the remaining-length
// field. Readers consume from the front and never run past the end: a read beyond the data
// returns 0 or an empty string and marks the frame truncated, so a short or lying packet
// from the broker is recognised instead of being read out of bounds.
class Frame final : public QObject
{
    Q_OBJECT
public:
    // Largest packet accepted from the broker; anything longer closes the link.
    static constexpr int MaxPacketSize = 1024 * 1024;
    // Largest remaining length that four length bytes can carry.
    static constexpr int MaxRemainingLength = 268435455;

    explicit Frame(quint8 header, QObject *parent = nullptr);
    Frame(quint8 header, const QByteArray &data, QObject *parent = nullptr);

    quint8 header() const { return m_header; }
    // The bytes not yet consumed by the readers.
    QByteArray data() const { return m_data.mid(m_pos); }
    int remainingBytes() const { return m_data.size() - m_pos; }
    bool isTruncated() const { return m_truncated; }

    quint16 readUInt16();
    quint8 readByte();
    QString readString();
    // Takes everything that is left.
    QByteArray readRest();

    void writeUInt16(int v);
    void writeByte(int v);
    // MQTT strings carry a 16-bit byte count: a longer text is cut at the last whole
    // character that fits, so the count never wraps and the packet stays well formed.
    void writeString(const QString &s);
    void writeBytes(const QByteArray &b);

    // Header, remaining length, data. Returns false (and writes nothing) for a packet whose
    // data is too long for MQTT's length field.
    bool writeTo(QDataStream &out) const;
    QByteArray toBytes() const;

    // MQTT's variable-length encoding, least significant group first; empty for a length
    // outside 0..MaxRemainingLength.
    static QByteArray encodeLength(int length);

private:
    quint8 m_header;
    QByteArray m_data;
    int m_pos = 0;
    bool m_truncated = false;
};

} // namespace Mqtt
