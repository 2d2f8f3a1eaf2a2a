#include "database/DatabaseFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
const int kHeaderSize = 100;
const char kMagic[] = "SQLite format 3";
}

QString DatabaseFileCheck::problem(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    if (info.isDir())
        return tr("不是数据库文件 (这是一个文件夹)");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tr("无法读取: %1").arg(file.errorString());
    const qint64 size = file.size();
    if (size == 0)
        return tr("文件是空的 (0 字节)");
    const QByteArray header = file.read(kHeaderSize);
    if (!header.startsWith(QByteArray(kMagic, sizeof kMagic)))
        return tr("不是 SQLite 数据库文件");
    if (header.size() < kHeaderSize)
        return tr("文件被截断 (%1 字节)").arg(size);

    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    quint32 pageSize = qFromBigEndian<quint16>(bytes + 16);
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 changeCounter = qFromBigEndian<quint32>(bytes + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(bytes + 28);
    const quint32 validFor = qFromBigEndian<quint32>(bytes + 92);
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return tr("文件头已损坏");
    // Pages not yet copied back from the write-ahead log live beside the file; only a file
    // without such a log must hold every page its header counts.
    const QFileInfo wal(path + QStringLiteral("-wal"));
    const bool sizeValid = pageCount != 0 && changeCounter == validFor;
    if (sizeValid && !(wal.exists() && wal.size() > 0)
        && size < qint64(pageSize) * qint64(pageCount)) {
        return tr("文件被截断 (%1 字节, 应有 %2 字节)")
            .arg(size)
            .arg(qint64(pageSize) * qint64(pageCount));
    }
    return QString();
}
