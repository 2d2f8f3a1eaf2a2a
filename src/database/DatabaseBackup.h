#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// Backs the database file up, and checks a file that is to replace it, without ever putting the
// live file at risk. Both work on a read-only connection of their own: the statements the pages
// keep open on the program's connection cannot stop them, and in write-ahead-log mode that
// connection sees every committed row. What goes wrong is said in the operator's words; the
// engine's own words go to the log.
class DatabaseBackup final
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseBackup)
public:
    DatabaseBackup() = delete;

    // "Backup" followed by the local time as yyyyMMddHHmm and ".mdb".
    static QString proposedFileName(const QDateTime &localTime);
    // The file a backup chosen as `chosen` is written to: the restore lists ".mdb" files only,
    // so the ending is added when it is missing.
    static QString backupFileName(const QString &chosen);
    // Why a backup cannot be written where the file dialog would put it (`chosen`) when the
    // operator typed `typed` into its name field; empty when it can. The dialog itself reads
    // double quotes as marks around several names, and stays open without a word on a name
    // longer than the folder allows.
    static QString backupNameProblem(const QString &typed, const QString &chosen);

    // True when both paths name the same file (through links and relative parts).
    static bool isSameFile(const QString &a, const QString &b);

    // Writes the committed state of the database file `livePath` to `target`, replacing an
    // older file there only once the new one is complete. False with `reason` set otherwise.
    // True with `reason` set when the file is in place and whole but the system could not
    // confirm its name on the disk.
    static bool backUp(const QString &livePath, const QString &target, QString *reason);
    // Removes from `folder` what a backup that did not finish wrote ("Backup.part-" and six
    // characters, and the engine's files beside it); the names removed.
    static QStringList removeUnfinishedBackups(const QString &folder);

    // Why `source` cannot replace the database at `livePath`, as far as a look at the file
    // tells (a regular, readable SQLite file with the tables every installed file has, of a
    // schema this program knows); empty when it may be copied. The copy gets the full check.
    static QString restoreProblem(const QString &source, const QString &livePath);
    // Why the open database `db` (the copy of a restore source, named `name` in the log) cannot
    // become the database: damaged (the engine reads it whole), or as schemaProblem() says;
    // empty when it can.
    static QString contentProblem(const QSqlDatabase &db, const QString &name);
    // Whose reading failed when a file does not read: the source the operator chose, or the
    // copy of it the program wrote beside the database.
    enum class Whose { Source, Copy };
    // Without the tables every installed file has, or written by a newer version of the
    // program; empty when neither.
    static QString schemaProblem(const QSqlDatabase &db, const QString &name,
                                 Whose whose = Whose::Source);
    // What a failure of the engine to read a restore source means for the operator.
    static QString readFailure(const QSqlError &error);
    // What `error` on the first read of `name` means: damage only when a fresh connection
    // finds it; else the disk of the one whose file it is.
    static QString unreadable(const QString &name, const QSqlError &error, Whose whose);
    // The disk refused a read of the restore source: no word of damage.
    static QString sourceReadError();
    // What a failure to write, read or bring up to date the copy beside the database means.
    static QString copyFailure(const QSqlError &error);

    // Writes everything the open database `from` holds, also the rows still in its
    // write-ahead log, into `into` (missing, or an empty file) through the engine itself, and
    // flushes it to the disk. An invalid error when it was written; a damaged error whenever
    // `from` does not read whole, whatever the engine answered the copy. `from` takes URI
    // file names, as a SideConnection does.
    static QSqlError writeCopy(const QSqlDatabase &from, const QString &into);

    static QStringList requiredTables();
    // Where a restore keeps the file it replaces: livePath + ".bak" the first time; once that
    // is taken, the restore's local time livePath + ".yyyyMMddHHmmss.bak" (then "-2", "-3", ...
    // within one second), so no restore ever overwrites what an earlier one kept.
    static QString keptCopyPath(const QString &livePath, const QDateTime &localTime);
    // Where a restore copies its source before it replaces the database.
    static QString restoreCopyTemplate(const QString &livePath);
    // The endings keptCopyPath() puts after the database's name, as a regular expression.
    static QString keptNamePattern();
    // The six characters a temporary file of restoreCopyTemplate() or of the backup has in place
    // of the template's placeholder, as a regular expression.
    static QString placeholderPattern();
    // What a restore leaves beside the database: the former files it kept (every name
    // keptCopyPath() gives) and unfinished copies (the exact name restoreCopyTemplate() gives),
    // by name.
    static QStringList restoreLeftovers(const QString &livePath);

private:
    static QSqlError vacuumInto(const QSqlDatabase &from, const QString &into);
    // Empties `into` for another try; false when it cannot be.
    static bool startAfresh(const QString &into);
    // What a copy of `source` that failed with `error` failed on: the source's content, a
    // read of the source, or the writing of the copy.
    static QSqlError whoFailed(const QString &source, const QString &into,
                               const QSqlError &error);
    // Logs why `name` was refused, and hands back the operator's words.
    static QString refusal(const QString &name, const QString &why, const QString &text);
};
