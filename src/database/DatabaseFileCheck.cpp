#include "database/DatabaseFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
const int kHeaderSize = 100;
const char kMagic[] = "SQLite format 3";

DatabaseFileCheck::Result found(DatabaseFileCheck::Finding finding, const QString &text,
                                const QString &detail)
{
    return {finding, text, detail};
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return found(Finding::Unreadable, tr("无法读取: %1").arg(file.errorString()),
                     QStringLiteral("cannot be read: ") + file.errorString());
    const qint64 size = file.size();
    if (size == 0)
        return found(Finding::Empty, tr("文件是空的 (0 字节)"), QStringLiteral("0 bytes"));
    const QByteArray header = file.read(kHeaderSize);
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
