/*
 * Detects bridges coming and going by one of two sources, and reports both through the signals of
 * the watcher. start() tries udev first and falls back to a timer that compares port names. stop()
 * releases whatever either source holds and also cleans up after a half-finished udev start, so it
 * must cope with members that are still null.
 */
#include "links/UsbBridgeWatcherPrivate.h"

#include "foundation/LogCategories.h"
#include "links/PortEnumerator.h"
#include "links/UsbBridgeWatcher.h"

#include <QDebug>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <libudev.h>

namespace {
// systemd-udevd and eudev both keep this control socket while they run; without a daemon the
// kernel's raw events never become the udev events a monitor receives.
bool udevDaemonRuns()
{
    return QFileInfo::exists(QStringLiteral("/run/udev/control"));
}

QString udevProperty(struct udev_device *device, const char *name)
{
    // A property the device lacks comes back as null and becomes empty text, which isBridge()
    // refuses.
    const char *value = udev_device_get_property_value(device, name);
    return value ? QString::fromLatin1(value) : QString();
}
}

UsbBridgeWatcherPrivate::UsbBridgeWatcherPrivate()
    : m_pollMs(UsbBridgeWatcher::DefaultPollMs)
    , m_pollTimer(new QTimer(this))
{
    connect(m_pollTimer, &QTimer::timeout, this, &UsbBridgeWatcherPrivate::poll);
}

UsbBridgeWatcherPrivate::~UsbBridgeWatcherPrivate()
{
    stop();
}

bool UsbBridgeWatcherPrivate::start()
{
    // A repeated start would otherwise overwrite the pointers to the running monitor and notifier.
    stop();
    // This applies only when the system's own list is in use; another enumerator does not by
    // itself rule out udev.
    const bool extraPorts = (!m_ports || m_ports == PortEnumerator::system())
        && PortEnumerator::hasExtraPorts();
    // startUdev() stands last because it acquires resources; if it fails, control falls through to
    // polling.
    if (!m_forcePolling && !extraPorts && udevDaemonRuns() && startUdev())
        return true;
    // Polling compares with the list as it is now, so bridges already present are no arrival.
    m_known = bridgePorts();
    m_pollTimer->start(m_pollMs);
    m_polling = true;
    qCDebug(lcLinks) << "USB watcher polls the serial port list every" << m_pollMs << "ms";
    return true;
}

bool UsbBridgeWatcherPrivate::startUdev()
{
    m_udev = udev_new();
    if (!m_udev)
        return false;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // The filter is set before receiving is enabled, so the socket starts out with tty events
    // only. A failure at any of these steps releases what was already made.
    if (!m_monitor
        || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "tty", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        stop();
        return false;
    }
    const int fd = udev_monitor_get_fd(m_monitor);
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UsbBridgeWatcherPrivate::readUdevEvent);
    m_udevRunning = true;
    return true;
}

void UsbBridgeWatcherPrivate::stop()
{
    m_pollTimer->stop();
    m_polling = false;
    m_udevRunning = false;
    // The notifier watches the monitor's descriptor, so it goes before the monitor that owns that
    // descriptor.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

void UsbBridgeWatcherPrivate::readUdevEvent()
{
    struct udev_device *device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    // The action is copied into a QString because the C string belongs to the device, which is
    // released before the signals go out. Actions other than "add" and "remove" are ignored.
    const QString action = QString::fromLatin1(udev_device_get_action(device));
    // The tty device itself carries its USB parent's ids as properties, in removals too.
    const bool bridge = UsbBridgeWatcher::isBridge(udevProperty(device, "ID_VENDOR_ID"),
                                                   udevProperty(device, "ID_MODEL_ID"));
    udev_device_unref(device);
    if (!bridge || !m_watcher)
        return;
    if (action == QLatin1String("add"))
        emit m_watcher->bridgeAdded();
    else if (action == QLatin1String("remove"))
        emit m_watcher->bridgeRemoved();
}

QStringList UsbBridgeWatcherPrivate::bridgePorts() const
{
    PortEnumerator *ports = m_ports ? m_ports : PortEnumerator::system();
    QStringList names;
    for (const SerialPortEntry &entry : ports->availablePorts()) {
        if (PortEnumerator::isBridge(entry))
            names.append(entry.portName);
    }
    return names;
}

void UsbBridgeWatcherPrivate::poll()
{
    // Ports are compared by name: with ttyUSB0 known and only ttyUSB1 present now, both flags are
    // set, and removal is reported before arrival. Each signal goes out at most once per poll,
    // however many ports changed.
    const QStringList now = bridgePorts();
    bool added = false;
    bool removed = false;
    for (const QString &name : now)
        added = added || !m_known.contains(name);
    for (const QString &name : m_known)
        removed = removed || !now.contains(name);
    // Stored before emitting, so that a slot which restarts the watcher does not have its fresh
    // list overwritten by this one.
    m_known = now;
    if (!m_watcher)
        return;
    if (removed)
        emit m_watcher->bridgeRemoved();
    if (added)
        emit m_watcher->bridgeAdded();
}
