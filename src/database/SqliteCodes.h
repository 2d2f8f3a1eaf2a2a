#pragma once

class QSqlError;
class QString;

// The engine's result codes that the program tells the operator apart, read from an error of
// the SQLite driver (which reports the engine's code as the native error code).
class SqliteCodes final
{
public:
    SqliteCodes() = delete;

    enum Primary {
        Unknown = -1,
        Busy = 5,
        Locked = 6,
        ReadOnly = 8,
        IoError = 10,
        Corrupt = 11,
        Full = 13,
        CantOpen = 14,
        TooBig = 18,
        Constraint = 19,
        Mismatch = 20,
        Range = 25,
        NotADatabase = 26,
    };

    // What a refusal means for the operator, whichever operation met it: each kind asks for
    // something else (free space, wait, restore a backup).
    enum class Trouble {
        DiskFull,
        Busy, // another connection or program holds the file
        Damaged,
        // The disk did not give what was asked of it: the file may well be whole, and the
        // same read may work the next time. Never a reason to restore a backup.
        Unreadable,
        Other,
    };

    // The primary code of an extended one (SQLITE_CONSTRAINT_UNIQUE is 19 + 8 * 256).
    static int primary(const QSqlError &error);
    static Trouble trouble(const QSqlError &error);
    // The engine's words for a read or write the disk refused, as its checks write them into
    // their lists ("disk I/O error", "unable to get the page. error code=266").
    static bool isDiskErrorText(const QString &words);
    // An I/O error of writing, flushing or cutting a file (the engine's extended codes), as
    // against one of reading: which file's disk failed follows from which the operation writes.
    static bool isWriteError(const QSqlError &error);
    // An I/O error of reading (the engine's extended codes).
    static bool isReadError(const QSqlError &error);
    // An error that says a flush of `path` failed, as the engine's own would.
    static QSqlError syncError(const QString &detail);
    // A row the table already holds under its key or a unique index: the engine names it
    // "UNIQUE constraint failed" for both.
    static bool isDuplicate(const QSqlError &error);
};
