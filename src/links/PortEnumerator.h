#pragma once

#include <QList>
#include <QString>

// One serial port as the link code sees it.
struct SerialPortEntry {
    QString portName;
    bool valid = true;     // the port exists
    bool busy = false;     // another program holds it
    bool hasUsbIds = false;
    quint16 vendorId = 0;
    quint16 productId = 0;
    // Of a USB device: its serial number (many bridges have none) and the USB interface it
    // hangs on ("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0"), which stays the same while it
    // stays in the same socket. The port name does not: the system hands the names out in
    // the order the devices appear.
    QString serialNumber;
    QString usbPlace;
};

// Lists the serial ports. The links ask through this interface so that tests can hand in
// pseudo-terminals, which the system's port list never shows.
class PortEnumerator
{
public:
    virtual ~PortEnumerator() = default;
    virtual QList<SerialPortEntry> availablePorts() const = 0;

    // The system's list (QSerialPortInfo), plus the ports named in the environment variable
    // VEXALINE_EXTRA_SERIAL_PORTS (separated by ':'), which lets a person run the analyzer
    // simulator on a pseudo-terminal beside the program. VEXALINE_ONLY_EXTRA_SERIAL_PORTS=1
    // leaves the system's own ports out (every test runs with it).
    static PortEnumerator *system();
    // True when VEXALINE_EXTRA_SERIAL_PORTS names ports. udev never reports on those, so the
    // system's list is then polled.
    static bool hasExtraPorts();

    // The USB-serial bridge the analyzers hang on.
    static constexpr quint16 BridgeVendorId = 0x067B;
    static constexpr quint16 BridgeProductId = 0x2303;
    static bool isBridge(const SerialPortEntry &entry);
};
