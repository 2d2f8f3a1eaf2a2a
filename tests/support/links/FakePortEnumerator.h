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
        SerialPortEntry entry;
        entry.portName = name;
        entry.busy = busy;
        entry.hasUsbIds = true;
        entry.vendorId = BridgeVendorId;
        entry.productId = BridgeProductId;
        ports.append(entry);
    }
    void remove(const QString &name)
    {
        for (int i = ports.size() - 1; i >= 0; --i) {
            if (ports.at(i).portName == name)
                ports.removeAt(i);
        }
    }
};
