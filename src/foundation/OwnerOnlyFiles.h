#pragma once

#include <QString>

// The program's files hold patient data and log-in digests: the database with its -wal and
// -shm files, the settings, the installation values and the logs are for their owner only.
class OwnerOnlyFiles final
{
public:
    // From here on every file and folder the process creates is for its owner only (umask
    // 077), whoever creates it: SQLite's -wal and -shm files, QSettings' replacement files,
    // logs, downloads.
    static void restrictNewFiles();

    // Takes the group's and others' rights from an existing file, keeping the owner's. True
    // when the file is missing or now for its owner only; a failure is logged.
    static bool tighten(const QString &path);

    // True when neither the group nor others have any right on the file.
    static bool isOwnerOnly(const QString &path);

};
