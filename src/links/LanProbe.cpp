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
    m_found = false;
    m_foundIp.clear();
    probeSocket = new QUdpSocket(this);
    if (probeSocket->bind(m_bindAddress, m_port)) {
        qCDebug(lcLinks) << "success to bind on port = " << m_port;
        connect(probeSocket, &QUdpSocket::readyRead, this, &LanProbe::slot_ReceiveUdpDatagrams,
                Qt::UniqueConnection);
    } else {
        qCDebug(lcLinks) << "Failed to bind on" << m_port;
        delete probeSocket;
        probeSocket = nullptr;
    }
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &probeLoop, &QEventLoop::quit);
    timer.start(m_durationMs);
    // A datagram that arrived before the loop starts is read now.
    if (probeSocket && probeSocket->hasPendingDatagrams())
        QTimer::singleShot(0, this, &LanProbe::slot_ReceiveUdpDatagrams);
    probeLoop.exec();
    if (probeSocket) {
        probeSocket->close();
        probeSocket->deleteLater();
        probeSocket = nullptr;
    }
    return m_found;
}

void LanProbe::slot_ReceiveUdpDatagrams()
{
    if (!probeSocket || !probeSocket->isValid() || m_found)
        return;
    while (probeSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = probeSocket->receiveDatagram();
        qCDebug(lcLinks) << "Received UDP message from" << datagram.senderAddress().toString()
                         << ":"
                 << datagram.data().left(200);
        const LanAnnounce::Heard heard = LanAnnounce::parse(datagram.data());
        if (!heard.valid)
            continue;
        m_found = true;
        m_foundIp = heard.ip;
        probeLoop.quit();
        return;
    }
}
