#pragma once

#include <QCoreApplication>
#include <QSqlError>
#include <QString>

// Why the database file cannot be used, in the operator's words: which of the file, its folder
// or its disk is at fault and what the lab can do about it. The engine's own words and the
// statement it refused belong to the log, never to a box: "attempt to write a readonly
// database" tells a lab nothing, and a disk that refused one read is no damaged file.
class OpenRefusal final
{
    Q_DECLARE_TR_FUNCTIONS(OpenRefusal)
public:
    enum class Cause {
        None,
        FileNotWritable,   // the file's rights (or the engine could open it for reading only)
        FolderNotWritable, // the engine keeps its log and index beside the file
        ReadOnlyDisk,
        FileNotReadable,
        DiskError, // the disk refused a read or a write: the file may well be whole
        DiskFull,
        Busy,
        Damaged,
        Other,
    };

    OpenRefusal() = delete;

    // What keeps this process from writing the database file `path` (or creating it), as the
    // rights of the file and of its folder and the disk's mount say; None when nothing does.
    static Cause writeProblem(const QString &path);
    // Whether the engine may make its files beside `path` (the folder is writable, on a disk
    // that is).
    static bool folderTakesWriting(const QString &path);
    // What an error of the engine on the database file `path` means.
    static Cause causeOf(const QString &path, const QSqlError &error);
    // The operator's words for `cause`, naming the folder where it is at fault.
    static QString text(const QString &path, Cause cause);
};
