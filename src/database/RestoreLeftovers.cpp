#include "database/RestoreLeftovers.h"

#include "database/DatabaseBackup.h"
#include "database/DatabaseFileCheck.h"
#include "database/OwnFileNote.h"
#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// The engine's files of a database file; a copy's go with it.
const char *const kEngineSuffixes[] = {"-wal", "-shm", "-journal"};
const char kUnfinishedCopyMark[] = ".restore-";

// The file itself, not what a link names; false when there is none.
bool statOf(const QString &path, struct stat *status)
{
    return ::lstat(QFile::encodeName(path).constData(), status) == 0;
}

bool isEmptyOrMissing(const QString &path)
{
    struct stat status {};
    if (!statOf(path, &status))
        return true;
    return S_ISREG(status.st_mode) && status.st_size == 0;
}

bool isEmptyFile(const QString &path)
{
    struct stat status {};
    return statOf(path, &status) && S_ISREG(status.st_mode) && status.st_size == 0;
}

void removeEngineFiles(const QString &path)
{
    for (const char *suffix : kEngineSuffixes) {
        const QString beside = path + QLatin1String(suffix);
        struct stat status {};
        if (statOf(beside, &status) && S_ISREG(status.st_mode) && !QFile::remove(beside))
            qCWarning(lcDatabase).noquote() << "database:" << QFileInfo(beside).fileName()
                                            << "could not be removed";
    }
}

} // namespace

QStringList RestoreLeftovers::tidy(const QString &livePath)
{
    QStringList removed;
    const QFileInfo live(livePath);
    if (!live.isFile())
        return removed;
    const QDir folder = live.absoluteDir();
    const QString prefix = live.fileName() + QLatin1String(kUnfinishedCopyMark);
    // A copy noted before its first byte goes whatever it holds: a cut left it part-written.
    removed << OwnFileNote::tidy(folder.path(),
                                 QRegularExpression(QStringLiteral("^%1%2$").arg(
                                     QRegularExpression::escape(prefix),
                                     DatabaseBackup::placeholderPattern())));
    const QStringList listed = DatabaseBackup::restoreLeftovers(livePath);
    for (const QString &name : listed) {
        const QString path = folder.filePath(name);
        if (name.startsWith(prefix) ? removeUnfinishedCopy(path) : removeSecondName(path, livePath))
            removed << name;
    }
    // Under a name a restore's copy could have, but not the copy: told, and left as it is.
    const QRegularExpression engineFile(
        QStringLiteral("^%1%2(-wal|-shm|-journal|\\.own)$")
            .arg(QRegularExpression::escape(prefix), DatabaseBackup::placeholderPattern()));
    const QStringList named = folder.entryList(
        {prefix + QLatin1Char('*')},
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : named) {
        if (!listed.contains(name) && !engineFile.match(name).hasMatch())
            leave(folder.filePath(name), "is not the copy of a restore of this program");
    }
    removed << removeEmptyLogs(livePath);
    return removed;
}

void RestoreLeftovers::leave(const QString &path, const char *why)
{
    qCInfo(lcDatabase).noquote() << "database: left" << QFileInfo(path).fileName()
                                 << "as it is: it" << why;
}

bool RestoreLeftovers::removeUnfinishedCopy(const QString &path)
{
    // Empty, as the restore made it, or the copy it marked as its own: anything else under the
    // name is somebody's file, a database of this program the lab keeps there too.
    if (!isEmptyFile(path) && !DatabaseFileCheck::isUnfinishedRestoreCopy(path)) {
        leave(path, "is not a database that a restore of this program wrote");
        return false;
    }
    // The restore's source is where it was: the copy holds nothing that is not there too.
    if (!QFile::remove(path)) {
        qCWarning(lcDatabase).noquote() << "database: an unfinished restore copy"
                                        << QFileInfo(path).fileName() << "could not be removed";
        return false;
    }
    removeEngineFiles(path);
    qCInfo(lcDatabase).noquote()
        << QStringLiteral("database: removed %1: the copy of a restore that did not finish")
               .arg(QFileInfo(path).fileName());
    return true;
}

bool RestoreLeftovers::removeSecondName(const QString &path, const QString &livePath)
{
    // A hard link of the database, never a symbolic one (the lab's, whatever it names).
    struct stat status {};
    if (!statOf(path, &status) || !S_ISREG(status.st_mode)
        || !DatabaseBackup::isSameFile(path, livePath))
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
    removeEngineFiles(path);
    qCInfo(lcDatabase).noquote()
        << QStringLiteral("database: removed %1: a second name of the database itself, made by "
                          "a restore that did not finish; it kept nothing of its own")
               .arg(QFileInfo(path).fileName());
    return true;
}

QStringList RestoreLeftovers::removeEmptyLogs(const QString &livePath)
{
    // A log that holds nothing is no part of any file: one left by an unlink that failed would
    // only make the next restore think its kept name taken.
    const QFileInfo live(livePath);
    const QString name = QRegularExpression::escape(live.fileName());
    const QRegularExpression log(
        QStringLiteral("^%1(%2|%3%4)-(wal|journal)$")
            .arg(name, DatabaseBackup::keptNamePattern(),
                 QRegularExpression::escape(QLatin1String(kUnfinishedCopyMark)),
                 DatabaseBackup::placeholderPattern()));
    QStringList removed;
    const QDir folder = live.absoluteDir();
    const QStringList logs =
        folder.entryList({live.fileName() + QLatin1Char('*')}, QDir::Files | QDir::System,
                         QDir::Name)
            .filter(log);
    for (const QString &logName : logs) {
        const QString path = folder.filePath(logName);
        if (!isEmptyFile(path))
            continue;
        if (!QFile::remove(path)) {
            qCWarning(lcDatabase).noquote() << "database: an empty log" << logName
                                            << "could not be removed";
            continue;
        }
        qCInfo(lcDatabase).noquote()
            << QStringLiteral("database: removed %1: an empty log, it held nothing")
                   .arg(logName);
        removed << logName;
    }
    return removed;
}
