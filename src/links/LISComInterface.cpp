#include "links/LISComInterface.h"

#include "foundation/AppSetting.h"

#include <QDebug>
#include <QElapsedTimer>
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
    m_port->setReadBufferSize(ReadCap);
    connect(m_port, &QSerialPort::readyRead, this, &LISComInterface::Slots_readyRead);
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The adapter was pulled or the line hung up: the port is gone for good.
        if (e == QSerialPort::ResourceError && m_port->isOpen()) {
            qWarning() << "LIS port" << m_port->portName() << "lost:" << m_port->errorString();
            close();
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
        qWarning().noquote() << "LIS: port" << portName << "not opened:" << m_port->errorString();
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

bool LISComInterface::writeFramed(const QByteArray &message)
{
    if (!isOpen())
        return false;
    const QByteArray bytes = frame(message);
    if (m_port->write(bytes) != bytes.size()) {
        qWarning() << "LIS port: the frame could not be queued:" << m_port->errorString();
        m_port->clear(QSerialPort::Output);
        return false;
    }
    // A line that keeps taking bytes is waited for as long as the frame needs at its rate;
    // one that takes nothing for the write time-out has stalled.
    const int limit = m_writeTimeoutMs + lineTime(bytes.size());
    QElapsedTimer elapsed;
    elapsed.start();
    while (isOpen() && m_port->bytesToWrite() > 0) {
        const qint64 left = qMin<qint64>(m_writeTimeoutMs, limit - elapsed.elapsed());
        if (left <= 0 || !m_port->waitForBytesWritten(int(left)))
            break;
    }
    if (!isOpen() || m_port->bytesToWrite() > 0) {
        // Whatever is still queued is dropped, so that a late rest of this frame cannot run
        // into the next one; the LIS finds the next frame by its start byte.
        qWarning() << "LIS port: the message did not leave;" << m_port->bytesToWrite()
                   << "bytes dropped";
        if (m_port->isOpen())
            m_port->clear(QSerialPort::Output);
        return false;
    }
    return true;
}

void LISComInterface::Slots_readyRead()
{
    // Nothing the LIS says is interpreted; the read buffer's cap bounds what is held.
    m_port->readAll();
}
