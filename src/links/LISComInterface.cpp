#include "links/LISComInterface.h"

#include "foundation/AppSetting.h"
#include "foundation/LogCategories.h"

#include <QSerialPort>

namespace {
const char kFrameStart = 0x0B;
const char kFrameEnd[] = {0x1C, 0x0D};
}

LISComInterface *LISComInterface::instance()
{
    // Lives until the process ends, like the port it owns.
    static LISComInterface *const lis = new LISComInterface;
    return lis;
}

LISComInterface::LISComInterface()
    : m_port(new QSerialPort(this))
{
    qRegisterMetaType<LISComInterface::Ticket>("LISComInterface::Ticket");
    m_port->setReadBufferSize(ReadCap);
    m_deadlineTimer.setSingleShot(true);
    m_stallTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &LISComInterface::onDeadline);
    connect(&m_stallTimer, &QTimer::timeout, this, &LISComInterface::onDeadline);
    connect(m_port, &QSerialPort::readyRead, this, &LISComInterface::Slots_readyRead);
    connect(m_port, &QSerialPort::bytesWritten, this, &LISComInterface::onBytesWritten);
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (!m_port->isOpen())
            return;
        // The adapter was pulled or the line hung up: the port is gone for good.
        if (e == QSerialPort::ResourceError) {
            qCWarning(lcLinks) << "LIS port" << m_port->portName()
                               << "lost:" << m_port->errorString();
            close();
        } else if (e == QSerialPort::WriteError && m_current.ticket) {
            failCurrent("the line refused it");
        }
    });
}

qint32 LISComInterface::baudRateOf(const QString &text)
{
    static const qint32 kRates[] = {115200, 57600, 38400, 19200, 9600};
    for (const qint32 rate : kRates) {
        if (text == QString::number(rate))
            return rate;
    }
    return 115200;
}

QString LISComInterface::openFailedText()
{
    return tr("打开LIS串口失败");
}

bool LISComInterface::open(const QString &portName)
{
    if (m_open)
        return true;
    m_port->setPortName(portName);
    if (!m_port->open(QIODevice::ReadWrite)) {
        qCWarning(lcLinks).noquote() << "LIS: port" << portName
                                     << "not opened:" << m_port->errorString();
        return false;
    }
    // Settings a line does not support (RTS on a pseudo-terminal) change nothing for us.
    m_port->setBaudRate(baudRateOf(AppSetting::instance().lisBaud()));
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    m_port->setRequestToSend(true);
    m_port->clearError();
    m_open = true;
    return true;
}

void LISComInterface::close()
{
    m_open = false;
    m_deadlineTimer.stop();
    m_stallTimer.stop();
    dropAll("the port closed");
    if (m_port->isOpen())
        m_port->close();
}

bool LISComInterface::isOpen() const
{
    return m_open && m_port->isOpen();
}

QByteArray LISComInterface::frame(const QByteArray &message)
{
    QByteArray bytes;
    bytes.reserve(message.size() + 3);
    bytes += kFrameStart;
    bytes += message;
    bytes.append(kFrameEnd, sizeof kFrameEnd);
    return bytes;
}

int LISComInterface::lineTime(qint64 bytes) const
{
    // Ten bits a byte on the line, twice over for slack.
    return int(qMin<qint64>(bytes * 10 * 1000 * 2 / qMax<qint32>(1, m_port->baudRate()),
                            600000));
}

LISComInterface::Ticket LISComInterface::queueFrame(const QByteArray &message)
{
    if (!isOpen())
        return 0;
    Frame f;
    f.ticket = ++m_lastTicket;
    f.bytes = frame(message);
    if (m_queuedBytes + f.bytes.size() > QueueCap) {
        drop(f, "the queue is full");
        return f.ticket;
    }
    // A line that keeps taking bytes gets the time it needs for everything queued before this
    // frame and for the frame itself; the time-out is the slack on top.
    m_queuedBytes += f.bytes.size();
    f.deadline = QDeadlineTimer(qint64(m_writeTimeoutMs) + lineTime(m_queuedBytes));
    m_queue.enqueue(f);
    if (!m_current.ticket)
        startNext();
    return f.ticket;
}

void LISComInterface::startNext()
{
    while (!m_current.ticket && !m_queue.isEmpty() && isOpen()) {
        Frame f = m_queue.dequeue();
        if (f.deadline.hasExpired()) {
            m_queuedBytes -= f.bytes.size();
            drop(f, "it waited too long behind a stalled line");
            continue;
        }
        if (m_port->write(f.bytes) != f.bytes.size()) {
            m_queuedBytes -= f.bytes.size();
            m_port->clear(QSerialPort::Output);
            drop(f, "the port would not take it");
            continue;
        }
        m_current = f;
        m_deadlineTimer.start(int(qMax<qint64>(0, f.deadline.remainingTime())));
        m_stallTimer.start(m_writeTimeoutMs);
    }
}

void LISComInterface::onBytesWritten()
{
    if (!m_current.ticket)
        return;
    if (m_port->bytesToWrite() > 0) {
        // The line still takes bytes: it has not stalled.
        m_stallTimer.start(m_writeTimeoutMs);
        return;
    }
    const Ticket sent = m_current.ticket;
    m_queuedBytes -= m_current.bytes.size();
    m_current = Frame();
    m_deadlineTimer.stop();
    m_stallTimer.stop();
    emit frameSent(sent);
    startNext();
}

void LISComInterface::onDeadline()
{
    if (m_current.ticket)
        failCurrent("it did not leave within the write time-out");
}

void LISComInterface::failCurrent(const char *why)
{
    m_deadlineTimer.stop();
    m_stallTimer.stop();
    // Whatever is still queued in the port is dropped, so that a late rest of this frame
    // cannot run into the next one; the LIS finds the next frame by its start byte.
    if (m_port->isOpen())
        m_port->clear(QSerialPort::Output);
    const Frame f = m_current;
    m_queuedBytes -= f.bytes.size();
    m_current = Frame();
    drop(f, why);
    startNext();
}

void LISComInterface::drop(const Frame &f, const char *why)
{
    ++m_dropped;
    qCWarning(lcLinks).nospace() << "LIS port: a message of " << f.bytes.size()
                                 << " bytes was dropped: " << why << " (" << m_dropped
                                 << " dropped so far)";
    // Told from the event loop, so the caller of queueFrame always holds its ticket first.
    const Ticket ticket = f.ticket;
    QMetaObject::invokeMethod(
        this, [this, ticket] { emit frameDropped(ticket); }, Qt::QueuedConnection);
}

void LISComInterface::dropAll(const char *why)
{
    if (m_current.ticket) {
        const Frame f = m_current;
        m_current = Frame();
        drop(f, why);
    }
    while (!m_queue.isEmpty())
        drop(m_queue.dequeue(), why);
    m_queuedBytes = 0;
}

void LISComInterface::Slots_readyRead()
{
    // Nothing the LIS says is interpreted; the read buffer's cap bounds what is held.
    m_port->readAll();
}
