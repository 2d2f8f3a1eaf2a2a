/*
 * Puts files in place through temporary parts, flushes and renames. Whole-file writes go through
 * writePart(), which flushes a part beside the target, then a rename gives it the final name, and
 * syncing the folder puts that name on the disk. The order matters: a rename before the content's
 * fsync could leave a name with incomplete content after a power cut. Failures travel as errno
 * from the system call, or from the test hook in allowed(), to systemError(), so nothing that may
 * change errno belongs between the two.
 */
#include "database/DurableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One hook for the whole process, empty until setFault() gives it a function; an empty function
// passed there takes it out again.
DurableFile::Fault s_fault;

// False with errno set when a test made `call` fail.
bool allowed(const char *call, const QString &path)
{
    if (!s_fault)
        return true;
    const int error = s_fault(QLatin1String(call), path);
    if (error == 0)
        return true;
    // Setting errno here lets the callers report a made-up failure through the same path as a real
    // one.
    errno = error;
    return false;
}

QString systemError(const QString &path)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
}

// The error text is made before close(), which may overwrite errno. When allowed() refuses,
// fsync() is not called at all.
bool syncPath(const QString &path, int flags, QString *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) {
        *error = systemError(path);
        return false;
    }
    const bool synced = allowed("fsync", path) && ::fsync(fd) == 0;
    if (!synced)
        *error = systemError(path);
    ::close(fd);
    return synced;
}

// The part lies in the target's own folder because rename() cannot cross file systems.
// QTemporaryFile replaces the XXXXXX with characters that make the name unique.
QString partTemplate(const QString &path)
{
    return QFileInfo(path).absoluteFilePath() + QStringLiteral(".part-XXXXXX");
}

// Writes `content` into a new file of `part`'s template, flushed to the disk and closed.
bool writePart(QTemporaryFile &part, const QByteArray &content, QString *error)
{
    if (!part.open()) {
        *error = QStringLiteral("%1: %2").arg(part.fileTemplate(), part.errorString());
        return false;
    }
    // Cleared so that a nonzero errno afterwards belongs to this write; where it stays 0, Qt's own
    // error text is used instead.
    errno = 0;
    if (!allowed("write", part.fileName()) || part.write(content) != content.size()
        || !part.flush()) {
        *error = errno != 0 ? systemError(part.fileName())
                            : QStringLiteral("%1: %2").arg(part.fileName(), part.errorString());
        return false;
    }
    // flush() above hands Qt's buffer to the system and fsync() then brings it to the disk; in the
    // other order the buffered bytes would miss the fsync.
    if (!allowed("fsync", part.fileName()) || ::fsync(part.handle()) != 0) {
        *error = systemError(part.fileName());
        return false;
    }
    part.close();
    return true;
}

} // namespace

bool DurableFile::copyContent(const QString &from, QFile &copy, QString *error)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(from, in.errorString());
        return false;
    }
    // 1 << 20 is 1,048,576 bytes, so a file of 2.5 MiB passes through memory in three blocks: 1, 1
    // and 0.5 MiB.
    const qint64 kBlock = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kBlock);
        // An empty block alone is no failure; only together with an error set on the source does
        // it end the copy.
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = QStringLiteral("%1: %2").arg(from, in.errorString());
            return false;
        }
        if (copy.write(block) != block.size()) {
            *error = QStringLiteral("%1: %2").arg(copy.fileName(), copy.errorString());
            return false;
        }
    }
    // Comparing the sizes last catches a copy whose length differs from the source's, even when
    // each single write succeeded.
    if (!copy.flush() || !allowed("fsync", copy.fileName()) || ::fsync(copy.handle()) != 0
        || copy.size() != in.size()) {
        *error = systemError(copy.fileName());
        return false;
    }
    return true;
}

bool DurableFile::sync(const QString &path, QString *error)
{
    return syncPath(path, O_RDONLY, error);
}

bool DurableFile::syncFolder(const QString &folder, QString *error)
{
    return syncPath(folder, O_RDONLY | O_DIRECTORY, error);
}

