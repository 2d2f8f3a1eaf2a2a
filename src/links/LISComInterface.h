#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

class QSerialPort;

// The serial port to the laboratory information system. Results leave framed by 0x0B in
// front and 0x1C 0x0D behind; what the LIS sends back is read and thrown away. The port is
// opened only when the operator confirms the LIS dialog.
//
// Nothing here ever waits: a frame is queued and leaves from the event loop, one whole frame
// after another. A frame that has not left within the write time-out (plus the time the line
// needs for it and for the frames queued before it) is dropped, logged and counted, so a LIS
// that stops reading costs the program nothing but the frames it missed.
class LISComInterface final : public QObject
{
    Q_OBJECT
public:
    // Identifies one queued frame in frameSent / frameDropped; 0 is never used.
    using Ticket = quint64;

    static LISComInterface *instance();

    // False when the port cannot be opened (logged); the window that asked tells the operator
    // with openFailedText().
    bool open(const QString &portName);
    static QString openFailedText();
    // Drops whatever is still queued (each frame reported as dropped).
    void close();
    bool isOpen() const;

    // Queues the framed message; 0 when the port is closed (nothing is queued then). The
    // outcome arrives later as frameSent or frameDropped with the same ticket.
    Ticket queueFrame(const QByteArray &message);

    static QByteArray frame(const QByteArray &message);
    // "115200", "57600", "38400", "19200" or "9600"; any other text gives 115200.
    static qint32 baudRateOf(const QString &text);

    // How long a frame may wait beyond the time the line needs for it.
    void setWriteTimeout(int ms) { m_writeTimeoutMs = ms; }
    int writeTimeout() const { return m_writeTimeoutMs; }

    // Frames queued and not yet sent or dropped; frames dropped since the program started.
    int pendingFrames() const { return m_queue.size() + (m_current.ticket ? 1 : 0); }
    quint64 droppedFrames() const { return m_dropped; }

    // Most bytes read from the LIS in one go; they are all discarded.
    static constexpr qint64 ReadCap = 4096;
    // Most bytes waiting to leave; a frame beyond it is dropped at once.
    static constexpr qint64 QueueCap = 16 * 1024 * 1024;

signals:
    void frameSent(LISComInterface::Ticket ticket);
    void frameDropped(LISComInterface::Ticket ticket);

public slots:
    void Slots_readyRead();

private:
    struct Frame {
        Ticket ticket = 0;
        QByteArray bytes;
        QDeadlineTimer deadline;
    };

    LISComInterface();
    int lineTime(qint64 bytes) const;
    void startNext();
    void onBytesWritten();
    void onDeadline();
    void failCurrent(const char *why);
    void drop(const Frame &frame, const char *why);
    void dropAll(const char *why);

    QSerialPort *m_port;
    bool m_open = false;
    int m_writeTimeoutMs = 2000;
    QQueue<Frame> m_queue;
    Frame m_current;
    qint64 m_queuedBytes = 0;
    QTimer m_deadlineTimer;
    // Restarted whenever the line takes bytes: a line that takes none has stalled.
    QTimer m_stallTimer;
    Ticket m_lastTicket = 0;
    quint64 m_dropped = 0;
};
