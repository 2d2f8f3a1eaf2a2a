#include "links/PortEnumerator.h"

#include "links/SysfsSerialDevice.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace {
class SystemPortEnumerator final : public PortEnumerator
{
public:
    QList<SerialPortEntry> availablePorts() const override
    {
        QList<SerialPortEntry> ports;
        QStringList seen;
        // A test run greets its own pseudo-terminals only, never the machine's real ports.
        const bool extraOnly = qEnvironmentVariableIntValue("VEXALINE_ONLY_EXTRA_SERIAL_PORTS");
        const QList<QSerialPortInfo> systemPorts =
            extraOnly ? QList<QSerialPortInfo>() : QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &info : systemPorts) {
            SerialPortEntry entry;
            entry.portName = info.portName();
            entry.valid = !info.isNull();
            entry.busy = info.isBusy();
            entry.hasUsbIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
            entry.vendorId = info.vendorIdentifier();
            entry.productId = info.productIdentifier();
            // Qt reads the serial number from udev's database where a daemon runs and from
            // the device tree where none does; the device tree alone gives the same answer
            // either way, and the place on the bus besides.
            const SerialDeviceIdentity usb = SysfsSerialDevice::identityOf(info.portName());
            if (usb.isUsb()) {
                entry.hasUsbIds = true;
                entry.vendorId = usb.vendorId();
                entry.productId = usb.productId();
                entry.serialNumber = usb.serialNumber();
                entry.usbPlace = usb.place();
            }
            ports.append(entry);
            seen.append(entry.portName);
        }
        const QString extra = qEnvironmentVariable("VEXALINE_EXTRA_SERIAL_PORTS");
        for (const QString &name : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            if (seen.contains(name))
                continue;
            SerialPortEntry entry;
            entry.portName = name;
            entry.valid = QFileInfo::exists(name);
            // A port named here stands for an analyzer's bridge: the watcher follows it as it
            // comes and goes (the simulator started or ended) like a bridge plugged or pulled.
            entry.hasUsbIds = true;
            entry.vendorId = BridgeVendorId;
            entry.productId = BridgeProductId;
            if (entry.valid)
                ports.append(entry);
        }
        return ports;
    }
};
}

PortEnumerator *PortEnumerator::system()
{
    static SystemPortEnumerator enumerator;
    return &enumerator;
}

bool PortEnumerator::hasExtraPorts()
{
    return !qEnvironmentVariableIsEmpty("VEXALINE_EXTRA_SERIAL_PORTS");
}

bool PortEnumerator::isBridge(const SerialPortEntry &entry)
{
    return entry.hasUsbIds && entry.vendorId == BridgeVendorId
        && entry.productId == BridgeProductId;
}
