#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The program's claim on a temporary file it makes beside the database (a restore's copy, the
// first start's new file), made before the file holds its first byte: a note beside it, flushed
// to the disk together with both names, that names the file and its identity on the disk
// (device and inode). A start after a kill or a power cut removes a noted file with the
// engine's files beside it, and its note; nothing else. A file that took the name since (another
// identity), or a note the program did not write, stays as it is.
class OwnFileNote final
{
public:
    OwnFileNote() = delete;

    // The note of `file`: its name followed by ".own".
    static QString notePath(const QString &file);
    // Notes `file`, which the caller has just made and not yet written into; false, with the
    // system's words, when the note or the names could not be flushed to the disk (nothing
    // must then be written into the file).
    static bool write(const QString &file, QString *error);
    // Removes the note of `file`, once the file is gone or has taken its final name.
    static void remove(const QString &file);
    // Looks, in `folder`, at every note of a file whose name `fileName` matches whole, and at
    // every empty file of such a name (made a moment before its note): removes the noted
    // files with the engine's files beside them, the empty ones and the notes. The names
    // removed, each logged.
    static QStringList tidy(const QString &folder, const QRegularExpression &fileName);

private:
    enum class Claim { None, Torn, Whole };
    // What a note holds: the program's whole note (its identity in `device` and `inode`),
    // one cut off while it was written, or something else.
    static Claim readNote(const QString &note, const QString &file, quint64 *device,
                          quint64 *inode);
    // Removes `file` and its engine files when it is the noted one; the names removed.
    static QStringList removeNoted(const QString &file, quint64 device, quint64 inode);
};
