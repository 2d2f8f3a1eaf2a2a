// Where the LIS's device is at a start, from what the LIS dialog stored and the ports there
// are now: the stored name only while the stored device is on it, the device under the name
// it has now, and nothing where another device has the name and the LIS's is gone. Also the
// identity as the settings keep it.
#include "links/LisPortLocator.h"
#include "links/SerialDeviceIdentity.h"

#include "FakePortEnumerator.h"

#include <QtTest>

namespace {

// A port list from a short description, one port a word: "ttyUSB0@1-2" a bridge in socket
// 1-2, "ttyUSB0@1-2#S7" one with the serial number S7, "ttyS0" a port without USB ids,
// "ttyUSB0@1-2!" one the system lists as not valid.
QList<SerialPortEntry> portsOf(const QString &description)
{
    FakePortEnumerator list;
    for (QString word : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool invalid = word.endsWith(QLatin1Char('!'));
        if (invalid)
            word.chop(1);
        list.addDescribed(word.section(QLatin1Char('@'), 0, 0), word);
        list.ports.last().valid = !invalid;
    }
    return list.ports;
}

// The device of the first port of a description ("" none).
SerialDeviceIdentity deviceOf(const QString &description)
{
    const QList<SerialPortEntry> ports = portsOf(description);
    return ports.isEmpty() ? SerialDeviceIdentity() : SerialDeviceIdentity::of(ports.first());
}

} // namespace

class tst_LisPortLocator : public QObject
{
    Q_OBJECT
private slots:
    void locate_data();
    void locate();
    void identityAsTheSettingsKeepIt_data();
    void identityAsTheSettingsKeepIt();
};

void tst_LisPortLocator::locate_data()
{
    using Kind = LisPortLocator::Kind;
    QTest::addColumn<QString>("stored");  // the stored name
    QTest::addColumn<QString>("device");  // the stored device, as a port of the description
    QTest::addColumn<QString>("ports");   // the ports now
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("ambiguous");
    QTest::newRow("nothing stored") << "" << "" << "ttyUSB0@1-2" << int(Kind::NotStored) << ""
                                    << false;
    QTest::newRow("same device, same name")
        << "ttyUSB0" << "x@1-2" << "ttyUSB0@1-2 ttyUSB1@1-3" << int(Kind::Same) << "ttyUSB0"
        << false;
    QTest::newRow("the LIS's device under another name, an analyzer on its old one")
        << "ttyUSB0" << "x@1-2" << "ttyUSB0@1-3 ttyUSB1@1-2" << int(Kind::Moved) << "ttyUSB1"
        << false;
    QTest::newRow("another device on the name, the LIS's gone")
        << "ttyUSB0" << "x@1-2" << "ttyUSB0@1-3" << int(Kind::OtherDevice) << "ttyUSB0" << false;
    QTest::newRow("neither the name nor the device") << "ttyUSB0" << "x@1-2" << "ttyUSB1@1-3"
                                                     << int(Kind::Gone) << "ttyUSB0" << false;
    QTest::newRow("a name the system lists as not valid is not there")
        << "ttyUSB0" << "x@1-2" << "ttyUSB0@1-3!" << int(Kind::Gone) << "ttyUSB0" << false;
    QTest::newRow("nothing stored of the device (an older version): by name")
        << "ttyUSB0" << "" << "ttyUSB0@1-3 ttyUSB1@1-2" << int(Kind::ByName) << "ttyUSB0"
        << false;
    QTest::newRow("a port without USB ids: by name")
        << "ttyS0" << "ttyS0" << "ttyS0 ttyUSB0@1-2" << int(Kind::ByName) << "ttyS0" << false;
    QTest::newRow("ids alone, as every bridge of the kind has: by name")
        << "ttyUSB0" << "x@" << "ttyUSB0@1-3" << int(Kind::ByName) << "ttyUSB0" << false;
    QTest::newRow("a serial number follows the bridge into another socket")
        << "ttyUSB0" << "x@1-2#S7" << "ttyUSB0@1-2 ttyUSB1@1-4#S7" << int(Kind::Moved)
        << "ttyUSB1" << false;
    QTest::newRow("another serial number in the LIS's socket is another device")
        << "ttyUSB0" << "x@1-2#S7" << "ttyUSB0@1-2#S8" << int(Kind::OtherDevice) << "ttyUSB0"
        << false;
    QTest::newRow("bridges sharing a serial number: the one in the LIS's socket")
        << "ttyUSB0" << "x@1-2#S7" << "ttyUSB0@1-3#S7 ttyUSB1@1-2#S7" << int(Kind::Moved)
        << "ttyUSB1" << false;
    QTest::newRow("bridges sharing a serial number, none in the socket: the stored name")
        << "ttyUSB0" << "x@1-2#S7" << "ttyUSB1@1-3#S7 ttyUSB0@1-4#S7" << int(Kind::Same)
        << "ttyUSB0" << false;
    QTest::newRow("bridges sharing a serial number, neither socket nor name: none")
        << "ttyUSB0" << "x@1-2#S7" << "ttyUSB1@1-3#S7 ttyUSB2@1-4#S7" << int(Kind::Gone)
        << "ttyUSB0" << true;
}

