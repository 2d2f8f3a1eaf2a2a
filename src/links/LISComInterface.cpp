#include "links/LISComInterface.h"

#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/LogCategories.h"
#include "links/LisPortLocator.h"
#include "links/PortEnumerator.h"
#include "links/RecordFields.h"
#include "links/SerialDeviceIdentity.h"

#include <QSerialPort>

#include <limits>

namespace {
const char kFrameStart = 0x0B;
const char kFrameEnd[] = {0x1C, 0x0D};
} // namespace

LISComInterface *LISComInterface::instance()
{
    // Lives until the process ends, like the port it owns.
    static LISComInterface *const lis = new LISComInterface;
    return lis;
}

LISComInterface::LISComInterface()
    : m_port(new QSerialPort(this))
    , m_expiry(new ClockTimer(this))
{
    qRegisterMetaType<LISComInterface::Ticket>("LISComInterface::Ticket");
    m_port->setReadBufferSize(ReadCap);
    m_expiry->setSingleShot(true);
    connect(m_expiry, &ClockTimer::timeout, this, &LISComInterface::dropExpired);
    connect(m_port, &QSerialPort::readyRead, this, &LISComInterface::readIncoming);
    connect(m_port, &QSerialPort::bytesWritten, this, &LISComInterface::onBytesWritten);
    connect(m_port, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { onError(int(e)); });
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
    const QString missing = missingPort();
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
    m_heldPort = portName;
    m_expectedPort = portName;
    m_otherDevice = false;
    tellIfMissingChanged(missing);
    return true;
}

namespace {
// What the start found of the LIS's device, for whoever reads the log after a reboot that
// gave the names out anew.
void logLocation(const LisPortLocator::Location &where, const QString &stored,
                 const SerialDeviceIdentity &device, const SerialDeviceIdentity &onStoredName)
{
    switch (where.kind) {
    case LisPortLocator::Kind::NotStored:
    case LisPortLocator::Kind::Same:
        break;
    case LisPortLocator::Kind::ByName:
        if (onStoredName.isUsb() && !device.isUsb()) {
            qCInfo(lcLinks).noquote()
                << "LIS port" << stored << "is opened by its name: the settings do not say"
                << "which device the LIS's is; confirming the LIS dialog once lets a start"
                << "tell it from an analyzer's bridge that gets its name";
        }
        break;
    case LisPortLocator::Kind::Moved:
        qCWarning(lcLinks).noquote()
            << QStringLiteral("LIS port: the LIS's device (%1) is on %2 now, no longer on %3 as"
                              " the settings name it: %2 is opened as the LIS port and %3 is"
                              " left to the analyzers")
                   .arg(device.describe(), where.port, stored);
        break;
    case LisPortLocator::Kind::OtherDevice:
    case LisPortLocator::Kind::Gone:
        qCWarning(lcLinks).noquote()
            << QStringLiteral("LIS port %1 is not opened: it %2, and the LIS's device (%3) is "
                              "not connected%4; results will not reach the LIS until it is "
                              "back or another port is chosen")
                   .arg(stored,
                        where.kind == LisPortLocator::Kind::Gone
                            ? QStringLiteral("is not there")
                            : QStringLiteral("holds another device (%1)")
                                  .arg(onStoredName.describe()),
                        device.describe(),
                        where.ambiguous ? QStringLiteral(" (several ports look like it)")
                                        : QString());
        break;
    }
}
} // namespace

bool LISComInterface::openStored(const PortEnumerator &ports)
{
    const QString stored = AppSetting::instance().lisCom();
    if (stored.isEmpty() || isOpen())
        return true;
    const SerialDeviceIdentity device =
        SerialDeviceIdentity::fromSetting(AppSetting::instance().lisDevice());
    const QList<SerialPortEntry> list = ports.availablePorts();
    const LisPortLocator::Location where = LisPortLocator::locate(stored, device, list);
    SerialDeviceIdentity onStoredName;
    for (const SerialPortEntry &port : list) {
        if (port.valid && port.portName == stored)
            onStoredName = SerialDeviceIdentity::of(port);
    }
    m_expectedPort = where.port;
    m_otherDevice = where.kind == LisPortLocator::Kind::OtherDevice;
    logLocation(where, stored, device, onStoredName);
    const bool opens = where.kind == LisPortLocator::Kind::ByName
                       || where.kind == LisPortLocator::Kind::Same
                       || where.kind == LisPortLocator::Kind::Moved;
    if (opens && open(where.port)) {
        qCInfo(lcLinks).noquote() << "LIS port" << where.port << "opened at start"
                                  << (device.isUsb() ? device.describe() : QString());
        return true;
    }
    if (opens) {
        qCWarning(lcLinks).noquote()
            << "LIS port" << where.port << "named in the settings could not be opened at start:"
            << "results will not reach the LIS until the cable is back or another port is"
            << "chosen";
    }
    tell(&LISComInterface::deliveryChanged);
    return false;
}

