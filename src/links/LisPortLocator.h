#pragma once

#include "links/PortEnumerator.h"
#include "links/SerialDeviceIdentity.h"

#include <QList>
#include <QString>

// Where the LIS's device is now, from the port name and the device the LIS dialog stored and
// the ports there are. The stored name is opened only while the device on it is the stored
// one: the name may have gone to an analyzer's bridge since (the system hands the names out
// in the order the bridges appear), and the LIS would then get frames meant for nobody while
// the analyzer is never found.
class LisPortLocator final
{
public:
    enum class Kind {
        NotStored,   // no LIS port stored: nothing to open
        ByName,      // nothing stored tells the device (a built-in port, a pseudo-terminal,
                     // a file of an older version): the stored name, as always
        Same,        // the stored device on the stored name
        Moved,       // the stored device under another name
        OtherDevice, // another device has the stored name; the stored one is not there
        Gone,        // neither the stored name nor the stored device is there
    };
    struct Location {
        Kind kind = Kind::NotStored;
        // The port to open (ByName, Same, Moved) or the one the note names (the stored name).
        QString port;
        // More than one port looked like the stored device and none could be told for it.
        bool ambiguous = false;
    };

    LisPortLocator() = delete;

    static Location locate(const QString &storedPort, const SerialDeviceIdentity &stored,
                           const QList<SerialPortEntry> &ports);
};
