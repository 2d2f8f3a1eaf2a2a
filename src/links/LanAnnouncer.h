#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QObject>
#include <QTimer>

#include <functional>

// Tells analyzers every second where the LAN server runs: one announce datagram per IPv4
// address of every interface that is up and not loopback, to that address's broadcast
// address. The interface list is injectable; tests and trial runs on machines that must not
// broadcast hand in a loopback-only list (VEXALINE_LAN_LOOPBACK_ONLY=1 does that too).
class LanAnnouncer final : public QObject
{
    Q_OBJECT
public:
    struct Target {
        QHostAddress ip;
        QHostAddress broadcast;
    };
    struct InterfaceInfo {
        QNetworkInterface::InterfaceFlags flags;
        QList<QNetworkAddressEntry> entries;
    };
    using TargetList = std::function<QList<Target>()>;

    static constexpr int DefaultIntervalMs = 1000;

    explicit LanAnnouncer(QObject *parent = nullptr);

    void setTargetList(TargetList list) { m_targets = std::move(list); }
    void setAnnouncePort(quint16 port) { m_announcePort = port; }
    void setServerPort(quint16 port) { m_serverPort = port; }
    void setIntervalMs(int ms) { m_announceTimer.setInterval(ms); }

    void start();
    void stop();

    // The targets of the system's interfaces, by the rule above.
    static QList<Target> systemTargets();
    static QList<Target> targetsOf(const QList<InterfaceInfo> &interfaces);
    // 127.0.0.1 only, sent to itself: nothing leaves the machine.
    static QList<Target> loopbackTargets();
    // systemTargets(), or loopbackTargets() when VEXALINE_LAN_LOOPBACK_ONLY is set.
    static QList<Target> defaultTargets();

public slots:
    void announce();

private:
    QTimer m_announceTimer;
    TargetList m_targets;
    quint16 m_announcePort;
    quint16 m_serverPort;
};
