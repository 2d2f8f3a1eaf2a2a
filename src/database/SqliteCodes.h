#pragma once

class QSqlError;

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
        Corrupt = 11,
        Full = 13,
        CantOpen = 14,
        Constraint = 19,
        NotADatabase = 26,
    };

    // What a refusal means for the operator, whichever operation met it: each kind asks for
    // something else (free space, wait, restore a backup).
    enum class Trouble {
        DiskFull,
        Busy, // another connection or program holds the file
        Damaged,
        Other,
    };

    // The primary code of an extended one (SQLITE_CONSTRAINT_UNIQUE is 19 + 8 * 256).
    static int primary(const QSqlError &error);
    static Trouble trouble(const QSqlError &error);
    // A row the table already holds under its key or a unique index: the engine names it
    // "UNIQUE constraint failed" for both.
    static bool isDuplicate(const QSqlError &error);
};
