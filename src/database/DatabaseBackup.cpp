#include "database/DatabaseBackup.h"

#include "database/DatabaseFileCheck.h"
#include "database/DurableFile.h"
#include "database/PacedWriteVfs.h"
#include "database/SchemaSteps.h"
#include "database/SideConnection.h"
#include "database/SqliteCodes.h"
#include "database/TableNames.h"
#include "foundation/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kBackupSuffix[] = ".mdb";
const char kRestoreCopyMark[] = ".restore-";
const char kKeptCopySuffix[] = ".bak";

// The longest file name the folder takes, in bytes of the file system's encoding.
int longestName(const QString &folder)
{
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? int(longest) : 255;
}

// What a failed VACUUM INTO means for the operator; the engine's words are logged apart.
QString backupFailure(const QSqlError &error, const QString &target)
{
    switch (SqliteCodes::trouble(error)) {
    case SqliteCodes::Trouble::DiskFull:
        return DatabaseBackup::tr("磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上"
                                  "的文件夹后再试。");
    case SqliteCodes::Trouble::Damaged:
        return DatabaseBackup::tr("数据库文件已损坏, 无法备份。请用最近的备份恢复数据。");
    case SqliteCodes::Trouble::Busy:
        return DatabaseBackup::tr("数据库正忙, 备份没有完成。请稍后再试。");
    case SqliteCodes::Trouble::Other:
        break;
    }
    return DatabaseBackup::tr("无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。")
        .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
}

// The engine's first word on a fault of the file, empty when it reads whole (or when the check
// itself cannot run for another reason than damage).
QString damageOf(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next()) {
        const bool damaged = SqliteCodes::trouble(q.lastError()) == SqliteCodes::Trouble::Damaged;
        return damaged ? q.lastError().text() : QString();
    }
    const QString verdict = q.value(0).toString();
    return verdict == QLatin1String("ok") ? QString() : verdict.simplified();
}

} // namespace

QString DatabaseBackup::proposedFileName(const QDateTime &localTime)
{
    return QStringLiteral("Backup") + localTime.toString(QStringLiteral("yyyyMMddHHmm"))
           + QLatin1String(kBackupSuffix);
}

QString DatabaseBackup::backupFileName(const QString &chosen)
{
    if (chosen.isEmpty() || chosen.endsWith(QLatin1String(kBackupSuffix), Qt::CaseInsensitive))
        return chosen;
    return chosen + QLatin1String(kBackupSuffix);
}

QString DatabaseBackup::backupNameProblem(const QString &typed, const QString &chosen)
{
    if (typed.contains(QLatin1Char('"')))
        return tr("文件名不能含有双引号 (\")。请换一个文件名。");
    const QFileInfo target(backupFileName(chosen));
    const int bytes = QFile::encodeName(target.fileName()).size();
    const int longest = longestName(target.absolutePath());
    if (bytes > longest) {
        return tr("文件名太长 (%1 字节, 最多 %2 字节, 一个汉字占 3 字节)。请换一个短一些的"
                  "文件名。")
            .arg(bytes)
            .arg(longest);
    }
    return QString();
}

QStringList DatabaseBackup::requiredTables()
{
    return {PatientInfoTable::table, PatientTestTable::table};
}

QString DatabaseBackup::keptCopyPath(const QString &livePath, const QDateTime &localTime)
{
    // A name is taken while the file or the log that went aside with it is there.
    const auto taken = [](const QString &path) {
        return QFileInfo::exists(path) || QFileInfo::exists(path + QStringLiteral("-wal"))
            || QFileInfo::exists(path + QStringLiteral("-journal"));
    };
    const QString first = livePath + QLatin1String(kKeptCopySuffix);
    if (!taken(first))
        return first;
    const QString dated = livePath + QLatin1Char('.')
        + localTime.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString path = dated + QLatin1String(kKeptCopySuffix);
    for (int n = 2; taken(path); ++n)
        path = dated + QLatin1Char('-') + QString::number(n) + QLatin1String(kKeptCopySuffix);
    return path;
}

QString DatabaseBackup::restoreCopyTemplate(const QString &livePath)
{
    return livePath + QLatin1String(kRestoreCopyMark) + QStringLiteral("XXXXXX");
}