bool DurableFile::writeOut(int fd, qint64 from, qint64 length, const QString &path)
{
    if (!allowed("writeout", path))
        return false;
#ifdef Q_OS_LINUX
    // The three flags wait for writes of the range already under way, start writing its dirty
    // pages, and wait for those too.
    return ::sync_file_range(fd, from, length,
                             SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE
                                 | SYNC_FILE_RANGE_WAIT_AFTER)
           == 0;
#else
    // Without the Linux call the range is ignored and the data of the whole file is flushed.
    Q_UNUSED(from)
    Q_UNUSED(length)
    return ::fdatasync(fd) == 0;
#endif
}

int DurableFile::writeProbe(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // 65,536 zero bytes go to offset 0 and the file is then cut to length 0, so whatever it held
    // is lost.
    const QByteArray block(64 * 1024, '\0');
    int error = 0;
    if (::pwrite(fd, block.constData(), size_t(block.size()), 0) != block.size()
        || ::fsync(fd) != 0)
        error = errno != 0 ? errno : EIO;
    // The file is emptied even after a failed write, but the first error is the one returned.
    if (::ftruncate(fd, 0) != 0 && error == 0)
        error = errno;
    ::close(fd);
    return error;
}

void DurableFile::setFault(Fault fault)
{
    s_fault = std::move(fault);
}

bool DurableFile::rename(const QString &from, const QString &to, QString *error)
{
    if (!allowed("rename", to)
        || ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        *error = systemError(to);
        return false;
    }
    return true;
}

bool DurableFile::renameNew(const QString &from, const QString &to, bool *taken, QString *error)
{
    *taken = false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (!allowed("rename", to)) {
        *error = systemError(to);
        return false;
    }
    // The kernel checks the name and renames in one step, so no other process can take the name in
    // between.
    int placed = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(),
                             RENAME_NOREPLACE);
    if (placed != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a second name cannot replace either.
        placed = ::link(source.constData(), target.constData());
        if (placed == 0)
            ::unlink(source.constData());
    }
    // Both ways of placing the file report a taken name as EEXIST, so the test below serves
    // either.
    if (placed == 0)
        return true;
    *taken = errno == EEXIST;
    *error = systemError(to);
    return false;
}

bool DurableFile::renameOver(const QString &from, const QString &to, QString *error)
{
    // False can also mean that the rename was done and only the folder's sync failed.
    return rename(from, to, error) && syncFolder(QFileInfo(to).absolutePath(), error);
}

bool DurableFile::linkOrCopy(const QString &from, const QString &to, QString *error)
{
    if (allowed("link", to)
        && ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return syncFolder(QFileInfo(to).absolutePath(), error);
    // A name already in use ends the call; other link errors, such as EXDEV between two file
    // systems, lead to the copy.
    if (errno == EEXIST) {
        *error = systemError(to);
        return false;
    }
    QTemporaryFile copy(QFileInfo(to).absoluteFilePath() + QStringLiteral(".part-XXXXXX"));
    if (!copy.open()) {
        *error = QStringLiteral("%1: %2").arg(copy.fileTemplate(), copy.errorString());
        return false;
    }
    if (!copyContent(from, copy, error))
        return false;
    copy.close();
    if (!renameOver(copy.fileName(), to, error))
        return false;
    copy.setAutoRemove(false);
    return true;
}

bool DurableFile::writeWhole(const QString &path, const QByteArray &content, QString *error)
{
    // QTemporaryFile makes its file for the owner only and removes it again on any failure.
    QTemporaryFile part(partTemplate(path));
    if (!writePart(part, content, error))
        return false;
    // From here on the part is no longer removed by its destructor, so the failure branch below
    // has to do it.
    part.setAutoRemove(false);
    if (!renameOver(part.fileName(), path, error)) {
        // Gone already where only the folder's flush failed.
        QFile::remove(part.fileName());
        return false;
    }
    return true;
}

bool DurableFile::writeNew(const QString &path, const QByteArray &content, bool *taken,
                           QString *error)
{
    *taken = false;
    QTemporaryFile part(partTemplate(path));
    // Until it has its name, the part goes with `part` whatever fails.
    if (!writePart(part, content, error) || !renameNew(part.fileName(), path, taken, error))
        return false;
    part.setAutoRemove(false);
    if (!syncFolder(QFileInfo(path).absolutePath(), error)) {
        // The name is this call's own: nothing else was there a moment ago.
        QFile::remove(path);
        return false;
    }
    return true;
}
