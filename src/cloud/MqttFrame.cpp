/*
 * Builds and reads the body of a packet in one byte buffer. The write methods append to the end,
 * while the read methods advance m_pos from the front, so the fields must be read in the order
 * they were written. For sending, toBytes puts the header byte and the encoded length before the
 * body, and writeTo passes the result to a stream.
 */
#include "cloud/MqttFrame.h"

#include <QDataStream>

namespace Mqtt {

Frame::Frame(quint8 header, QObject *parent)
    : QObject(parent)
    , m_header(header)
{
}

Frame::Frame(quint8 header, const QByteArray &data, QObject *parent)
    : QObject(parent)
    , m_header(header)
    , m_data(data)
{
}

quint8 Frame::readByte()
{
    if (remainingBytes() < 1) {
        // Moving to the end makes every later read of a field fail too, so a caller can read all
        // fields first and check isTruncated() once.
        m_truncated = true;
        m_pos = m_data.size();
        return 0;
    }
    return quint8(m_data.at(m_pos++));
}

quint16 Frame::readUInt16()
{
    if (remainingBytes() < 2) {
        m_truncated = true;
        m_pos = m_data.size();
        return 0;
    }
    // The casts to quint8 keep a byte of 0x80 or more from being sign-extended where char is
    // signed. Bytes 0x01 0x2C give 256 + 44 = 300.
    const quint16 v = quint16((quint8(m_data.at(m_pos)) << 8) | quint8(m_data.at(m_pos + 1)));
    m_pos += 2;
    return v;
}

QString Frame::readString()
{
    if (remainingBytes() < 2) {
        m_truncated = true;
        m_pos = m_data.size();
        return QString();
    }
    const int length = readUInt16();
    if (length > remainingBytes()) {
        m_truncated = true;
        m_pos = m_data.size();
        return QString();
    }
    const QString s = QString::fromUtf8(m_data.constData() + m_pos, length);
    m_pos += length;
    return s;
}

QByteArray Frame::readRest()
{
    const QByteArray rest = data();
    m_pos = m_data.size();
    return rest;
}

void Frame::writeUInt16(int v)
{
    m_data.append(char((v >> 8) & 0xFF));
    m_data.append(char(v & 0xFF));
}

void Frame::writeByte(int v)
{
    m_data.append(char(v & 0xFF));
}

void Frame::writeString(const QString &s)
{
    QByteArray bytes = s.toUtf8();
    if (bytes.size() > 0xFFFF) {
        // The byte at cut is the first one to be dropped. If it continues a character, the cut
        // moves back to that character's lead byte, which is then dropped as well.
        int cut = 0xFFFF;
        // Step back over UTF-8 continuation bytes so no character is split.
        while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    writeUInt16(bytes.size());
    m_data.append(bytes);
}

void Frame::writeBytes(const QByteArray &b)
{
    m_data.append(b);
}

QByteArray Frame::encodeLength(int length)
{
    QByteArray out;
    if (length < 0 || length > MaxRemainingLength)
        return out;
    // Seven bits go out per round, with the high bit set while more follow: 321 gives 65 | 0x80 =
    // 0xC1, then 0x02. Length 0 still yields one zero byte, so an empty result can only mean a
    // length out of range.
    do {
        char digit = char(length % 128);
        length /= 128;
        if (length > 0)
            digit = char(digit | 0x80);
        out.append(digit);
    } while (length > 0);
    return out;
}

QByteArray Frame::toBytes() const
{
    QByteArray length = encodeLength(m_data.size());
    if (length.isEmpty())
        return QByteArray();
    QByteArray out;
    out.reserve(1 + length.size() + m_data.size());
    out.append(char(m_header));
    out.append(length);
    out.append(m_data);
    return out;
}

bool Frame::writeTo(QDataStream &out) const
{
    const QByteArray bytes = toBytes();
    if (bytes.isEmpty())
        return false;
    return out.writeRawData(bytes.constData(), bytes.size()) == bytes.size();
}

} // namespace Mqtt
