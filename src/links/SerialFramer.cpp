/*
 * Cuts messages out of a byte buffer that grows by chunks of any size. feed() appends the bytes
 * and repeats step() until it can get no further: outside a frame it looks for the next start
 * marker, inside one for the terminator or a rival start, whichever comes first. completeFrame()
 * extracts the message and returns to the outside state. m_kind, m_scanFrom and m_discarding carry
 * an unfinished frame over to the next call.
 */
#include "links/SerialFramer.h"

#include "foundation/LogCategories.h"

#include <QDebug>

namespace {
const QByteArray kHello = QByteArrayLiteral("MSG_CONNECT");
// kOverlap is computed from this constant during static initialization, so this one must stay
// defined above it.
const QByteArray kAck = QByteArrayLiteral("MSG_M_UPDATE_");
const QByteArray kHelloEnd = QByteArrayLiteral("END");
const QByteArray kAckEnd = QByteArrayLiteral("_END");
constexpr char kRecordStart = 0x0B;
constexpr char kRecordEnd = 0x1C;
constexpr char kCarriageReturn = 0x0D;
constexpr int kMachineIdLength = 6;
constexpr int kCheckTimeLength = 10;
// The longest marker less one byte: that much of a tail may be the start of a marker whose
// rest has not arrived yet.
const int kOverlap = int(kAck.size()) - 1;

// A negative position means "not found"; the result is negative only when both are.
int earliest(int a, int b)
{
    if (a < 0)
        return b;
    if (b < 0)
        return a;
    return qMin(a, b);
}

// The first position at or after `from` where a frame of any kind starts.
int firstFrameStart(const QByteArray &buffer, int from)
{
    int pos = int(buffer.indexOf(kRecordStart, from));
    pos = earliest(pos, int(buffer.indexOf(kHello, from)));
    return earliest(pos, int(buffer.indexOf(kAck, from)));
}
}

SerialFramer::SerialFramer(int cap)
    : m_cap(qMax(cap, 64))
{
}

QList<SerialFramer::Message> SerialFramer::feed(const QByteArray &bytes)
{
    QList<Message> out;
    m_buffer.append(bytes);
    while (step(out)) {
    }
    return out;
}

// True means that a frame was entered or left and the buffer is worth another look; false means
// that more bytes are needed.
bool SerialFramer::step(QList<Message> &out)
{
    return m_kind == Kind::None ? stepOutsideFrame() : stepInsideFrame(out);
}

bool SerialFramer::stepOutsideFrame()
{
    // With an empty buffer the flag stays set, because the carriage return may come with the next
    // chunk.
    if (m_dropCarriageReturn && !m_buffer.isEmpty()) {
        // Only a real 0x0D belongs to the frame just cut; anything else may start the next.
        if (m_buffer.at(0) == kCarriageReturn)
            m_buffer.remove(0, 1);
        m_dropCarriageReturn = false;
    }
    const int start = firstFrameStart(m_buffer, 0);
    if (start < 0) {
        if (m_buffer.size() > kOverlap)
            m_buffer.remove(0, m_buffer.size() - kOverlap);
        return false;
    }
    // Puts the start marker at index 0, on which the fixed offsets in completeFrame() rely.
    m_buffer.remove(0, start);
    if (m_buffer.at(0) == kRecordStart) {
        m_kind = Kind::Record;
        m_scanFrom = 1;
    } else if (m_buffer.startsWith(kHello)) {
        m_kind = Kind::Hello;
        m_scanFrom = int(kHello.size());
    } else {
        m_kind = Kind::Acknowledgement;
        m_scanFrom = int(kAck.size());
    }
    m_discarding = false;
    return true;
}

