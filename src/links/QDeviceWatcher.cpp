/*
 * Public face of the device watcher: settings and calls go straight to a private object that does
 * the work, and the mode is read back from that object's flags.
 */
#include "links/QDeviceWatcher.h"

#include "links/PortEnumerator.h"
#include "links/QDeviceWatcherPrivate.h"

QDeviceWatcher::QDeviceWatcher(QObject *parent)
    : QObject(parent)
    , d(new QDeviceWatcherPrivate)
{
    d->setWatcher(this);
}

QDeviceWatcher::~QDeviceWatcher()
{
    delete d;
}

void QDeviceWatcher::setPortEnumerator(PortEnumerator *ports)
{
    d->m_ports = ports;
}

void QDeviceWatcher::setPollIntervalMs(int ms)
{
    d->m_pollMs = ms;
}

void QDeviceWatcher::setForcePolling(bool on)
{
    d->m_forcePolling = on;
}

bool QDeviceWatcher::start()
{
    // The private stop() also runs after a failed start, so it must cope with a start that got
    // only part of the way.
    if (!d->start()) {
        stop();
        return false;
    }
    return true;
}

void QDeviceWatcher::stop()
{
    d->stop();
}

QDeviceWatcher::Mode QDeviceWatcher::mode() const
{
    // Udev is asked first and wins if both flags are set.
    if (d->m_udevRunning)
        return Mode::Udev;
    return d->m_polling ? Mode::Polling : Mode::Stopped;
}

bool QDeviceWatcher::isBridge(const QString &vendorId, const QString &productId)
{
    // The ids are hexadecimal text, so "067b" and "067B" both match; empty or unreadable text
    // matches nothing.
    bool vendorOk = false;
    bool productOk = false;
    const uint vendor = vendorId.trimmed().toUInt(&vendorOk, 16);
    const uint product = productId.trimmed().toUInt(&productOk, 16);
    return vendorOk && productOk && vendor == PortEnumerator::BridgeVendorId
        && product == PortEnumerator::BridgeProductId;
}
