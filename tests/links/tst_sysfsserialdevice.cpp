// The USB device behind a serial port as the kernel's device tree shows it, read from a tree
// laid out as the kernel lays it out (links from the tty class into the devices): a USB-serial
// bridge below its interface, a modem that is the interface itself, a built-in port, and
// names that must not lead out of the tree.
#include "links/SysfsSerialDevice.h"

#include "TestWorkDir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// <root>/class/tty/<tty>/device -> the device's folder below <root>/devices.
void linkTty(const QString &root, const QString &tty, const QString &device)
{
    const QString classDir = root + "/class/tty/" + tty;
    QDir().mkpath(classDir);
    QDir().mkpath(root + "/devices/" + device);
    QVERIFY(QFile::link(root + "/devices/" + device, classDir + "/device"));
}

// A USB device at `usb` ("pci0000:00/0000:00:14.0/usb1/1-2") with one interface.
void addUsbDevice(const QString &root, const QString &usb, const QByteArray &vendor,
                  const QByteArray &product, const QByteArray &serial)
{
    writeFile(root + "/devices/" + usb + "/idVendor", vendor + "\n");
    writeFile(root + "/devices/" + usb + "/idProduct", product + "\n");
    if (!serial.isNull())
        writeFile(root + "/devices/" + usb + "/serial", serial + "\n");
    const QString interface = usb + "/" + usb.section('/', -1) + ":1.0";
    writeFile(root + "/devices/" + interface + "/bInterfaceNumber", "00\n");
}

} // namespace

class tst_SysfsSerialDevice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void read_data();
    void read();

private:
    TestWorkDir m_dir;
    QString m_root;
};

void tst_SysfsSerialDevice::initTestCase()
{
    m_root = m_dir.filePath("sys");
    const QString hub = "pci0000:00/0000:00:14.0/usb1";
    addUsbDevice(m_root, hub + "/1-2", "067b", "2303", QByteArray());
    linkTty(m_root, "ttyUSB0", hub + "/1-2/1-2:1.0/ttyUSB0");
    addUsbDevice(m_root, hub + "/1-4", "0403", "6001", "A50285BI");
    linkTty(m_root, "ttyUSB1", hub + "/1-4/1-4:1.0/ttyUSB1");
    addUsbDevice(m_root, hub + "/1-3", "2341", "0043", "7573");
    linkTty(m_root, "ttyACM0", hub + "/1-3/1-3:1.0");
    linkTty(m_root, "ttyS0", "platform/serial8250/tty/ttyS0");
    // Ids that are no hexadecimal numbers.
    addUsbDevice(m_root, hub + "/1-5", "zz", "2303", QByteArray());
    linkTty(m_root, "ttyUSB2", hub + "/1-5/1-5:1.0/ttyUSB2");
}

void tst_SysfsSerialDevice::read_data()
{
    QTest::addColumn<QString>("tty");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("place");
    const QString hub = "pci0000:00/0000:00:14.0/usb1";
    QTest::newRow("a bridge without a serial number, below its interface")
        << "ttyUSB0" << true << "067b:2303" << "" << hub + "/1-2/1-2:1.0";
    QTest::newRow("a bridge with a serial number")
        << "ttyUSB1" << true << "0403:6001" << "A50285BI" << hub + "/1-4/1-4:1.0";
    QTest::newRow("a modem that is its interface") << "ttyACM0" << true << "2341:0043" << "7573"
                                                   << hub + "/1-3/1-3:1.0";
    QTest::newRow("a built-in port") << "ttyS0" << false << "" << "" << "";
    QTest::newRow("no such port") << "ttyUSB9" << false << "" << "" << "";
    QTest::newRow("ids that cannot be read") << "ttyUSB2" << false << "" << "" << "";
    QTest::newRow("a name that leads out of the tty class")
        << "../../devices/pci0000:00" << false << "" << "" << "";
    QTest::newRow("a pseudo-terminal's name") << "/dev/pts/3" << false << "" << "" << "";
}

void tst_SysfsSerialDevice::read()
{
    QFETCH(QString, tty);
    QFETCH(bool, usb);
    QFETCH(QString, ids);
    QFETCH(QString, serial);
    QFETCH(QString, place);
    const SerialDeviceIdentity device = SysfsSerialDevice::identityOf(tty, m_root);
    QCOMPARE(device.isUsb(), usb);
    if (usb) {
        QCOMPARE(QStringLiteral("%1:%2")
                     .arg(device.vendorId(), 4, 16, QLatin1Char('0'))
                     .arg(device.productId(), 4, 16, QLatin1Char('0')),
                 ids);
    }
    QCOMPARE(device.serialNumber(), serial);
    QCOMPARE(device.place(), place);
}

QTEST_APPLESS_MAIN(tst_SysfsSerialDevice)
#include "tst_sysfsserialdevice.moc"
