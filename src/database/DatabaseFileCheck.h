#pragma once

#include <QCoreApplication>
#include <QString>

// Looks at a database file before the engine opens it: an existing file that is empty, is no
// SQLite file, or is shorter than its own header says is refused without being written, so a
// damaged file is reported instead of being taken for a new, empty database.
class DatabaseFileCheck final
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseFileCheck)
public:
    enum class Finding {
        Sound,
        Folder,
        NotAFile, // a named pipe, a device, a socket: reading it could wait for ever
        Unreadable,
        DiskError, // the disk refused a read: nothing is known of the content
        Empty,
        NotADatabase,
        Truncated,
        BadHeader
    };

    struct Result {
        Finding finding = Finding::Sound;
        QString text;   // what is wrong, in the operator's words; empty when sound
        QString detail; // the same in the file format's own terms, for the log
        bool isSound() const { return finding == Finding::Sound; }
    };

    DatabaseFileCheck() = delete;

    // Sound when the file is missing (it will be created) or looks sound.
    static Result inspect(const QString &path);
    // True only for a regular file (a link is not followed) that is an SQLite file holding
    // this program's schema version table: read as it lies on the disk, without a lock or a
    // file of the engine's created beside it.
    static bool isProgramDatabase(const QString &path);
    // The operator's words of inspect(); empty when the file may be opened.
    static QString problem(const QString &path) { return inspect(path).text; }
};
