#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

// Backs the database file up and puts an earlier copy back in its place, without ever putting
// the live file at risk. A backup is written by SQLite itself from the open connection, so rows
// still in the write-ahead log are in it. A restore source is checked on a read-only connection
// of its own before anything is touched; the file that replaces the database is first copied
// beside it, and the old file stays behind as a ".bak".
class DatabaseBackup final
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseBackup)
public:
    DatabaseBackup() = delete;

    // "Backup" followed by the local time as yyyyMMddHHmm and ".mdb".
    static QString proposedFileName(const QDateTime &localTime);

    // True when both paths name the same file (through links and relative parts).
    static bool isSameFile(const QString &a, const QString &b);

    // Writes the database open on `db` (whose file is `livePath`) to `target`, replacing an
    // older file there only once the new one is complete. False with `error` set otherwise.
    static bool backUp(const QSqlDatabase &db, const QString &livePath, const QString &target,
                       QString *error);

    // Why `source` cannot replace the database at `livePath`; empty when it can. The tables
    // every installed file has must be there; an older file is brought up to date at the next
    // start like any other.
    static QString restoreProblem(const QString &source, const QString &livePath);

    // Replaces the (closed) database at `livePath` by a copy of `source`. The old file is kept
    // as livePath + ".bak"; when anything fails before the last step the old file stays the
    // database. False with `error` set when the database was not replaced.
    static bool install(const QString &source, const QString &livePath, QString *error);

    static QStringList requiredTables();
    static QString keptCopyPath(const QString &livePath); // livePath + ".bak"
};
