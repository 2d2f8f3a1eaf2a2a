#include "links/SysfsSerialDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

quint16 hexId(const QString &path, bool *ok)
{
    bool read = false;
    const uint id = firstLine(path).toUInt(&read, 16);
    *ok = *ok && read && id <= 0xFFFF;
    return quint16(id);
}
} // namespace

SerialDeviceIdentity SysfsSerialDevice::identityOf(const QString &ttyName,
                                                  const QString &sysRoot)
{
    // A name from outside never walks out of the tty class.
    if (ttyName.isEmpty() || ttyName.contains(QLatin1Char('/'))
        || ttyName.startsWith(QLatin1Char('.')))
        return SerialDeviceIdentity();
    const QString devices = QFileInfo(sysRoot + QStringLiteral("/devices")).canonicalFilePath();
    QString dir = QFileInfo(sysRoot + QStringLiteral("/class/tty/") + ttyName
                            + QStringLiteral("/device"))
                      .canonicalFilePath();
    // ttyUSB ports sit below their USB interface, ttyACM ports are the interface itself; the
    // USB device (its ids, its serial number) is the interface's parent.
    while (!dir.isEmpty() && dir.startsWith(devices + QLatin1Char('/'))) {
        if (QFileInfo::exists(dir + QStringLiteral("/bInterfaceNumber"))) {
            const QString usb = QFileInfo(dir).path();
            bool ok = true;
            const quint16 vendor = hexId(usb + QStringLiteral("/idVendor"), &ok);
            const quint16 product = hexId(usb + QStringLiteral("/idProduct"), &ok);
            if (!ok)
                return SerialDeviceIdentity();
            const QString serial = firstLine(usb + QStringLiteral("/serial"));
            return SerialDeviceIdentity(vendor, product, serial, dir.mid(devices.size() + 1));
        }
        dir = QFileInfo(dir).path();
    }
    return SerialDeviceIdentity();
}
