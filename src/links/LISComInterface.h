#pragma once

#include "links/LisPatientRecord.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;
struct SampleKey;

// The serial port to the laboratory information system. Results leave framed by 0x0B in
// front and 0x1C 0x0D behind; what the LIS sends back is read and thrown away. The port is
// opened only when the operator confirms the LIS dialog.
//
// Writing waits for the frame to leave, but never without end: a line that takes no byte for
// the write time-out, or a reader that is gone, makes the write give up, and the caller
// learns that the message did not leave.
class LISComInterface final : public QObject
{
    Q_OBJECT
public:
    static LISComInterface *instance();

    // False when the port cannot be opened (logged); the window that asked tells the operator
    // with openFailedText().
    bool open(const QString &portName);
    static QString openFailedText();
    void close();
    bool isOpen() const;

    // Sends the sample in `row` of the patient model (under its current filter) with its
    // test rows; true when the whole message left.
    bool sendResult(int row);
    // Sends a stored sample found by its key, read from the tables rather than the shared
    // models; true when the whole message left.
    bool sendSample(const SampleKey &key);
    bool send(LisPatientRecord record);
    bool writeFramed(const QByteArray &message);

    static QByteArray frame(const QByteArray &message);
    // "115200", "57600", "38400", "19200" or "9600"; any other text gives 115200.
    static qint32 baudRateOf(const QString &text);

    // How long a write waits for the line to take the next bytes.
    void setWriteTimeout(int ms) { m_writeTimeoutMs = ms; }
    int writeTimeout() const { return m_writeTimeoutMs; }

    // Most bytes read from the LIS in one go; they are all discarded.
    static constexpr qint64 ReadCap = 4096;

public slots:
    void Slots_readyRead();

private:
    LISComInterface();
    int lineTime(qint64 bytes) const;

    QSerialPort *m_port;
    bool m_open = false;
    int m_writeTimeoutMs = 2000;
};
