#pragma once

#include <QEventLoop>
#include <QHostAddress>
#include <QObject>
#include <QString>

class QUdpSocket;

// Listens on the announce port for a while before the LAN server starts: when another
// computer already announces a server of ours, this one must not start a second.
// Only a verified announce of type 3 and dealer type 2 counts.
class LanProbe final : public QObject
{
    Q_OBJECT
public:
    static constexpr int DefaultDurationMs = 5000;

    explicit LanProbe(QObject *parent = nullptr);

    void setDurationMs(int ms) { m_durationMs = ms; }
    void setPort(quint16 port) { m_port = port; }
    void setBindAddress(const QHostAddress &address) { m_bindAddress = address; }

    // Runs a local event loop until an announce is heard or the time is up.
    bool probeLanServer();
    bool otherServerFound() const { return m_found; }
    QString foundIp() const { return m_foundIp; }

public slots:
    void readAnnouncements();

private:
    QUdpSocket *m_probeSocket = nullptr;
    QEventLoop m_probeLoop;
    QHostAddress m_bindAddress;
    quint16 m_port;
    int m_durationMs = DefaultDurationMs;
    bool m_found = false;
    QString m_foundIp;
};
