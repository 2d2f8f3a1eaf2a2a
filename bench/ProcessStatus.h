#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// KiB of a line of /proc/self/status ("VmHWM:", "VmRSS:"), -1 when it cannot be read.
inline qint64 statusKib(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
