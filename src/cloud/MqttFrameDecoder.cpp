/*
 * Collects received bytes in m_pending and cuts packets from it, with m_pos marking how far it has
 * been consumed. The caller feeds a chunk, then calls takeFrame until it returns false. Both go
 * through parseHeader, which first discards what is left of an oversized packet. An error persists
 * until reset.
 */
#include "cloud/MqttFrameDecoder.h"

namespace Mqtt {

FrameDecoder::FrameDecoder(int maxPacketSize)
    : m_maxPacketSize(maxPacketSize)
{
}

void FrameDecoder::reset()
{
    m_pending.clear();
    m_pos = 0;
    m_skipRemaining = 0;
    m_dropped.clear();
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
    // Runs through oversized packets and stops at the first one kept (or an incomplete header).
    parseHeader(&headerBytes, &length);
    return !hasError();
}

QList<int> FrameDecoder::takeDroppedSizes()
{
    QList<int> sizes;
    sizes.swap(m_dropped);
    return sizes;
}

void FrameDecoder::skipOversized()
{
    const qint64 available = m_pending.size() - m_pos;
    // Only bytes already here can be skipped; the rest stays counted in m_skipRemaining and is
    // taken off as later chunks arrive.
    const qint64 skipped = qMin(available, m_skipRemaining);
    m_pos += int(skipped);
    m_skipRemaining -= skipped;
    if (m_pos == m_pending.size()) {
        m_pending.clear();
        m_pos = 0;
    }
}

bool FrameDecoder::parseHeader(int *headerBytes, int *length)
{
    for (;;) {
        skipOversized();
        if (m_skipRemaining > 0)
            return false; // the rest of the dropped packet has not arrived yet
        const int available = m_pending.size() - m_pos;
        if (available < 2)
            return false;
        int value = 0;
        int multiplier = 1;
        int fieldBytes = 0;
        for (int i = 0; i < 4 && fieldBytes == 0; ++i) {
            if (1 + i >= available)
                return false; // the length field has not fully arrived yet
            const quint8 digit = quint8(m_pending.at(m_pos + 1 + i));
            // The least significant group comes first: 0xC1 0x02 gives 65 + 2 * 128 = 321. Four
            // groups reach at most 268435455, so the int cannot overflow.
            value += (digit & 0x7F) * multiplier;
            if ((digit & 0x80) == 0)
                fieldBytes = 1 + i;
            multiplier *= 128;
        }
        if (fieldBytes == 0) {
            m_error = QStringLiteral("remaining length field longer than four bytes");
            return false;
        }
        // The cap applies to the remaining length alone, without the header byte and the length
        // field.
        if (value <= m_maxPacketSize) {
            *headerBytes = 1 + fieldBytes;
            *length = value;
            return true;
        }
        m_dropped.append(value);
        // The skip includes the header and length bytes, since m_pos still stands at the start of
        // the packet. The next round discards them and goes on to the packet behind.
        m_skipRemaining = qint64(1 + fieldBytes) + value;
    }
}

bool FrameDecoder::takeFrame(quint8 *header, QByteArray *data)
{
    if (hasError())
        return false;
    int headerBytes = 0;
    int length = 0;
    if (!parseHeader(&headerBytes, &length))
        return false;
    // Nothing has been consumed at this point, so a packet still incomplete has its header parsed
    // again on the next call.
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

} // namespace Mqtt
