/*
 * Runs serial links from opening to removal, with the port name as key throughout. openLink()
 * enters a link in m_links and its start time in m_openedAtMs; attachAnalyzer() adds the port to
 * m_comsInUse once the analyzer names itself, and a port still absent there at its deadline is
 * dropped. dropLink() takes a port out of all three, so they stay in step.
 */
#include "links/CableLinkManager.h"

#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "links/PortEnumerator.h"
#include "links/SerialCom.h"
#include "links/UploadQueue.h"

#include <QDebug>

CableLinkManager::CableLinkManager(PortEnumerator *ports, QObject *parent)
    : QObject(parent)
    , m_ports(ports)
{
}

CableLinkManager::~CableLinkManager()
{
    qDeleteAll(m_links);
}

void CableLinkManager::setWireUploads(const QMap<QString, QList<QVariantMap>> &uploads)
{
    // This replaces the stored map and sends nothing. attachAnalyzer() reads it, so entries set
    // later do not reach an analyzer that is already attached.
    m_wireUploads = uploads;
}

QList<SerialCom *> CableLinkManager::serialLinks() const
{
    return m_links.values();
}

bool CableLinkManager::scanSerialPorts()
{
    const QList<SerialPortEntry> ports = m_ports->availablePorts();
    // False is for an empty port list alone. When every port is skipped or fails to open the
    // result is still true, and searchFinished follows later.
    if (ports.isEmpty()) {
        emit noSerialPorts();
        return false;
    }
    for (const SerialPortEntry &port : ports) {
        // Ports this program holds are busy to the search, whatever the system reports.
        if (!port.valid || port.busy || m_links.contains(port.portName))
            continue;
        openLink(port);
    }
    armCloseUp();
    return true;
}

void CableLinkManager::openLink(const SerialPortEntry &entry)
{
    const QString port = entry.portName;
    auto *link = new SerialCom(this);
    // A port that does not open leaves no trace in the maps, so the next search tries it again.
    if (!link->openCom(entry)) {
        delete link;
        return;
    }
    m_links.insert(port, link);
    m_openedAtMs.insert(port, Clock::monotonicMs());
    connect(link, &SerialCom::analyzerIdentified, this, &CableLinkManager::attachAnalyzer,
            Qt::UniqueConnection);
    // Each link has its own deadline, so a link opened late in a search gets its full time.
    ClockTimer::singleShot(m_identifyMs, link, [this, port] { dropIfUnidentified(port); });
}

void CableLinkManager::armCloseUp()
{
    ClockTimer::singleShot(m_identifyMs, this, [this] { CloseSerialCom(); });
}

void CableLinkManager::attachAnalyzer(QString com, QString deviceNum)
{
    SerialCom *link = m_links.value(com);
    // An unknown port or a second identification stops here. Qt::UniqueConnection cannot guard the
    // lambda below, so this check is what keeps an acknowledgement from being handled twice.
    if (!link || m_comsInUse.contains(com))
        return;
    m_comsInUse.append(com);
    disconnect(link, &SerialCom::analyzerIdentified, this, &CableLinkManager::attachAnalyzer);
    emit deviceIdentified(com, deviceNum);
    connect(link, &SerialCom::recordArrived, this, &CableLinkManager::recordArriving);
    connect(link, &SerialCom::updateAccess, this, [this, deviceNum](const QString &stamp) {
        // The shared list loses the acknowledged entry too, so a re-plug does not send it
        // again.
        UploadQueue queue(m_wireUploads.value(deviceNum));
        if (queue.acknowledge(deviceNum, UploadQueue::checkTimeOf(stamp)))
            m_wireUploads.insert(deviceNum, queue.entries());
        emit uploadAcknowledged(stamp, deviceNum);
    });
    // An analyzer without waiting entries gets an empty list.
    link->queueUpdate(m_wireUploads.value(deviceNum));
}

void CableLinkManager::dropIfUnidentified(const QString &port)
{
    if (m_links.contains(port) && !m_comsInUse.contains(port))
        dropLink(port);
}

void CableLinkManager::CloseSerialCom()
{
    const qint64 now = Clock::monotonicMs();
    // keys() is a copy, so dropLink() may take entries out of m_links during the loop.
    for (const QString &port : m_links.keys()) {
        // Searches can overlap, so age decides. With the default 5000 ms, a link opened 4000 ms
        // after a search began is 1000 ms old when that search closes up, and stays.
        if (!m_comsInUse.contains(port) && now - m_openedAtMs.value(port) >= m_identifyMs)
            dropLink(port);
    }
    emit searchFinished();
}

void CableLinkManager::dropLink(const QString &port)
{
    // The link leaves the maps before it is closed and before deviceDropped goes out, so a slot
    // that asks for the port no longer finds it.
    SerialCom *link = m_links.take(port);
    m_openedAtMs.remove(port);
    if (!link)
        return;
    link->closeCom();
    delete link;
    // A port whose analyzer went away is free again for the LIS dialog and later searches.
    if (m_comsInUse.removeAll(port) > 0)
        emit deviceDropped(port);
}

void CableLinkManager::Add_Device()
{
    const QList<SerialPortEntry> ports = m_ports->availablePorts();
    if (ports.isEmpty())
        return;
    for (const SerialPortEntry &port : ports) {
        // A port already held keeps its link and its running deadline.
        if (!m_links.contains(port.portName))
            openLink(port);
    }
    armCloseUp();
}

void CableLinkManager::Remove_Device()
{
    // With no port left this list is empty and every link is dropped, identified or not.
    QStringList present;
    for (const SerialPortEntry &port : m_ports->availablePorts())
        present.append(port.portName);
    for (const QString &port : m_links.keys()) {
        if (!present.contains(port))
            dropLink(port);
    }
}

void CableLinkManager::closeAll()
{
    for (const QString &port : m_links.keys())
        dropLink(port);
    m_comsInUse.clear();
}

void CableLinkManager::applyBaudRate()
{
    // Closing comes first because the search skips ports that are still held. m_wireUploads
    // survives, so the remaining entries are queued again when each analyzer names itself anew.
    closeAll();
    scanSerialPorts();
}
