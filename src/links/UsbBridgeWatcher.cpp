/*
 * Forwards control to the private half, which does the watching and emits this object's signals.
 * The polling choice and interval are read by start(), so set them before it; a change made while
 * running waits for the next start.
 */
#include "links/UsbBridgeWatcher.h"

#include "links/PortEnumerator.h"
#include "links/UsbBridgeWatcherPrivate.h"

UsbBridgeWatcher::UsbBridgeWatcher(QObject *parent)
    : QObject(parent)
    , d(new UsbBridgeWatcherPrivate)
{
    d->setWatcher(this);
}

UsbBridgeWatcher::~UsbBridgeWatcher()
{
    // The private object has no QObject parent, so it is freed here; its destructor stops the
    // watching.
    delete d;
}

void UsbBridgeWatcher::setPortEnumerator(PortEnumerator *ports)
{
    d->m_ports = ports;
}

void UsbBridgeWatcher::setPollIntervalMs(int ms)
{
    d->m_pollMs = ms;
}

void UsbBridgeWatcher::setForcePolling(bool on)
{
    d->m_forcePolling = on;
}

bool UsbBridgeWatcher::start()
{
    if (!d->start()) {
        stop();
        return false;
    }
    return true;
}

void UsbBridgeWatcher::stop()
{
    d->stop();
}

UsbBridgeWatcher::Mode UsbBridgeWatcher::mode() const
{
    if (d->m_udevRunning)
        return Mode::Udev;
    return d->m_polling ? Mode::Polling : Mode::Stopped;
}

bool UsbBridgeWatcher::isBridge(const QString &vendorId, const QString &productId)
{
    bool vendorOk = false;
    bool productOk = false;
    // Comparing numbers makes "067B" and "67b" equal; empty text fails to parse and is no bridge.
    const uint vendor = vendorId.trimmed().toUInt(&vendorOk, 16);
    const uint product = productId.trimmed().toUInt(&productOk, 16);
    return vendorOk && productOk && vendor == PortEnumerator::BridgeVendorId
        && product == PortEnumerator::BridgeProductId;
}
