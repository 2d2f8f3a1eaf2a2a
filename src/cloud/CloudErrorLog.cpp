#include "cloud/CloudErrorLog.h"

#include "foundation/Clock.h"
#include "foundation/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

QString CloudErrorLog::fileNameFor(const QDate &day)
{
    return QStringLiteral("./Log/") + day.toString(QStringLiteral("yyyyMMdd"))
        + QStringLiteral(".log");
}

void CloudErrorLog::write(const QString &message)
{
    if (!message.contains(QLatin1String("ERROR")))
        return;
    static QMutex lock;
    QMutexLocker locker(&lock);
    QDir().mkpath(QStringLiteral("./Log"));
    const QDateTime now = Clock::now();
    QFile file(fileNameFor(now.date()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    OwnerOnlyFiles::tighten(file.fileName());
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "[ERR]\t" << now.toString(QStringLiteral("#yyyy-MM-dd HH:mm:ss")) << "\t-" << message
        << '\n';
}
