#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Cuts the byte stream of an analyzer's serial line into its messages: the hello answer
// ("MSG_CONNECT", six-character machine number, ..., "END"), result records (0x0B ... 0x1C,
// optionally 0x0D) and upload acknowledgements ("MSG_M_UPDATE_", machine, ..., time, "_END").
//
// The framer sees the stream in stream order and decides only on bytes it has seen, so the
// messages it returns are the same however the stream is chunked. A frame that another frame
// start interrupts is abandoned; a frame longer than the cap is dropped whole, and the bytes
// it holds never exceed the cap.
class SerialFramer final
{
public:
    static constexpr int DefaultCap = 1024 * 1024;

    struct Message {
        enum Type { Hello, Record, Acknowledgement };
        Type type = Record;
        QByteArray record;      // Record: the bytes between 0x0B and 0x1C
        QString machineId;      // Hello and Acknowledgement: the six characters
        QString checkTime;      // Acknowledgement: the ten characters before "_END"
        bool operator==(const Message &o) const
        {
            return type == o.type && record == o.record && machineId == o.machineId
                && checkTime == o.checkTime;
        }
    };

    explicit SerialFramer(int cap = DefaultCap);

    QList<Message> feed(const QByteArray &bytes);

    int bufferedBytes() const { return int(m_buffer.size()); }
    int cap() const { return m_cap; }
    // Frames dropped because they ran over the cap or were cut off by another frame.
    int droppedFrames() const { return m_dropped; }

private:
    enum class Kind { None, Record, Hello, Acknowledgement };

    bool step(QList<Message> &out);
    bool stepOutsideFrame();
    bool stepInsideFrame(QList<Message> &out);
    void completeFrame(int terminatorPos, QList<Message> &out);

    QByteArray m_buffer;
    Kind m_kind = Kind::None;
    bool m_discarding = false;
    bool m_dropCarriageReturn = false;
    int m_scanFrom = 0;
    int m_cap;
    int m_dropped = 0;
};
