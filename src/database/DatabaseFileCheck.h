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
    // The application id a restore gives the copy it prepares beside the database, and takes
    // back just before the copy takes the database's name: a file that carries it is a copy
    // that a restore left unfinished, never the lab's own (a database kept under a name like
    // the copy's, "....restore-monday", has the id every database of this program has).
    static constexpr quint32 kUnfinishedRestoreId = 0x56584c52;
    // True only for a regular file (a link is not followed) that is a sound SQLite file with
    // that application id in its header: read as it lies on the disk, without the engine.
    static bool isUnfinishedRestoreCopy(const QString &path);
    // The operator's words of inspect(); empty when the file may be opened.
    static QString problem(const QString &path) { return inspect(path).text; }
};
