/*
 * Builds a device's identity from a port-list entry or from the stored setting, and compares it
 * with ports. An identity without USB data stands for "none": it matches no port, cannot be found
 * under another name and is stored as an empty setting. toSetting() and fromSetting() must agree
 * on the form of the ids, four hex digits on each side of a colon.
 */
#include "links/SerialDeviceIdentity.h"

#include "foundation/LogCategories.h"
#include "links/PortEnumerator.h"

#include <QRegularExpression>

namespace {
// Leading zeros are kept, so 0x67b becomes "067b"; fromSetting() would reject the three-digit
// form.
QString hex4(quint16 id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}
} // namespace

SerialDeviceIdentity::SerialDeviceIdentity(quint16 vendorId, quint16 productId,
                                           const QString &serialNumber, const QString &place)
    : m_usb(true)
    , m_vendorId(vendorId)
    , m_productId(productId)
    , m_serialNumber(serialNumber)
    , m_place(place)
{
}

SerialDeviceIdentity SerialDeviceIdentity::of(const SerialPortEntry &port)
{
    if (!port.hasUsbIds)
        return SerialDeviceIdentity();
    return SerialDeviceIdentity(port.vendorId, port.productId, port.serialNumber,
                                port.usbPlace);
}

SerialDeviceIdentity SerialDeviceIdentity::fromSetting(const AppSetting::LisDevice &stored)
{
    if (stored.usbId.isEmpty())
        return SerialDeviceIdentity();
    static const QRegularExpression ids(
        QStringLiteral("^([0-9A-Fa-f]{4}):([0-9A-Fa-f]{4})$"));
    const QRegularExpressionMatch found = ids.match(stored.usbId);
    if (!found.hasMatch()) {
        qCWarning(lcLinks).noquote()
            << "settings: the LIS device's USB ids" << stored.usbId.left(40)
            << "are no vendor and product id: the LIS port is known by its name alone";
        return SerialDeviceIdentity();
    }
    // The pattern has limited both groups to four hex digits, so neither conversion can fail or
    // overflow: "067b:2303" gives 0x067b and 0x2303.
    return SerialDeviceIdentity(quint16(found.captured(1).toUInt(nullptr, 16)),
                                quint16(found.captured(2).toUInt(nullptr, 16)),
                                stored.serialNumber, stored.place);
}

AppSetting::LisDevice SerialDeviceIdentity::toSetting() const
{
    if (!m_usb)
        return {};
    return {hex4(m_vendorId) + QLatin1Char(':') + hex4(m_productId), m_serialNumber, m_place};
}

bool SerialDeviceIdentity::canBeFound() const
{
    return m_usb && (!m_serialNumber.isEmpty() || !m_place.isEmpty());
}

bool SerialDeviceIdentity::matches(const SerialPortEntry &port) const
{
    if (!m_usb || !port.hasUsbIds || port.vendorId != m_vendorId
        || port.productId != m_productId || port.serialNumber != m_serialNumber)
        return false;
    // The serial numbers are equal here. If they are empty, two bridges with the same ids differ
    // by place alone, so one stored at "1-2:1.0" does not match one at "1-3:1.0".
    return !m_serialNumber.isEmpty() || port.usbPlace == m_place;
}

QString SerialDeviceIdentity::describe() const
{
    if (!m_usb)
        return QStringLiteral("no USB device");
    QString text = QStringLiteral("USB %1:%2").arg(hex4(m_vendorId), hex4(m_productId));
    if (!m_serialNumber.isEmpty())
        text += QStringLiteral(", serial ") + m_serialNumber;
    if (!m_place.isEmpty())
        text += QStringLiteral(", at ") + m_place;
    return text;
}
