/*
 * Waits a limited time for another computer's server announce and reports whether one was heard.
 * probeLanServer() binds a UDP socket and blocks in m_probeLoop; readAnnouncements() ends that
 * loop at the first valid datagram, the timer ends it otherwise. The result stays in m_found and
 * m_foundIp.
 */
#include "links/LanProbe.h"

#include "foundation/LogCategories.h"
#include "links/LanAnnounce.h"

#include <QDebug>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

LanProbe::LanProbe(QObject *parent)
    : QObject(parent)
    , m_bindAddress(QHostAddress::Any)
    , m_port(LanAnnounce::AnnouncePort)
{
}

bool LanProbe::probeLanServer()
{
    // Cleared so that a second probe can't report the server an earlier one heard.
    m_found = false;
    m_foundIp.clear();
    m_probeSocket = new QUdpSocket(this);
    if (m_probeSocket->bind(m_bindAddress, m_port)) {
        qCDebug(lcLinks) << "success to bind on port = " << m_port;
        connect(m_probeSocket, &QUdpSocket::readyRead, this, &LanProbe::readAnnouncements,
                Qt::UniqueConnection);
    } else {
        qCDebug(lcLinks) << "Failed to bind on" << m_port;
        // Without the port nothing can be heard: the loop below still runs its full time and the
        // result is false.
        delete m_probeSocket;
        m_probeSocket = nullptr;
    }
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &m_probeLoop, &QEventLoop::quit);
    timer.start(m_durationMs);
    // A datagram that arrived before the loop starts is read now.
    if (m_probeSocket && m_probeSocket->hasPendingDatagrams())
        QTimer::singleShot(0, this, &LanProbe::readAnnouncements);
    // The early read above is queued, not called directly: quit() has no effect on a loop that is
    // not running yet.
    m_probeLoop.exec();
    if (m_probeSocket) {
        m_probeSocket->close();
        m_probeSocket->deleteLater();
        m_probeSocket = nullptr;
    }
    return m_found;
}

void LanProbe::readAnnouncements()
{
    if (!m_probeSocket || !m_probeSocket->isValid() || m_found)
        return;
    while (m_probeSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_probeSocket->receiveDatagram();
        qCDebug(lcLinks) << "Received UDP message from" << datagram.senderAddress().toString()
                         << ":"
                 << datagram.data().left(200);
        const LanAnnounce::Heard heard = LanAnnounce::parse(datagram.data());
        // An invalid datagram does not end the wait; the next one is tried.
        if (!heard.valid)
            continue;
        m_found = true;
        m_foundIp = heard.ip;
        m_probeLoop.quit();
        return;
    }
}
