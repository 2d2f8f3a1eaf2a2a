#pragma once

#include <QObject>

class PortEnumerator;
class UsbBridgeWatcherPrivate;

// Tells when a USB-serial bridge of the analyzers (vendor 067b, product 2303) is plugged in or
// pulled out. It listens to udev's tty events where a udev daemon runs and otherwise compares
// the serial port list at a fixed interval.
class UsbBridgeWatcher final : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Stopped, Udev, Polling };
    static constexpr int DefaultPollMs = 1000;

    explicit UsbBridgeWatcher(QObject *parent = nullptr);
    ~UsbBridgeWatcher() override;

    // Polling only; the default is the system's port list.
    void setPortEnumerator(PortEnumerator *ports);
    void setPollIntervalMs(int ms);
    // Tests and machines without udev events ask for polling outright.
    void setForcePolling(bool on);

    bool start();
    void stop();
    Mode mode() const;

    // Whether udev's vendor and product id texts name the bridge (hexadecimal, any case).
    static bool isBridge(const QString &vendorId, const QString &productId);

signals:
    void bridgeAdded();
    void bridgeRemoved();

private:
    friend class UsbBridgeWatcherPrivate;
    UsbBridgeWatcherPrivate *d;
};
