#include "database/DatabaseFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const int kHeaderSize = 100;
const char kMagic[] = "SQLite format 3";

DatabaseFileCheck::Result found(DatabaseFileCheck::Finding finding, const QString &text,
                                const QString &detail)
{
    return {finding, text, detail};
}

// The system's words are English whatever the operator reads; they go to the log.
DatabaseFileCheck::Result unreadable(int error)
{
    const QString detail = QStringLiteral("cannot be read: ")
                           + QString::fromLocal8Bit(std::strerror(error));
    if (error == EACCES || error == EPERM)
        return found(DatabaseFileCheck::Finding::Unreadable,
                     DatabaseFileCheck::tr("无法读取: 没有读取这个文件的权限"), detail);
    // A disk that refused a read says nothing of what the file holds.
    if (error == EIO)
        return found(DatabaseFileCheck::Finding::DiskError,
                     DatabaseFileCheck::tr("读取这个文件时磁盘出错。这不表示文件已损坏。\n请再试"
                                           "一次; 如果仍然出错, 请检查磁盘。"),
                     detail);
    return found(DatabaseFileCheck::Finding::Unreadable, DatabaseFileCheck::tr("无法读取这个文件"),
                 detail);
}
} // namespace

DatabaseFileCheck::Result DatabaseFileCheck::inspect(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.isDir())
        return found(Finding::Folder, tr("不是数据库文件 (这是一个文件夹)"),
                     QStringLiteral("a folder"));
    // Not blocking: opening a named pipe would wait for a writer that never comes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unreadable(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return found(Finding::NotAFile,
                     tr("不是普通的文件 (可能是管道或设备), 无法从中读取数据库"),
                     QStringLiteral("not a regular file (mode %1)")
                         .arg(status.st_mode & S_IFMT, 0, 8));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        return found(Finding::Unreadable, tr("无法读取这个文件"),
                     QStringLiteral("cannot be read: ") + file.errorString());
    }
    const qint64 size = file.size();
    if (size == 0)
        return found(Finding::Empty, tr("文件是空的 (0 字节)"), QStringLiteral("0 bytes"));
    errno = 0;
    const QByteArray header = file.read(kHeaderSize);
    if (file.error() != QFileDevice::NoError)
        return unreadable(errno != 0 ? errno : EIO);
    // The engine's own name means nothing to the lab: what it must hear is that this file
    // was not written by this program.
    if (!header.startsWith(QByteArray(kMagic, sizeof kMagic)))
        return found(Finding::NotADatabase, tr("不是本软件的数据库文件"),
                     QStringLiteral("no SQLite 3 header (first bytes %1)")
                         .arg(QString::fromLatin1(header.left(16).toHex(' '))));
    if (header.size() < kHeaderSize)
        return found(Finding::Truncated, tr("文件被截断 (%1 字节)").arg(size),
                     QStringLiteral("%1 bytes, shorter than the SQLite header").arg(size));

    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    quint32 pageSize = qFromBigEndian<quint16>(bytes + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 changeCounter = qFromBigEndian<quint32>(bytes + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(bytes + 28);
    const quint32 validFor = qFromBigEndian<quint32>(bytes + 92);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return found(Finding::BadHeader, tr("文件头已损坏"),
                     QStringLiteral("SQLite header with page size %1").arg(pageSize));
    // Pages not yet copied back from the write-ahead log live beside the file; only a file
    // without such a log must hold every page its header counts.
    const QFileInfo wal(path + QStringLiteral("-wal"));
    const bool sizeValid = pageCount != 0 && changeCounter == validFor;
    const qint64 needed = qint64(pageSize) * qint64(pageCount);
    if (sizeValid && !(wal.exists() && wal.size() > 0) && size < needed) {
        return found(Finding::Truncated,
                     tr("文件被截断 (%1 字节, 应有 %2 字节)").arg(size).arg(needed),
                     QStringLiteral("%1 bytes, the SQLite header counts %2 pages of %3 bytes")
                         .arg(size)
                         .arg(pageCount)
                         .arg(pageSize));
    }
    return {};
}

bool DatabaseFileCheck::isUnfinishedRestoreCopy(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size < kHeaderSize || !inspect(path).isSound())
        return false;
    // Not following a link that took the name since the look above.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return false;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    // The header's application id, where the engine keeps what PRAGMA application_id sets.
    return qFromBigEndian<quint32>(bytes + 68) == kUnfinishedRestoreId;
}