void tst_LisPortLocator::locate()
{
    QFETCH(QString, stored);
    QFETCH(QString, device);
    QFETCH(QString, ports);
    QFETCH(int, kind);
    QFETCH(QString, port);
    QFETCH(bool, ambiguous);
    const LisPortLocator::Location where =
        LisPortLocator::locate(stored, deviceOf(device), portsOf(ports));
    QCOMPARE(int(where.kind), kind);
    QCOMPARE(where.port, port);
    QCOMPARE(where.ambiguous, ambiguous);
}

void tst_LisPortLocator::identityAsTheSettingsKeepIt_data()
{
    QTest::addColumn<QString>("usbId");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("canBeFound");
    QTest::addColumn<QString>("described");
    QTest::newRow("a bridge in its socket")
        << "067b:2303" << "" << "pci0000:00/usb1/1-2/1-2:1.0" << true << true
        << "USB 067b:2303, at pci0000:00/usb1/1-2/1-2:1.0";
    QTest::newRow("with a serial number, capitals")
        << "0403:6001" << "A50285BI" << "" << true << true << "USB 0403:6001, serial A50285BI";
    QTest::newRow("ids alone") << "067B:2303" << "" << "" << true << false << "USB 067b:2303";
    QTest::newRow("none stored") << "" << "" << "" << false << false << "no USB device";
    QTest::newRow("no ids: by name, logged") << "ttyUSB0" << "S" << "1-2" << false << false
                                             << "no USB device";
}

void tst_LisPortLocator::identityAsTheSettingsKeepIt()
{
    QFETCH(QString, usbId);
    QFETCH(QString, serial);
    QFETCH(QString, place);
    QFETCH(bool, usb);
    QFETCH(bool, canBeFound);
    QFETCH(QString, described);
    if (!usbId.isEmpty() && !usb)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("are no vendor and product id"));
    const SerialDeviceIdentity identity =
        SerialDeviceIdentity::fromSetting({usbId, serial, place});
    QCOMPARE(identity.isUsb(), usb);
    QCOMPARE(identity.canBeFound(), canBeFound);
    QCOMPARE(identity.describe(), described);
    // Kept as read: the next write gives the same texts (the ids in small letters).
    if (usb) {
        const AppSetting::LisDevice again = identity.toSetting();
        QCOMPARE(again.usbId, usbId.toLower());
        QCOMPARE(again.serialNumber, serial);
        QCOMPARE(again.place, place);
    }
}

QTEST_APPLESS_MAIN(tst_LisPortLocator)
#include "tst_lisportlocator.moc"
