/*
 * Runs one analyzer's serial line in both directions. Received bytes pass through the framer, and
 * each finished message is acted on: a hello names the machine, a record goes to the current
 * RecordSink for the LIS and then for storage, an acknowledgement retires an upload. Outgoing data
 * joins a queue that is emptied once no link on another port is busy, which the links judge
 * through a shared registry. The port must be open before writeCom() has an effect, and closeCom()
 * drops the held writes but leaves the pending uploads queued.
 */
#include "links/SerialCom.h"

#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/LogCategories.h"
#include "links/LISComInterface.h"
#include "links/PortEnumerator.h"
#include "links/ReceivedRecord.h"
#include "links/RecordSink.h"
#include "links/SerialMessage.h"

#include <QDebug>
#include <QSerialPort>

namespace {
// The constructor adds a link and the destructor takes it out, so the plain pointers in this list
// do not outlive their objects.
QList<SerialCom *> &registry()
{
    static QList<SerialCom *> links;
    return links;
}

// The text must equal an entry exactly: "57600" gives 57600, while "14400" gives 0, which
// openCom() replaces by 9600.
qint32 baudRateOf(const QString &text)
{
    static const QStringList known{QStringLiteral("115200"), QStringLiteral("57600"),
                                   QStringLiteral("38400"), QStringLiteral("19200"),
                                   QStringLiteral("9600")};
    return known.contains(text) ? text.toInt() : 0;
}
}

SerialCom::SerialCom(QObject *parent)
    : QObject(parent)
    , m_serialPort(new QSerialPort(this))
    , m_retryTimer(new ClockTimer(this))
    , m_uploadTimer(new ClockTimer(this))
{
    // Single shot, because flushDeferred() arms it again itself for as long as another link stays
    // busy.
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(DefaultRetryMs);
    // Also single shot: sendCurrentUpload() arms it with each sending, so an unanswered upload is
    // repeated once per interval.
    m_uploadTimer->setSingleShot(true);
    m_uploadTimer->setInterval(DefaultUploadResendMs);
    connect(m_retryTimer, &ClockTimer::timeout, this, &SerialCom::flushDeferred);
    connect(m_uploadTimer, &ClockTimer::timeout, this, [this] {
        qCDebug(lcLinks) << m_portName << "upload not acknowledged; sending it again";
        sendCurrentUpload();
    });
    connect(m_serialPort, &QSerialPort::readyRead, this, &SerialCom::readIncoming);
    connect(m_serialPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) {
        // A bridge pulled out reports a resource error; reading on would spin.
        if (e == QSerialPort::ResourceError) {
            qCDebug(lcLinks) << m_portName << "serial port lost";
            closeCom();
        }
    });
    registry().append(this);
}

SerialCom::~SerialCom()
{
    registry().removeAll(this);
    closeCom();
}

void SerialCom::setRetryMs(int ms)
{
    m_retryTimer->setInterval(ms);
}

void SerialCom::setUploadResendMs(int ms)
{
    m_uploadTimer->setInterval(ms);
}

bool SerialCom::openCom(const QString &portName)
{
    SerialPortEntry port;
    port.portName = portName;
    return openCom(port);
}

bool SerialCom::openCom(const SerialPortEntry &port)
{
    const QString portName = port.portName;
    // Asked before any member changes, so a refused port leaves the name and the serial port
    // object as they were.
    if (LISComInterface::instance()->claims(port)) {
        qCDebug(lcLinks) << portName << "is the LIS's; left alone";
        return false;
    }
    m_portName = portName;
    m_serialPort->setPortName(portName);
    if (!m_serialPort->open(QIODevice::ReadWrite)) {
        qCDebug(lcLinks) << portName << "cannot be opened:" << m_serialPort->errorString();
        return false;
    }
    const qint32 rate = baudRateOf(AppSetting::instance().baudRate());
    m_serialPort->setBaudRate(rate > 0 ? rate : QSerialPort::Baud9600);
    m_serialPort->setDataBits(QSerialPort::Data8);
    m_serialPort->setParity(QSerialPort::NoParity);
    m_serialPort->setStopBits(QSerialPort::OneStop);
    m_serialPort->setFlowControl(QSerialPort::NoFlowControl);
    // The hello goes out at once: it neither waits for nor makes the line busy.
    m_serialPort->write(SerialMessage::hello());
    return true;
}

void SerialCom::closeCom()
{
    // Writes still held back cannot reach a closed port; dropping them here is what keeps a
    // retry from firing into a link that is gone.
    m_retryTimer->stop();
    m_uploadTimer->stop();
    if (!m_deferred.isEmpty())
        qCDebug(lcLinks) << m_portName << "closed with" << m_deferred.size() << "writes held back";
    m_deferred.clear();
    m_active = false;
    if (m_serialPort->isOpen())
        m_serialPort->close();
}

bool SerialCom::isOpen() const
{
    return m_serialPort->isOpen();
}

