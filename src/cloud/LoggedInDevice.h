#pragma once

#include <QString>

// The device number of the logged-in analyzer (18 or 21 characters, "KV..." or "KR..."),
// empty while no main window stands or in the cable and LAN kinds. The main window sets it
// and replaces it on a device switch; the MongoDB thread reads a copy to choose the
// database. Guarded, so a reader never sees a half-written number or a window that is gone.
class LoggedInDevice final
{
public:
    LoggedInDevice() = delete;

    static void setNumber(const QString &deviceNumber);
    static QString number();
    static void clear() { setNumber(QString()); }
};
