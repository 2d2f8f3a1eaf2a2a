#pragma once

#include "database/SampleKey.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QQueue>
#include <QString>

class ClockTimer;
class PortEnumerator;
class QSerialPort;
struct SerialPortEntry;

// The serial port to the laboratory information system. Results leave framed by 0x0B in
// front and 0x1C 0x0D behind; what the LIS sends back is read and thrown away. The port is
// opened when the operator confirms the LIS dialog, and again at every start, on the device
// the dialog stored (LisPortLocator): a port name that has gone to another device is left to
// the analyzer search.
//
// Nothing here ever waits: a frame is queued and leaves from the event loop, one whole frame
// after another. A frame counts as sent once the line (the kernel's side of the port) has
// taken its last byte. The frame handed to the port is never withdrawn while the port stays
// open: taking back its bytes would mean flushing the line, and with them the frames the line
// had already taken. So a LIS that stops reading holds up one frame, which follows when the
// LIS reads again, and the LIS never sees a frame cut short while the port is open. A frame
// still waiting behind it is dropped, logged with its sample and counted once the line has
// taken nothing for the write time-out (or once it has waited longer than the time-out plus
// what the line needs for it and for the frames before it). Only closing the port can cut a
// frame on the line; the LIS then sees the next frame's 0x0B before the cut one's 0x1C 0x0D.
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
    // Opens the port the settings name ("LIS/com", at "LIS/Baud"), as confirming the LIS
    // dialog does, where the device the dialog stored is now among `ports`: on the stored
    // name, or under the name it has now (logged). Without a stored port nothing is opened
    // and nothing is said (true); false when the port is not opened (logged; missingPort()
    // and absence() say which and why). Nothing is done while the port is open already.
    bool openStored(const PortEnumerator &ports);
    // The port the LIS is to be on while it is not open: results do not reach the LIS. Empty
    // while it is open and when no port is stored.
    QString missingPort() const;
    enum class Absence {
        None,        // open, or no LIS port stored
        NotOpen,     // the port is gone or would not open
        OtherDevice, // another device has the stored name, and the LIS's is not there
    };
    Absence absence() const;
    // The port open as the LIS's; empty while none is.
    QString portName() const { return isOpen() ? m_heldPort : QString(); }
    // Whether the analyzer search must leave `port` alone: the port the LIS holds; while it
    // holds none, the LIS's stored device wherever it is now, or the stored name where no
    // device is stored.
    bool claims(const SerialPortEntry &port) const;
    // Drops whatever is still queued (each frame reported as dropped).
    void close();
    bool isOpen() const;

    // Queues the framed message of `sample` (named in the log line if it is dropped; an
    // invalid key names none); 0 when the port is closed (nothing is queued then, see
    // notSent()). The outcome arrives later as frameSent or frameDropped with the same ticket.
    Ticket queueFrame(const QByteArray &message, const SampleKey &sample = SampleKey());
    // A result that was meant for the LIS while its port is closed: logged and counted as
    // undelivered when the settings name a port (a LIS is expected), else nothing.
    void notSent(const SampleKey &sample);

    static QByteArray frame(const QByteArray &message);
    // "115200", "57600", "38400", "19200" or "9600"; any other text gives 115200.
    static qint32 baudRateOf(const QString &text);

    // How long a frame may wait for a line that takes nothing, and beyond the time the line
    // needs for it.
    void setWriteTimeout(int ms) { m_writeTimeoutMs = ms; }
    int writeTimeout() const { return m_writeTimeoutMs; }

    // Frames queued and not yet sent or dropped; frames dropped since the program started.
    int pendingFrames() const { return m_queue.size() + (m_current.ticket ? 1 : 0); }
    quint64 droppedFrames() const { return m_dropped; }
    // Frames dropped since the line last took whole a frame queued after the latest drop, and
    // when the first of them was dropped (invalid while none is): what the operator has to
    // send again.
    int undeliveredFrames() const { return m_undelivered; }
    QDateTime undeliveredSince() const { return m_undeliveredSince; }

    // Most bytes read from the LIS in one go; they are all discarded.
    static constexpr qint64 ReadCap = 4096;
    // Most bytes waiting to leave; a frame beyond it is dropped at once.
    static constexpr qint64 QueueCap = 16 * 1024 * 1024;

signals:
    void frameSent(LISComInterface::Ticket ticket);
    void frameDropped(LISComInterface::Ticket ticket);
    // undeliveredFrames(), undeliveredSince() or missingPort() changed.
    void deliveryChanged();

public slots:
    void readIncoming();
    // The LIS port setting changed: what names it is said anew.
    void settingChanged();

private:
    struct Frame {
        Ticket ticket = 0;
        QByteArray bytes;
        SampleKey sample;
        qint64 queuedMs = 0;    // monotonic clock
        qint64 deadlineMs = 0;  // the latest moment it may be handed to the port
    };

    LISComInterface();
    qint64 lineTime(qint64 bytes) const;
    qint64 expiryOf(const Frame &frame) const;
    void startNext();
    void armExpiry();
    void dropExpired();
    void onBytesWritten();
    void onError(int error);
    void drop(const Frame &frame, const char *why);
    void countUndelivered();
    void tellIfMissingChanged(const QString &before);
    // "is not open", or that another device has it, for the log.
    QString absenceText() const;
    void dropAll(const char *why);
    void delivered(Ticket ticket);
    template<typename... Args>
    void tell(void (LISComInterface::*signal)(Args...), Args... args);

    QSerialPort *m_port;
    bool m_open = false;
    // The name the port was opened under, as the port list names it.
    QString m_heldPort;
    // Where the start looked for the LIS's device: the name the note gives while the port is
    // not open (empty: the stored name).
    QString m_expectedPort;
    bool m_otherDevice = false;
    int m_writeTimeoutMs = 2000;
    QQueue<Frame> m_queue;
    // The frame handed to the port; it stays there until the line has taken all of it.
    Frame m_current;
    qint64 m_queuedBytes = 0;
    // When the line last took bytes, or took up a frame (monotonic clock).
    qint64 m_lastProgressMs = 0;
    bool m_stallLogged = false;
    ClockTimer *m_expiry;
    Ticket m_lastTicket = 0;
    quint64 m_dropped = 0;
    int m_undelivered = 0;
    QDateTime m_undeliveredSince;
    // The newest ticket given out when a frame was last dropped.
    Ticket m_lastTicketAtDrop = 0;
};
