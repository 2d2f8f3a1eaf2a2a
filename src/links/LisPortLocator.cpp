/*
 * Decides which port to open for the LIS by comparing the stored device identity with the ports
 * present. Candidates are narrowed by identity, then USB place, then stored name, until one is
 * left; otherwise the result tells why none was chosen.
 */
#include "links/LisPortLocator.h"

#include <functional>

namespace {
QList<SerialPortEntry> whereTrue(const QList<SerialPortEntry> &ports,
                                 const std::function<bool(const SerialPortEntry &)> &keep)
{
    QList<SerialPortEntry> kept;
    for (const SerialPortEntry &port : ports) {
        if (keep(port))
            kept.append(port);
    }
    return kept;
}
} // namespace

LisPortLocator::Location LisPortLocator::locate(const QString &storedPort,
                                                const SerialDeviceIdentity &stored,
                                                const QList<SerialPortEntry> &ports)
{
    if (storedPort.isEmpty())
        return {Kind::NotStored, QString()};
    if (!stored.canBeFound())
        return {Kind::ByName, storedPort};
    QList<SerialPortEntry> found = whereTrue(ports, [&](const SerialPortEntry &port) {
        return port.valid && stored.matches(port);
    });
    // Bridges that share a serial number (some makers give every bridge the same one) are
    // told apart by their place, then by the name the LIS had.
    if (found.size() > 1) {
        // A narrowing step that matches nothing is ignored, so the candidates never drop to none
        // here. An empty stored place matches no port.
        const QList<SerialPortEntry> inPlace = whereTrue(found, [&](const SerialPortEntry &p) {
            return !stored.place().isEmpty() && p.usbPlace == stored.place();
        });
        if (!inPlace.isEmpty())
            found = inPlace;
    }
    if (found.size() > 1) {
        const QList<SerialPortEntry> named = whereTrue(
            found, [&](const SerialPortEntry &p) { return p.portName == storedPort; });
        if (!named.isEmpty())
            found = named;
    }
    if (found.size() == 1) {
        const QString port = found.first().portName;
        // One match decides, even when another device now has the stored name.
        return {port == storedPort ? Kind::Same : Kind::Moved, port};
    }
    const bool nameTaken = !whereTrue(ports, [&](const SerialPortEntry &p) {
                                return p.valid && p.portName == storedPort;
                            }).isEmpty();
    // Two matches, neither in the stored place nor under the stored name, give ambiguous = true,
    // with OtherDevice if some valid port has that name and Gone if not.
    return {nameTaken ? Kind::OtherDevice : Kind::Gone, storedPort, found.size() > 1};
}
