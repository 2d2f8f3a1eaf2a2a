/*
 * Records which temporary files belong to the program and removes those that a cut-off run left.
 * write() stores a file's name, device and inode in a note beside it. tidy() later goes from the
 * notes to their files, lets readNote() judge each note, and passes whole ones to removeNoted(),
 * which compares the identity before it deletes. A second pass takes empty files that never got a
 * note. Whatever does not fit exactly is left in place.
 */
#include "database/OwnFileNote.h"

#include "database/DurableFile.h"
#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kNoteSuffix[] = ".own";
// write() and readNote() share these texts byte for byte: after a change here, notes already on a
// disk are no longer recognised and their files stay.
const char kFirstLine[] = "Vexaline: a temporary file of this program\n";
const char kIdentity[] = "identity: ";
// A note is a few lines; anything longer is no note of the program's.
constexpr qint64 kLargestNote = 1024;
// The engine's files beside a database file; they go with it.
const char *const kEngineSuffixes[] = {"-wal", "-shm", "-journal"};

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool statOf(const QString &path, struct stat *status)
{
    // lstat looks at a link itself and not at its target, so a symbolic link never passes the
    // S_ISREG checks made with this.
    return ::lstat(encoded(path).constData(), status) == 0;
}

bool isEmptyFile(const QString &path)
{
    struct stat status {};
    return statOf(path, &status) && S_ISREG(status.st_mode) && status.st_size == 0;
}

// The note's lines before the identity, for the file of that name.
QByteArray headOf(const QString &file)
{
    // Only the bare name goes in, so a note stays valid when its whole folder is moved, but not
    // when it is copied to go with another file.
    return QByteArray(kFirstLine) + "file: " + QFileInfo(file).fileName().toUtf8() + '\n';
}

QString systemError(const QString &path)
{
    // Reads errno, so it has to be called before any other system call can change it.
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        // One call may take only part of the bytes, so the loop goes on from `done`; a call
        // interrupted by a signal is simply repeated.
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

void removeEngineFiles(const QString &file, QStringList *removed)
{
    for (const char *suffix : kEngineSuffixes) {
        const QString beside = file + QLatin1String(suffix);
        struct stat status {};
        // Only regular files go; a folder or link with such a name stays and is not listed.
        if (statOf(beside, &status) && S_ISREG(status.st_mode) && QFile::remove(beside))
            *removed << QFileInfo(beside).fileName();
    }
}

// `why` finishes the sentence "left ... as it is: it", so it starts with a verb.
void leave(const QString &path, const char *why)
{
    qCInfo(lcDatabase).noquote() << "database: left" << QFileInfo(path).fileName()
                                 << "as it is: it" << why;
}

} // namespace

QString OwnFileNote::notePath(const QString &file)
{
    return file + QLatin1String(kNoteSuffix);
}

bool OwnFileNote::write(const QString &file, QString *error)
{
    struct stat status {};
    // The file must exist already, as its device and inode are what the note records.
    if (!statOf(file, &status)) {
        *error = systemError(file);
        return false;
    }
    const QByteArray note = headOf(file) + kIdentity + QByteArray::number(quint64(status.st_dev))
                            + ' ' + QByteArray::number(quint64(status.st_ino)) + '\n';
    const QString path = notePath(file);
    // O_TRUNC replaces an older note of the same name; O_NOFOLLOW refuses a link there, so nothing
    // is written to a file elsewhere.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::open(encoded(path).constData(), flags, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        *error = systemError(path);
        return false;
    }
    const bool written = writeAll(fd, note) && ::fsync(fd) == 0;
    // Taken before the descriptor is closed, which could change errno.
    if (!written)
        *error = systemError(path);
    ::close(fd);
    // Both names (the file's and the note's) reach the disk before the file's first byte.
    return written && DurableFile::syncFolder(QFileInfo(file).absolutePath(), error);
}

void OwnFileNote::remove(const QString &file)
{
    const QString note = notePath(file);
    // A note that was not there is no problem; the warning is for one that still exists after the
    // attempt.
    if (!QFile::remove(note) && QFileInfo::exists(note))
        qCWarning(lcDatabase).noquote() << "database: the note" << note << "could not be removed";
}

