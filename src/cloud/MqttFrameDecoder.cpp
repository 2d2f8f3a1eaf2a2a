#include "cloud/MqttFrameDecoder.h"

namespace QMQTT {

FrameDecoder::FrameDecoder(int maxPacketSize)
    : m_maxPacketSize(maxPacketSize)
{
}

void FrameDecoder::reset()
{
    m_pending.clear();
    m_pos = 0;
    m_error.clear();
}

bool FrameDecoder::feed(const QByteArray &bytes)
{
    if (hasError())
        return false;
    // Drop what was already handed out before the buffer grows again.
    if (m_pos > 0) {
        m_pending.remove(0, m_pos);
        m_pos = 0;
    }
    m_pending.append(bytes);
    int headerBytes = 0;
    int length = 0;
    parseHeader(&headerBytes, &length);
    return !hasError();
}

bool FrameDecoder::parseHeader(int *headerBytes, int *length)
{
    const int available = m_pending.size() - m_pos;
    if (available < 2)
        return false;
    int value = 0;
    int multiplier = 1;
    for (int i = 0; i < 4; ++i) {
        if (1 + i >= available)
            return false; // the length field has not fully arrived yet
        const quint8 digit = quint8(m_pending.at(m_pos + 1 + i));
        value += (digit & 0x7F) * multiplier;
        if ((digit & 0x80) == 0) {
            if (value > m_maxPacketSize) {
                m_error = QStringLiteral("packet of %1 bytes is over the limit of %2")
                              .arg(value)
                              .arg(m_maxPacketSize);
                return false;
            }
            *headerBytes = 2 + i;
            *length = value;
            return true;
        }
        multiplier *= 128;
    }
    m_error = QStringLiteral("remaining length field longer than four bytes");
    return false;
}

bool FrameDecoder::takeFrame(quint8 *header, QByteArray *data)
{
    if (hasError())
        return false;
    int headerBytes = 0;
    int length = 0;
    if (!parseHeader(&headerBytes, &length))
        return false;
    if (m_pending.size() - m_pos < headerBytes + length)
        return false;
    *header = quint8(m_pending.at(m_pos));
    *data = m_pending.mid(m_pos + headerBytes, length);
    m_pos += headerBytes + length;
    if (m_pos == m_pending.size()) {
        m_pending.clear();
        m_pos = 0;
    }
    return true;
}

} // namespace QMQTT
