#include "database/RestoreLeftovers.h"

#include "database/DatabaseBackup.h"
#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The engine's files of a database file; a copy's go with it.
const char *const kEngineSuffixes[] = {"-wal", "-shm", "-journal"};
const char kUnfinishedCopyMark[] = ".restore-";

bool isEmptyOrMissing(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists() || info.size() == 0;
}

} // namespace

QStringList RestoreLeftovers::tidy(const QString &livePath)
{
    QStringList removed;
    const QFileInfo live(livePath);
    if (!live.isFile())
        return removed;
    const QDir folder = live.absoluteDir();
    for (const QString &name : DatabaseBackup::restoreLeftovers(livePath)) {
        const QString path = folder.filePath(name);
        const bool unfinished =
            name.startsWith(live.fileName() + QLatin1String(kUnfinishedCopyMark));
        if (unfinished ? removeUnfinishedCopy(path) : removeSecondName(path, livePath))
            removed << name;
    }
    return removed;
}

bool RestoreLeftovers::removeUnfinishedCopy(const QString &path)
{
    // The restore's source is where it was: the copy holds nothing that is not there too.
    if (!QFile::remove(path)) {
        qCWarning(lcDatabase).noquote() << "database: an unfinished restore copy"
                                        << QFileInfo(path).fileName() << "could not be removed";
        return false;
    }
    for (const char *suffix : kEngineSuffixes)
        QFile::remove(path + QLatin1String(suffix));
    qCInfo(lcDatabase).noquote()
        << QStringLiteral("database: removed %1: the copy of a restore that did not finish")
               .arg(QFileInfo(path).fileName());
    return true;
}

bool RestoreLeftovers::removeSecondName(const QString &path, const QString &livePath)
{
    if (!DatabaseBackup::isSameFile(path, livePath))
        return false;
    // A log set aside with it that holds anything is not for this start to judge.
    for (const char *suffix : kEngineSuffixes) {
        if (!isEmptyOrMissing(path + QLatin1String(suffix))) {
            qCWarning(lcDatabase).noquote()
                << "database:" << QFileInfo(path).fileName()
                << "is a second name of the database, left with its" << suffix << "file";
            return false;
        }
    }
    if (!QFile::remove(path))
        return false;
    for (const char *suffix : kEngineSuffixes)
        QFile::remove(path + QLatin1String(suffix));
    qCInfo(lcDatabase).noquote()
        << QStringLiteral("database: removed %1: a second name of the database itself, made by "
                          "a restore that did not finish; it kept nothing of its own")
               .arg(QFileInfo(path).fileName());
    return true;
}