// m_active keeps a link without traffic since its construction or last close from counting as
// busy, whatever the clock reads. With the default window of 1000 ms, activity at 5000 makes the
// link busy up to 5999 and free again at 6000.
bool SerialCom::isBusy() const
{
    return m_active && Clock::monotonicMs() - m_lastActivityMs < m_busyWindowMs;
}

void SerialCom::markBusy()
{
    m_active = true;
    m_lastActivityMs = Clock::monotonicMs();
}

// Besides itself, a link ignores others that carry the same port name; only traffic on a different
// port holds its writes.
bool SerialCom::anotherLinkBusy() const
{
    for (const SerialCom *link : registry()) {
        if (link != this && link->m_portName != m_portName && link->isBusy())
            return true;
    }
    return false;
}

void SerialCom::writeCom(const QByteArray &data)
{
    qCDebug(lcLinks) << m_portName << "Write Com";
    if (!m_serialPort->isOpen()) {
        qCDebug(lcLinks) << m_portName << "is closed; write dropped";
        return;
    }
    // Goes through the queue even when the line is free, so a new write cannot overtake those held
    // back earlier.
    m_deferred.append(data);
    flushDeferred();
}

// Reached from writeCom() and from the retry timer. Either everything queued goes out or nothing
// does, since the other links are checked once, before the loop.
void SerialCom::flushDeferred()
{
    if (m_deferred.isEmpty())
        return;
    if (anotherLinkBusy()) {
        // A timer already running is left alone; starting it again with each new write would push
        // the retry further and further back.
        if (!m_retryTimer->isActive())
            m_retryTimer->start();
        return;
    }
    // Our own traffic never holds back our own writes, so everything queued goes out in order.
    while (!m_deferred.isEmpty()) {
        // Marked with each write, so that links on other ports begin to hold theirs.
        markBusy();
        m_serialPort->write(m_deferred.takeFirst());
    }
}

void SerialCom::queueUpdate(const QList<QVariantMap> &entries)
{
    m_uploads.replace(entries);
    sendCurrentUpload();
}

// Only the queue's current entry is sent. It goes out when the queue is replaced, when the entry
// before it is acknowledged, and again when the resend timer fires.
void SerialCom::sendCurrentUpload()
{
    if (m_uploads.isEmpty()) {
        m_uploadTimer->stop();
        return;
    }
    writeCom(SerialMessage::upload(m_uploads.current()));
    m_uploadTimer->start();
}

// Arriving bytes count as traffic even before they form a message, so other links stay quiet while
// this analyzer talks. One chunk may finish no message or several; the framer keeps the unfinished
// rest for the next call.
void SerialCom::readIncoming()
{
    markBusy();
    const QByteArray bytes = m_serialPort->readAll();
    const QList<SerialFramer::Message> messages = m_framer.feed(bytes);
    for (const SerialFramer::Message &message : messages)
        handle(message);
}

void SerialCom::handle(const SerialFramer::Message &message)
{
    switch (message.type) {
    case SerialFramer::Message::Hello:
        m_machineId = message.machineId;
        emit analyzerIdentified(m_portName, message.machineId);
        break;
    case SerialFramer::Message::Record: {
        emit recordArrived();
        // Decoded and split once: the LIS forward and the import take the same record.
        const ReceivedRecord record = ReceivedRecord::fromBytes(message.record);
        // The forward comes before the storing and does not depend on its outcome, so the sink is
        // handed records for the LIS that the database may then refuse.
        if (RecordSink *sink = RecordSink::current())
            sink->forwardToLis(record);
        storeRecord(record);
        break;
    }
    case SerialFramer::Message::Acknowledgement: {
        emit updateAccess(message.checkTime);
        bool wasCurrent = false;
        const bool retired = m_uploads.acknowledge(
            message.machineId, UploadQueue::checkTimeOf(message.checkTime), &wasCurrent);
        if (!retired)
            qCDebug(lcLinks) << m_portName << "acknowledgement for no pending upload:"
                     << message.checkTime;
        // Only the answer to the entry in flight moves on to the next; another acknowledgement
        // leaves the current upload and its resend timer running.
        if (wasCurrent)
            sendCurrentUpload();
        break;
    }
    }
}

void SerialCom::storeRecord(const ReceivedRecord &record)
{
    RecordSink *sink = RecordSink::current();
    if (!sink) {
        qCWarning(lcLinks) << m_portName << "record received but nothing stores records";
        return;
    }
    // Labels the record's source: "ttyUSB0" before the analyzer has answered the hello, "ttyUSB0
    // (A00001)" afterwards.
    const QString analyzer = m_machineId.isEmpty()
                                 ? m_portName
                                 : QStringLiteral("%1 (%2)").arg(m_portName, m_machineId);
    // A record the database refused is kept and stored later; the kept results' own line
    // says where it is kept.
    if (sink->storeRecord(record, RecordSink::Origin::Serial, analyzer)
        == RecordSink::Fate::NotStored)
        qCWarning(lcLinks).noquote() << m_portName << "record not stored and not kept (the line"
                                     << "before says why): the cable does not send it again";
}