bool SerialFramer::stepInsideFrame(QList<Message> &out)
{
    int terminator = -1;
    int rival = -1;
    switch (m_kind) {
    case Kind::Record:
        terminator = int(m_buffer.indexOf(kRecordEnd, m_scanFrom));
        // Inside a record only another 0x0B interrupts; the text markers of the other kinds are
        // taken as content.
        rival = int(m_buffer.indexOf(kRecordStart, m_scanFrom));
        break;
    case Kind::Hello: {
        // The machine number follows the marker directly and may itself spell "END".
        const int from = m_discarding
            ? m_scanFrom : qMax(m_scanFrom, int(kHello.size()) + kMachineIdLength);
        // For "MSG_CONNECTEND001END" the search starts at 11 + 6 = 17 and finds the closing "END",
        // not the one at 11. While discarding, the front of the frame is gone and this offset no
        // longer applies.
        terminator = int(m_buffer.indexOf(kHelloEnd, from));
        rival = firstFrameStart(m_buffer, m_scanFrom);
        break;
    }
    case Kind::Acknowledgement:
        terminator = int(m_buffer.indexOf(kAckEnd, m_scanFrom));
        rival = firstFrameStart(m_buffer, m_scanFrom);
        break;
    case Kind::None:
        return false;
    }

    // The bytes 0x0B a 0x0B b 0x1C thus yield one record, "b": the rival at 2 comes before the
    // terminator at 4. The rival stays at the front of the buffer, where the next step enters it.
    if (rival >= 0 && (terminator < 0 || rival < terminator)) {
        qCWarning(lcLinks) << "serial frame cut off by the next frame; dropped";
        ++m_dropped;
        m_buffer.remove(0, rival);
        m_kind = Kind::None;
        m_discarding = false;
        return true;
    }
    if (terminator >= 0) {
        completeFrame(terminator, out);
        return true;
    }
    if (!m_discarding && m_buffer.size() > m_cap) {
        qCWarning(lcLinks) << "serial frame longer than" << m_cap << "bytes; dropped";
        ++m_dropped;
        m_discarding = true;
    }
    if (m_discarding) {
        // Only a tail is kept, enough to see a terminator or a frame start that straddles
        // the end of this chunk.
        if (m_buffer.size() > kOverlap)
            m_buffer.remove(0, m_buffer.size() - kOverlap);
        // The kept tail no longer begins with the frame's marker, so all of it has to be searched.
        m_scanFrom = 0;
    } else {
        // Skips what has been searched, except a tail that may hold part of a marker: with 100
        // bytes buffered the next search starts at 88.
        m_scanFrom = qMax(m_scanFrom, int(m_buffer.size()) - kOverlap);
    }
    return false;
}

void SerialFramer::completeFrame(int terminatorPos, QList<Message> &out)
{
    const Kind kind = m_kind;
    int end = terminatorPos;
    switch (kind) {
    case Kind::Record:
        end += 1;
        break;
    case Kind::Hello:
        end += int(kHelloEnd.size());
        break;
    case Kind::Acknowledgement:
        end += int(kAckEnd.size());
        break;
    case Kind::None:
        break;
    }
    // A frame that overruns the cap and ends within the same chunk was never marked as discarding,
    // so its length is checked here too. The terminator counts: with a cap of 64, a record whose
    // 0x1C is at index 63 passes and one at 64 is dropped.
    const bool tooLong = m_discarding || end > m_cap;
    if (!tooLong) {
        Message message;
        if (kind == Kind::Record) {
            message.type = Message::Record;
            message.record = m_buffer.mid(1, terminatorPos - 1);
            out.append(message);
        } else if (kind == Kind::Hello) {
            message.type = Message::Hello;
            message.machineId = QString::fromLatin1(
                m_buffer.mid(int(kHello.size()), kMachineIdLength));
            out.append(message);
        } else {
            // The time is measured back from the terminator, since the length of what precedes it
            // may vary. With the terminator at 29 it starts at 19, right after the machine number
            // at 13 to 18; a start below 13 would reach into the marker.
            const int stampAt = terminatorPos - kCheckTimeLength;
            if (stampAt >= int(kAck.size())) {
                message.type = Message::Acknowledgement;
                message.machineId = QString::fromLatin1(
                    m_buffer.mid(int(kAck.size()), kMachineIdLength));
                message.checkTime = QString::fromLatin1(
                    m_buffer.mid(stampAt, kCheckTimeLength));
                out.append(message);
            } else {
                qCDebug(lcLinks) << "upload acknowledgement without a check time; ignored";
            }
        }
    } else if (!m_discarding) {
        // A frame already being discarded was logged and counted when it passed the cap.
        qCWarning(lcLinks) << "serial frame longer than" << m_cap << "bytes; dropped";
        ++m_dropped;
    }
    m_buffer.remove(0, end);
    m_dropCarriageReturn = kind == Kind::Record;
    m_kind = Kind::None;
    m_discarding = false;
    m_scanFrom = 0;
}