// Compares the content with what write() would have produced for `file`. `device` and `inode` mean
// something only when the result is Whole.
OwnFileNote::Claim OwnFileNote::readNote(const QString &note, const QString &file,
                                         quint64 *device, quint64 *inode)
{
    struct stat status {};
    if (!statOf(note, &status) || !S_ISREG(status.st_mode) || status.st_size > kLargestNote)
        return Claim::None;
    const int fd = ::open(encoded(note).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return Claim::None;
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Claim::None;
    const QByteArray content = in.read(kLargestNote + 1);
    const QByteArray head = headOf(file) + kIdentity;
    // A content that is a beginning of the head was cut off in it. An empty note counts too:
    // write() creates the note before it fills it.
    if (head.startsWith(content))
        return Claim::Torn;
    if (!content.startsWith(head))
        return Claim::None;
    const QByteArray identity = content.mid(head.size());
    const QList<QByteArray> parts = identity.trimmed().split(' ');
    bool deviceRead = false;
    bool inodeRead = false;
    if (parts.size() == 2) {
        *device = parts.at(0).toULongLong(&deviceRead);
        *inode = parts.at(1).toULongLong(&inodeRead);
    }
    // The line's end proves the last number complete. From "2049 131\n" a cut may leave "2049 13",
    // which reads as two good numbers but names another inode; it is therefore Torn and not Whole.
    if (identity.endsWith('\n') && deviceRead && inodeRead)
        return Claim::Whole;
    // Cut off in its last line: digits and the space between them, without the line's end.
    for (const char c : identity) {
        // Any other character, a line's end after unreadable numbers included, means write() did
        // not make this line: "2049\n" gives None.
        if (c != ' ' && (c < '0' || c > '9'))
            return Claim::None;
    }
    return Claim::Torn;
}

QStringList OwnFileNote::removeNoted(const QString &file, quint64 device, quint64 inode)
{
    QStringList removed;
    struct stat status {};
    if (statOf(file, &status)) {
        // The name alone is not enough: another file may have been put there since, with an inode
        // of its own.
        if (!S_ISREG(status.st_mode) || quint64(status.st_dev) != device
            || quint64(status.st_ino) != inode) {
            leave(file, "is not the file its note names (it took the name since)");
            return removed;
        }
        if (!QFile::remove(file)) {
            qCWarning(lcDatabase).noquote() << "database:" << QFileInfo(file).fileName()
                                            << "could not be removed";
            return removed;
        }
        removed << QFileInfo(file).fileName();
    }
    // Also where the file went already: what the engine kept beside it belonged to it alone.
    removeEngineFiles(file, &removed);
    return removed;
}

QStringList OwnFileNote::tidy(const QString &folder, const QRegularExpression &fileName)
{
    QStringList removed;
    const QDir dir(folder);
    // Links, folders and hidden entries are listed as well, so that an odd entry with a note's
    // name is looked at and logged.
    const QDir::Filters all =
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    const QStringList notes = dir.entryList({QLatin1Char('*') + QLatin1String(kNoteSuffix)}, all);
    for (const QString &name : notes) {
        // sizeof counts the closing zero, so 5 - 1 = 4 characters go: "lab.db.new-aB3xYz.own"
        // gives "lab.db.new-aB3xYz".
        const QString file = dir.filePath(name.chopped(int(sizeof kNoteSuffix) - 1));
        // hasMatch() is content with a part of the name, so the caller's pattern must carry its
        // own ^ and $.
        if (!fileName.match(QFileInfo(file).fileName()).hasMatch())
            continue;
        const QString note = dir.filePath(name);
        quint64 device = 0;
        quint64 inode = 0;
        QStringList gone;
        switch (readNote(note, file, &device, &inode)) {
        case Claim::None:
            leave(note, "is not a note this program wrote");
            // Goes on to the next name, past the removal below, so a foreign note stays.
            continue;
        case Claim::Torn:
            // Cut off while it was written: nothing had gone into its file yet.
            if (isEmptyFile(file) && QFile::remove(file))
                gone << QFileInfo(file).fileName();
            break;
        case Claim::Whole:
            gone = removeNoted(file, device, inode);
            break;
        }
        // The note goes last: if this run is cut before here, the next one finds the note and
        // finishes the work.
        if (QFile::remove(note))
            gone << name;
        for (const QString &each : qAsConst(gone))
            qCInfo(lcDatabase).noquote()
                << QStringLiteral("database: removed %1: what a cut-off run of the program had "
                                  "begun to write")
                       .arg(each);
        removed << gone;
    }
    // Made a moment before its note: empty, it holds nothing.
    for (const QString &name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden)) {
        const QString file = dir.filePath(name);
        // The removal stands last in the condition, so it is tried only on an empty regular file
        // with a matching name and no note. A file whose note was left in the first pass is
        // skipped here.
        if (!fileName.match(name).hasMatch() || !isEmptyFile(file)
            || QFileInfo::exists(notePath(file)) || !QFile::remove(file))
            continue;
        qCInfo(lcDatabase).noquote()
            << QStringLiteral("database: removed %1: an empty file a cut-off run of the program "
                              "had just made")
                   .arg(name);
        removed << name;
    }
    return removed;
}
