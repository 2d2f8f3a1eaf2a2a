#pragma once

#include <QString>

#include <functional>

class QFile;

// File steps that hold across a crash or a power cut: what they report done is on the disk,
// and a rename replaces its target in one step, so the target is always the old file or the
// new one, never a part of either. `error` gets the system's words.
class DurableFile final
{
public:
    DurableFile() = delete;

    // Flushes the file's content to the disk.
    static bool sync(const QString &path, QString *error);
    // Flushes the folder's entries, so that a rename or a new name in it is on the disk.
    static bool syncFolder(const QString &folder, QString *error);
    // Puts `from` in the place of `to` in one step; the change is durable only once the
    // folder is synced.
    static bool rename(const QString &from, const QString &to, QString *error);
    // rename(), then syncFolder().
    static bool renameOver(const QString &from, const QString &to, QString *error);
    // Writes the whole of `from` into the open file `into` and flushes it to the disk.
    static bool copyContent(const QString &from, QFile &into, QString *error);
    // A second name for the file, or where the file system has none, a complete copy (written
    // beside, then renamed into place).
    static bool linkOrCopy(const QString &from, const QString &to, QString *error);
    // Puts a file holding `content` at `path`, for its owner only: written beside, flushed to
    // the disk, then renamed into place and the folder synced. On a failure nothing is left
    // beside; when only the folder's sync failed the new file stands at `path`, but the disk
    // has not confirmed its name.
    static bool writeWhole(const QString &path, const QByteArray &content, QString *error);
    // As writeWhole(), but never over a file already at `path`: false with `taken` set when the
    // name is taken (by whatever: a file, a link, a folder). On any failure nothing it wrote is
    // left, at `path` or beside it; a file of another's under the name is never touched.
    static bool writeNew(const QString &path, const QByteArray &content, bool *taken,
                         QString *error);
    // Gives the file `from` the name `to` only when no entry has that name; false with `taken`
    // set when one has. Durable once the folder is synced.
    static bool renameNew(const QString &from, const QString &to, bool *taken, QString *error);

    // Writes a block into the (empty) file `path`, flushes it and empties the file again: 0
    // when the disk took it, else the system's error. It tells which disk failed when an
    // operation read one file and wrote this one.
    static int writeProbe(const QString &path);

    // Starts writing the bytes [from, from + length) of the open file `fd` (named `path`) to
    // the disk and waits until they are written, without flushing the disk's cache or the
    // file's metadata: a long write keeps no more than its last piece waiting in memory.
    static bool writeOut(int fd, qint64 from, qint64 length, const QString &path);

    // Tests make a call fail as a failing disk would: the hook sees each call ("link",
    // "rename", "fsync", "write", "writeout") with its path before it is made; an errno it
    // returns makes the call fail with it, 0 lets it through.
    using Fault = std::function<int(const QString &call, const QString &path)>;
    static void setFault(Fault fault);
};
