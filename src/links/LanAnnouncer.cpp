/*
 * A repeating timer drives announce, which asks the target function for address pairs and sends
 * one datagram to each. The list is fetched anew on every tick, so an address gained or lost while
 * running counts from the next tick on.
 */
#include "links/LanAnnouncer.h"

#include "links/LanAnnounce.h"

#include <QUdpSocket>

LanAnnouncer::LanAnnouncer(QObject *parent)
    : QObject(parent)
    , m_targets(&LanAnnouncer::defaultTargets)
    , m_announcePort(LanAnnounce::AnnouncePort)
    , m_serverPort(LanAnnounce::ServerPort)
{
    m_announceTimer.setInterval(DefaultIntervalMs);
    connect(&m_announceTimer, &QTimer::timeout, this, &LanAnnouncer::announce);
}

void LanAnnouncer::start()
{
    // The first datagram leaves one interval from now, not at once; starting again while running
    // begins the interval afresh.
    m_announceTimer.start();
}

void LanAnnouncer::stop()
{
    m_announceTimer.stop();
}

QList<LanAnnouncer::Target> LanAnnouncer::targetsOf(const QList<InterfaceInfo> &interfaces)
{
    QList<Target> targets;
    for (const InterfaceInfo &info : interfaces) {
        if (!info.flags.testFlag(QNetworkInterface::IsUp)
            || info.flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : info.entries) {
            // An entry without a broadcast address, as on a point-to-point link, gives nowhere to
            // send.
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol
                || entry.broadcast().isNull())
                continue;
            targets.append(Target{entry.ip(), entry.broadcast()});
        }
    }
    return targets;
}

QList<LanAnnouncer::Target> LanAnnouncer::systemTargets()
{
    QList<InterfaceInfo> interfaces;
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces())
        interfaces.append(InterfaceInfo{nic.flags(), nic.addressEntries()});
    return targetsOf(interfaces);
}

QList<LanAnnouncer::Target> LanAnnouncer::loopbackTargets()
{
    return {Target{QHostAddress(QHostAddress::LocalHost), QHostAddress(QHostAddress::LocalHost)}};
}

QList<LanAnnouncer::Target> LanAnnouncer::defaultTargets()
{
    // Unset, 0 and text that is not a number all read as 0 and so choose the system's interfaces.
    if (qEnvironmentVariableIntValue("VEXALINE_LAN_LOOPBACK_ONLY") != 0)
        return loopbackTargets();
    return systemTargets();
}

void LanAnnouncer::announce()
{
    QUdpSocket socket;
    for (const Target &target : m_targets()) {
        const QByteArray datagram = LanAnnounce::build(target.ip.toString(), m_serverPort);
        socket.writeDatagram(datagram, target.broadcast, m_announcePort);
    }
}
