#pragma once

#include <QString>
#include <QStringList>

// The log-in cache, one Table_Login row per device number, read and written through the
// database object's log-in model. The code is kept only as a salted digest.
class LoginCache final
{
public:
    LoginCache() = delete;

    struct Entry {
        bool exists = false;
        QString machineId;
        QString localhost;
        QString digest;
        qint64 loginTimestamp = 0;
        qint64 firstTimestamp = 0;
        qint64 netTimestamp = 0;
    };

    static QString hostName();

    static Entry find(const QString &deviceNo);
    // The device numbers logged in from `host`, newest first, and whether the newest log-in
    // of all (on any computer) is one of them.
    static QStringList history(const QString &host, bool *newestIsThisHost);

    // After the cloud verified the code: the whole row anew, with a fresh digest.
    static bool storeVerified(const QString &deviceNo, const QString &code, qint64 now,
                              qint64 restoreTime);
    // After a cached log-in: host, log-in time and restore time; digest and first use stay.
    static bool refresh(const QString &deviceNo, qint64 now, qint64 restoreTime);
    static bool remove(const QString &deviceNo);

    // Tests: another computer's name in place of this one's.
    static void setHostNameForTesting(const QString &name);
};