QStringList DatabaseBackup::restoreLeftovers(const QString &livePath)
{
    const QFileInfo live(livePath);
    const QString name = QRegularExpression::escape(live.fileName());
    // The names keptCopyPath() gives, and the copies restoreCopyTemplate() makes; the engine's
    // own files beside them are not copies of their own.
    const QRegularExpression leftover(
        QStringLiteral("^%1(\\.bak|\\.\\d{14}(-\\d+)?\\.bak|%2[^-]+)$")
            .arg(name, QRegularExpression::escape(QLatin1String(kRestoreCopyMark))));
    return live.absoluteDir()
        .entryList({live.fileName() + QLatin1Char('*')}, QDir::Files, QDir::Name)
        .filter(leftover);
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

bool DatabaseBackup::backUp(const QString &livePath, const QString &target, QString *reason)
{
    if (isSameFile(target, livePath)) {
        *reason = tr("不能备份到正在使用的数据库文件");
        return false;
    }
    SideConnection side(livePath, SideConnection::Mode::ReadOnly);
    QString detail;
    if (!side.open(&detail)) {
        qCWarning(lcDatabase).noquote() << "database: backup cannot read" << livePath << detail;
        *reason = tr("无法读取数据库文件。");
        return false;
    }
    // SQLite writes into an empty file only; the name is held until the rename.
    // A short name of its own: the target's name may be as long as the folder allows.
    QTemporaryFile part(QFileInfo(target).absolutePath() + QStringLiteral("/Backup.part-XXXXXX"));
    if (!part.open()) {
        qCWarning(lcDatabase).noquote() << "database: backup to" << target << part.errorString();
        *reason = backupFailure(QSqlError(), target);
        return false;
    }
    part.close();
    const QSqlError written = writeCopy(side.database(), part.fileName());
    if (written.isValid()) {
        qCWarning(lcDatabase).noquote()
            << "database: backup to" << target << "failed:" << written.text();
        *reason = backupFailure(written, target);
        return false;
    }
    if (!DurableFile::renameOver(part.fileName(), target, &detail)) {
        qCWarning(lcDatabase).noquote() << "database: backup to" << target << detail;
        *reason = backupFailure(QSqlError(), target);
        return false;
    }
    part.setAutoRemove(false);
    return true;
}

QSqlError DatabaseBackup::writeCopy(const QSqlDatabase &from, const QString &into)
{
    QSqlQuery q(from);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    // Written out as it grows: the copy never holds the disk long for a result's commit.
    q.addBindValue(PacedWriteVfs::uri(into));
    if (!q.exec()) {
        const QSqlError error = q.lastError();
        if (SqliteCodes::trouble(error) == SqliteCodes::Trouble::Damaged)
            return error;
        // Stray data in a page can make the engine answer "disk full" (or another fault of
        // the writing) while the disk has room: a source that does not read whole is what
        // failed.
        const QString damage = damageOf(from);
        if (damage.isEmpty())
            return error;
        qCWarning(lcDatabase).noquote() << "database: copying" << from.databaseName()
                                        << "failed:" << error.text()
                                        << "; the file does not read whole:" << damage;
        return QSqlError(error.driverText(), damage, QSqlError::StatementError,
                         QString::number(SqliteCodes::Corrupt));
    }
    QString detail;
    if (!DurableFile::sync(into, &detail))
        return QSqlError(detail, QString(), QSqlError::UnknownError);
    return QSqlError();
}

QString DatabaseBackup::readFailure(const QSqlError &error)
{
    switch (SqliteCodes::primary(error)) {
    case SqliteCodes::ReadOnly:
    case SqliteCodes::CantOpen:
        // A file in write-ahead-log mode is read with an index the engine keeps beside it.
        return tr("所选文件不能在它所在的文件夹中读取: 读取它要在旁边建立临时文件, 而这个文件夹"
                  "不能写入。\n请把它 (和同名的 -wal 文件, 如有) 复制到可以写入的文件夹, 再从那里"
                  "恢复。");
    default:
        return tr("所选文件已损坏");
    }
}

QString DatabaseBackup::restoreProblem(const QString &source, const QString &livePath)
{
    const QFileInfo info(source);
    if (source.isEmpty() || !info.exists())
        return tr("文件不存在");
    if (isSameFile(source, livePath))
        return tr("这是正在使用的数据库文件");
    const DatabaseFileCheck::Result file = DatabaseFileCheck::inspect(source);
    switch (file.finding) {
    case DatabaseFileCheck::Finding::Sound:
        break;
    case DatabaseFileCheck::Finding::NotADatabase:
        return refusal(source, file.detail, tr("所选文件不是本软件的数据库备份"));
    case DatabaseFileCheck::Finding::Truncated:
    case DatabaseFileCheck::Finding::BadHeader:
        return refusal(source, file.detail, tr("所选文件已损坏"));
    default:
        return refusal(source, file.detail, file.text);
    }
    SideConnection check(source, SideConnection::Mode::ReadOnly);
    QString detail;
    if (!check.open(&detail))
        return refusal(source, detail, tr("所选文件已损坏"));
    return schemaProblem(check.database(), source);
}

QString DatabaseBackup::contentProblem(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
        return refusal(name, q.lastError().text(), readFailure(q.lastError()));
    if (q.value(0).toString() != QLatin1String("ok"))
        return refusal(name, q.value(0).toString(), tr("所选文件已损坏"));
    return schemaProblem(db, name);
}

QString DatabaseBackup::schemaProblem(const QSqlDatabase &db, const QString &name)
{
    QStringList missing = requiredTables();
    QSqlQuery q(db);
    // The first statement on the file: where it cannot be read at all, it says so.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return refusal(name, q.lastError().text(), readFailure(q.lastError()));
    while (q.next())
        missing.removeAll(q.value(0).toString());
    if (!missing.isEmpty()) {
        return refusal(name,
                       QStringLiteral("lacks the tables ") + missing.join(QStringLiteral(", ")),
                       tr("所选文件不是本软件的数据库备份"));
    }
    // Steps this program does not know have changed tables it would write as they were.
    const int version = SchemaSteps(db).storedVersion();
    if (version > SchemaSteps::kCurrentVersion) {
        return refusal(name,
                       QStringLiteral("schema version %1, newer than this program's %2")
                           .arg(version)
                           .arg(SchemaSteps::kCurrentVersion),
                       tr("所选文件是更新版本的本软件做的 (数据库版本 %1, 本软件的是 %2)。\n"
                          "本软件无法使用它, 请用更新版本的本软件恢复它。")
                           .arg(version)
                           .arg(SchemaSteps::kCurrentVersion));
    }
    return QString();
}

QString DatabaseBackup::refusal(const QString &name, const QString &why, const QString &text)
{
    qCWarning(lcDatabase).noquote() << "database: restore source" << name << why;
    return text;
}
