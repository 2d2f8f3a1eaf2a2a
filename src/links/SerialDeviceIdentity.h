#pragma once

#include "foundation/AppSetting.h"

#include <QString>

struct SerialPortEntry;

// What tells one serial device from another beyond its port name, which the system hands out
// anew as devices come and go (after a reboot or a re-plug the analyzer's bridge may get the
// name the LIS's had): for a USB device its vendor and product id, its serial number where it
// has one, and its place on the bus. A built-in port or a pseudo-terminal has none and is
// known by its name alone.
class SerialDeviceIdentity final
{
public:
    // None.
    SerialDeviceIdentity() = default;
    // A USB device.
    SerialDeviceIdentity(quint16 vendorId, quint16 productId, const QString &serialNumber,
                         const QString &place);
    static SerialDeviceIdentity of(const SerialPortEntry &port);
    // As the settings keep it; texts that are no USB ids read as none (logged).
    static SerialDeviceIdentity fromSetting(const AppSetting::LisDevice &stored);
    AppSetting::LisDevice toSetting() const;

    bool isUsb() const { return m_usb; }
    // Enough to find the device under another name: beside its ids, a serial number or a
    // place. Ids alone are shared by every bridge of a kind (the analyzers' and the LIS's).
    bool canBeFound() const;
    // Whether `port` is this device. With a serial number the place may differ (the same
    // bridge in another socket); without one the place is what tells it.
    bool matches(const SerialPortEntry &port) const;
    // "USB 067b:2303, serial A1B2, at pci0000:00/.../1-2:1.0", for the log.
    QString describe() const;

    quint16 vendorId() const { return m_vendorId; }
    quint16 productId() const { return m_productId; }
    QString serialNumber() const { return m_serialNumber; }
    QString place() const { return m_place; }

private:
    bool m_usb = false;
    quint16 m_vendorId = 0;
    quint16 m_productId = 0;
    QString m_serialNumber;
    QString m_place;
};
