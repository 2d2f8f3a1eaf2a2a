#pragma once

#include "links/SerialDeviceIdentity.h"

#include <QString>

// What the kernel's device tree (sysfs) tells of the USB device behind a serial port: its
// ids, its serial number and the USB interface it hangs on. Read from the files themselves,
// so the answer is the same whether or not a udev daemon runs; the root is a parameter so
// that tests can lay out a tree of their own.
class SysfsSerialDevice final
{
public:
    SysfsSerialDevice() = delete;

    // Of the port `ttyName` ("ttyUSB0", "ttyACM1"); none for a port without a USB device
    // behind it (a built-in port, a pseudo-terminal). The place is the interface's path
    // below <root>/devices.
    static SerialDeviceIdentity identityOf(const QString &ttyName,
                                           const QString &sysRoot = QStringLiteral("/sys"));
};