QString LISComInterface::missingPort() const
{
    const QString stored = AppSetting::instance().lisCom();
    if (isOpen() || stored.isEmpty())
        return QString();
    return m_expectedPort.isEmpty() ? stored : m_expectedPort;
}

LISComInterface::Absence LISComInterface::absence() const
{
    if (missingPort().isEmpty())
        return Absence::None;
    return m_otherDevice ? Absence::OtherDevice : Absence::NotOpen;
}

QString LISComInterface::absenceText() const
{
    return absence() == Absence::OtherDevice
        ? QStringLiteral("the device on the LIS port %1 is not the LIS's").arg(missingPort())
        : QStringLiteral("the LIS port %1 is not open").arg(missingPort());
}

bool LISComInterface::claims(const SerialPortEntry &port) const
{
    if (isOpen())
        return port.portName == m_heldPort;
    const QString stored = AppSetting::instance().lisCom();
    if (stored.isEmpty())
        return false;
    const SerialDeviceIdentity device =
        SerialDeviceIdentity::fromSetting(AppSetting::instance().lisDevice());
    if (device.canBeFound())
        return device.matches(port);
    return port.portName == stored;
}

void LISComInterface::settingChanged()
{
    // What the start found out about the old choice says nothing of the new one.
    m_expectedPort.clear();
    m_otherDevice = false;
    tell(&LISComInterface::deliveryChanged);
}

void LISComInterface::tellIfMissingChanged(const QString &before)
{
    if (missingPort() != before)
        tell(&LISComInterface::deliveryChanged);
}

void LISComInterface::close()
{
    const QString missing = missingPort();
    m_open = false;
    m_expiry->stop();
    dropAll("the port closed");
    if (m_port->isOpen())
        m_port->close();
    m_heldPort.clear();
    tellIfMissingChanged(missing);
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

qint64 LISComInterface::lineTime(qint64 bytes) const
{
    // Ten bits a byte on the line, twice over for slack.
    return qMin<qint64>(bytes * 10 * 1000 * 2 / qMax<qint32>(1, m_port->baudRate()), 600000);
}

LISComInterface::Ticket LISComInterface::queueFrame(const QByteArray &message,
                                                    const SampleKey &sample)
{
    if (!isOpen()) {
        notSent(sample);
        return 0;
    }
    Frame f;
    f.ticket = ++m_lastTicket;
    f.bytes = frame(message);
    f.sample = sample;
    if (m_queuedBytes + f.bytes.size() > QueueCap) {
        drop(f, "the queue is full");
        return f.ticket;
    }
    // A line that keeps taking bytes gets the time it needs for everything queued before this
    // frame and for the frame itself; the time-out is the slack on top.
    m_queuedBytes += f.bytes.size();
    f.queuedMs = Clock::monotonicMs();
    f.deadlineMs = f.queuedMs + m_writeTimeoutMs + lineTime(m_queuedBytes);
    m_queue.enqueue(f);
    if (!m_current.ticket)
        startNext();
    else if (!m_expiry->isActive())
        armExpiry();
    return f.ticket;
}

qint64 LISComInterface::expiryOf(const Frame &f) const
{
    return qMin(f.deadlineMs, qMax(m_lastProgressMs, f.queuedMs) + m_writeTimeoutMs);
}

void LISComInterface::startNext()
{
    dropExpired();
    while (!m_current.ticket && !m_queue.isEmpty() && isOpen()) {
        const Frame f = m_queue.dequeue();
        // QSerialPort takes the whole frame into its own buffer, or nothing of it; the line
        // takes the bytes from there.
        if (m_port->write(f.bytes) != f.bytes.size()) {
            m_queuedBytes -= f.bytes.size();
            drop(f, "the port would not take it");
            continue;
        }
        m_lastProgressMs = Clock::monotonicMs();
        m_stallLogged = false;
        m_current = f;
    }
    armExpiry();
}

void LISComInterface::armExpiry()
{
    if (m_queue.isEmpty()) {
        m_expiry->stop();
        return;
    }
    qint64 next = std::numeric_limits<qint64>::max();
    for (const Frame &f : qAsConst(m_queue))
        next = qMin(next, expiryOf(f));
    m_expiry->start(int(qBound<qint64>(0, next - Clock::monotonicMs(), 600000)));
}

void LISComInterface::dropExpired()
{
    const qint64 now = Clock::monotonicMs();
    const bool stalled = now >= m_lastProgressMs + m_writeTimeoutMs;
    if (stalled && m_current.ticket && !m_stallLogged && !m_queue.isEmpty()) {
        m_stallLogged = true;
        qCWarning(lcLinks).nospace()
            << "LIS port: the line has taken nothing for " << now - m_lastProgressMs
            << " ms; the message on it follows once the LIS reads again";
    }
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (expiryOf(*it) > now) {
            ++it;
            continue;
        }
        const Frame f = *it;
        it = m_queue.erase(it);
        m_queuedBytes -= f.bytes.size();
        drop(f, f.deadlineMs <= now ? "it waited too long behind a slow line"
                                    : "the LIS took nothing for the write time-out");
    }
    if (m_current.ticket)
        armExpiry();
}

