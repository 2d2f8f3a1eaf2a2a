#include "database/DatabaseBackup.h"

#include "database/DatabaseFileCheck.h"
#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kBesideSuffixes[] = {"-wal", "-journal"};

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// An atomic replacement: `to` is either the old file or the new one, never half of either.
bool renameOver(const QString &from, const QString &to, QString *error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    *error = systemError();
    return false;
}

bool syncFile(QFile &file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

// Copies `source` into a new file beside `besideOf`; the caller renames it into place.
bool copyBeside(const QString &source, const QString &besideOf, QTemporaryFile &copy,
                QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    copy.setFileTemplate(besideOf + QStringLiteral(".restore-XXXXXX"));
    if (!copy.open()) {
        *error = copy.errorString();
        return false;
    }
    const qint64 kBlock = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kBlock);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            return false;
        }
        if (copy.write(block) != block.size()) {
            *error = copy.errorString();
            return false;
        }
    }
    if (!syncFile(copy) || copy.size() != in.size()) {
        *error = copy.errorString();
        return false;
    }
    copy.close();
    return true;
}

void removeKeptCopy(const QString &kept)
{
    QFile::remove(kept);
    for (const char *suffix : kBesideSuffixes)
        QFile::remove(kept + QLatin1String(suffix));
    QFile::remove(kept + QStringLiteral("-shm"));
}

// The log and journal belong to the old file: they go with it, so that neither is ever
// replayed into the restored one. The shared-memory index is rebuilt by SQLite.
bool moveBesideFiles(const QString &from, const QString &to, QString *error)
{
    for (const char *suffix : kBesideSuffixes) {
        const QString path = from + QLatin1String(suffix);
        if (QFileInfo::exists(path) && !renameOver(path, to + QLatin1String(suffix), error))
            return false;
    }
    const QString shm = from + QStringLiteral("-shm");
    if (QFileInfo::exists(shm) && !QFile::remove(shm)) {
        *error = QStringLiteral("%1: %2").arg(shm, systemError());
        return false;
    }
    return true;
}

} // namespace

QString DatabaseBackup::proposedFileName(const QDateTime &localTime)
{
    return QStringLiteral("Backup") + localTime.toString(QStringLiteral("yyyyMMddHHmm"))
           + QStringLiteral(".mdb");
}

QStringList DatabaseBackup::requiredTables()
{
    return {QStringLiteral("Table_PatientInfo"), QStringLiteral("Table_PatientTest")};
}

QString DatabaseBackup::keptCopyPath(const QString &livePath)
{
    return livePath + QStringLiteral(".bak");
}

bool DatabaseBackup::isSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0) {
        // Also a hard link or a bind mount of the same file.
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
           == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

bool DatabaseBackup::backUp(const QSqlDatabase &db, const QString &livePath,
                            const QString &target, QString *error)
{
    if (isSameFile(target, livePath)) {
        *error = tr("不能备份到正在使用的数据库文件");
        return false;
    }
    if (!db.isOpen()) {
        *error = tr("数据库未打开");
        return false;
    }
    // SQLite writes into an empty file only; the name is held until the rename.
    QTemporaryFile part(QFileInfo(target).absoluteFilePath() + QStringLiteral(".part-XXXXXX"));
    if (!part.open()) {
        *error = part.errorString();
        return false;
    }
    part.close();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(part.fileName());
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    QFile written(part.fileName());
    if (!written.open(QIODevice::ReadWrite) || !syncFile(written)) {
        *error = written.errorString();
        return false;
    }
    written.close();
    if (!renameOver(part.fileName(), target, error))
        return false;
    part.setAutoRemove(false);
    return true;
}

QString DatabaseBackup::restoreProblem(const QString &source, const QString &livePath)
{
    const QFileInfo info(source);
    if (source.isEmpty() || !info.exists())
        return tr("文件不存在");
    if (isSameFile(source, livePath))
        return tr("这是正在使用的数据库文件");
    const QString fileProblem = DatabaseFileCheck::problem(source);
    if (!fileProblem.isEmpty())
        return fileProblem;

    QString problem;
    const QString name = QStringLiteral("restore-check-") + QUuid::createUuid().toString();
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        check.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        check.setDatabaseName(info.absoluteFilePath());
        if (!check.open()) {
            problem = check.lastError().text();
        } else {
            QSqlQuery q(check);
            if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next()) {
                problem = q.lastError().text();
            } else if (q.value(0).toString() != QLatin1String("ok")) {
                problem = tr("文件已损坏: %1").arg(q.value(0).toString());
            } else {
                QStringList missing = requiredTables();
                q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
                while (q.next())
                    missing.removeAll(q.value(0).toString());
                if (!missing.isEmpty())
                    problem = tr("缺少数据表: %1").arg(missing.join(QStringLiteral(", ")));
            }
            q.finish();
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

bool DatabaseBackup::install(const QString &source, const QString &livePath, QString *error)
{
    const QString live = QFileInfo(livePath).absoluteFilePath();
    QTemporaryFile copy;
    if (!copyBeside(source, live, copy, error))
        return false;
    const QString kept = keptCopyPath(live);
    removeKeptCopy(kept);
    const bool hadFile = QFileInfo::exists(live);
    if (hadFile && !renameOver(live, kept, error))
        return false;
    QString why;
    if (!moveBesideFiles(live, kept, &why) || !renameOver(copy.fileName(), live, &why)) {
        // Everything back as it was: the old file stays the database.
        QString ignored;
        moveBesideFiles(kept, live, &ignored);
        if (hadFile)
            renameOver(kept, live, &ignored);
        *error = why;
        return false;
    }
    copy.setAutoRemove(false);
    qCInfo(lcDatabase).noquote() << "database: restored from" << QFileInfo(source).fileName()
                      << "; the former file is kept as" << QFileInfo(kept).fileName();
    return true;
}
