#pragma once

#include "links/PortEnumerator.h"

#include <QList>
#include <QString>

// A port list the test controls: entries are added and removed as bridges would come and go.
class FakePortEnumerator final : public PortEnumerator
{
public:
    QList<SerialPortEntry> ports;

    QList<SerialPortEntry> availablePorts() const override { return ports; }

    void addBridge(const QString &name, bool busy = false)
    {
        addBridgeAt(name, QString());
        ports.last().busy = busy;
    }
    // A bridge in the USB socket `place` ("1-2:1.0"), with a serial number where one is given.
    void addBridgeAt(const QString &name, const QString &place,
                     const QString &serialNumber = QString())
    {
        SerialPortEntry entry;
        entry.portName = name;
        entry.hasUsbIds = true;
        entry.vendorId = BridgeVendorId;
        entry.productId = BridgeProductId;
        entry.serialNumber = serialNumber;
        entry.usbPlace = place;
        ports.append(entry);
    }
    // A port without USB ids: a built-in port, or a pseudo-terminal as it is.
    void addPlainPort(const QString &name)
    {
        SerialPortEntry entry;
        entry.portName = name;
        ports.append(entry);
    }
    // A port from a table's word for it, "<who>@<place>#<serial>": "lis@1-2" a bridge in USB
    // socket 1-2, "lis@1-2#S7" one with the serial number S7, "lis" (no "@") a port without
    // USB ids. Only what follows "@" is read; the port is called `name`.
    void addDescribed(const QString &name, const QString &word)
    {
        if (!word.contains(QLatin1Char('@'))) {
            addPlainPort(name);
            return;
        }
        const QString where = word.section(QLatin1Char('@'), 1);
        addBridgeAt(name, where.section(QLatin1Char('#'), 0, 0),
                    where.section(QLatin1Char('#'), 1));
    }
    void remove(const QString &name)
    {
        for (int i = ports.size() - 1; i >= 0; --i) {
            if (ports.at(i).portName == name)
                ports.removeAt(i);
        }
    }
};
