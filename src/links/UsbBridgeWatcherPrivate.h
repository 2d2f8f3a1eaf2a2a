#pragma once

#include <QObject>
#include <QStringList>

class PortEnumerator;
class UsbBridgeWatcher;
class QSocketNotifier;
class QTimer;
struct udev;
struct udev_monitor;

// The platform half of UsbBridgeWatcher: a udev monitor on the tty subsystem, or a poll of the
// port list where no udev daemon sends events (containers, CI).
class UsbBridgeWatcherPrivate final : public QObject
{
    Q_OBJECT
public:
    UsbBridgeWatcherPrivate();
    ~UsbBridgeWatcherPrivate() override;

    void setWatcher(UsbBridgeWatcher *watcher) { m_watcher = watcher; }
    bool start();
    void stop();

    UsbBridgeWatcher *m_watcher = nullptr;
    PortEnumerator *m_ports = nullptr;
    int m_pollMs;
    bool m_forcePolling = false;
    bool m_polling = false;
    bool m_udevRunning = false;

private:
    bool startUdev();
    void readUdevEvent();
    void poll();
    QStringList bridgePorts() const;

    struct udev *m_udev = nullptr;
    struct udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_pollTimer;
    QStringList m_known;
};