void LISComInterface::onBytesWritten()
{
    if (!m_current.ticket)
        return;
    m_lastProgressMs = Clock::monotonicMs();
    if (m_stallLogged) {
        m_stallLogged = false;
        qCInfo(lcLinks) << "LIS port: the line takes bytes again";
    }
    if (m_port->bytesToWrite() > 0)
        return;
    const Ticket sent = m_current.ticket;
    m_queuedBytes -= m_current.bytes.size();
    m_current = Frame();
    delivered(sent);
    startNext();
}

void LISComInterface::onError(int error)
{
    if (!m_port->isOpen())
        return;
    if (error == QSerialPort::ResourceError) {
        // The adapter was pulled or the line hung up: the port is gone for good.
        qCWarning(lcLinks) << "LIS port" << m_port->portName()
                           << "lost:" << m_port->errorString();
        close();
    } else if (error == QSerialPort::WriteError && m_current.ticket && !m_stallLogged) {
        // The port keeps what it could not write and tries again when the line has room;
        // the frame behind it waits as for a line that has stalled.
        m_stallLogged = true;
        qCWarning(lcLinks) << "LIS port: the line refused a write:" << m_port->errorString();
    }
}

void LISComInterface::delivered(Ticket ticket)
{
    tell(&LISComInterface::frameSent, ticket);
    // A frame that was already waiting when the last one was dropped proves nothing: the line
    // works again once a frame queued after that drop got through.
    if (m_undelivered == 0 || ticket <= m_lastTicketAtDrop)
        return;
    m_undelivered = 0;
    m_undeliveredSince = QDateTime();
    tell(&LISComInterface::deliveryChanged);
}

void LISComInterface::drop(const Frame &f, const char *why)
{
    ++m_dropped;
    const QString sample = RecordFields::sampleText(f.sample);
    qCWarning(lcLinks).nospace().noquote()
        << "LIS port: a message of " << f.bytes.size() << " bytes"
        << (sample.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sample))
        << " was dropped: " << why << " (" << m_dropped << " dropped so far)";
    countUndelivered();
    tell(&LISComInterface::frameDropped, f.ticket);
}

void LISComInterface::notSent(const SampleKey &sample)
{
    if (missingPort().isEmpty())
        return; // no LIS is expected
    ++m_dropped;
    const QString named = RecordFields::sampleText(sample);
    qCWarning(lcLinks).nospace().noquote()
        << "LIS port: the result" << (named.isEmpty() ? QString() : QStringLiteral(" of ") + named)
        << " did not leave: " << absenceText() << " (" << m_dropped << " dropped so far)";
    countUndelivered();
}

void LISComInterface::countUndelivered()
{
    if (m_undelivered++ == 0)
        m_undeliveredSince = Clock::now();
    m_lastTicketAtDrop = m_lastTicket;
    tell(&LISComInterface::deliveryChanged);
}

template<typename... Args>
void LISComInterface::tell(void (LISComInterface::*signal)(Args...), Args... args)
{
    // From the event loop, in the order things happened: a caller of queueFrame holds its
    // ticket before it hears of it, and no listener runs (or opens a box) inside this
    // object's own bookkeeping.
    QMetaObject::invokeMethod(
        this, [this, signal, args...] { (this->*signal)(args...); }, Qt::QueuedConnection);
}

void LISComInterface::dropAll(const char *why)
{
    // The line may hold the start of the frame on it: the LIS reads the next frame's 0x0B
    // before this one's end, and the log says that this one was cut.
    if (m_current.ticket) {
        const bool begun = m_port->isOpen() && m_port->bytesToWrite() < m_current.bytes.size();
        const Frame f = m_current;
        m_current = Frame();
        drop(f, begun ? "the port closed while it was on the line, cut short" : why);
    }
    QQueue<Frame> frames;
    frames.swap(m_queue);
    m_queuedBytes = 0;
    for (const Frame &f : qAsConst(frames))
        drop(f, why);
}

void LISComInterface::readIncoming()
{
    // Nothing the LIS says is interpreted; the read buffer's cap bounds what is held.
    m_port->readAll();
}
