#include "database/DatabaseBackup.h"

#include "database/DatabaseFileCheck.h"
#include "database/DurableFile.h"
#include "database/PacedWriteVfs.h"
#include "database/OpenRefusal.h"
#include "database/SchemaObjects.h"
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

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kBackupSuffix[] = ".mdb";
const char kRestoreCopyMark[] = ".restore-";
const char kKeptCopySuffix[] = ".bak";
const char kTemplatePlaceholder[] = "XXXXXX";

// The longest file name the folder takes, in bytes of the file system's encoding.
int longestName(const QString &folder)
{
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? int(longest) : 255;
}

// What a failed VACUUM INTO means for the operator; the engine's words are logged apart.
QString backupFailure(const QSqlError &error, const QString &target)
{
    const QString folder = QDir::toNativeSeparators(QFileInfo(target).absolutePath());
    switch (SqliteCodes::trouble(error)) {
    case SqliteCodes::Trouble::DiskFull:
        return DatabaseBackup::tr("磁盘空间不足, 备份没有写完。请腾出空间, 或选择另一个磁盘上"
                                  "的文件夹后再试。");
    case SqliteCodes::Trouble::Damaged:
        return DatabaseBackup::tr("数据库文件已损坏, 无法备份。请用最近的备份恢复数据。");
    case SqliteCodes::Trouble::Busy:
        return DatabaseBackup::tr("数据库正忙, 备份没有完成。请稍后再试。");
    case SqliteCodes::Trouble::Unreadable:
        if (SqliteCodes::isWriteError(error))
            return DatabaseBackup::tr("写入 %1 时磁盘出错, 备份没有写完; 数据库没有受影响。\n"
                                      "请再试一次, 或选择另一个磁盘上的文件夹。")
                .arg(folder);
        // Nothing says the file is damaged: the advice to restore would put an older file in
        // the place of one that may well be whole.
        if (SqliteCodes::isReadError(error))
            return DatabaseBackup::tr("读取数据库文件时磁盘出错, 备份没有写完。这不表示数据库已"
                                      "损坏, 已存的结果没有改变。\n请再试一次; 如果仍然出错, 请"
                                      "检查磁盘。");
        return DatabaseBackup::tr("复制数据库时磁盘出错, 备份没有写完。这不表示数据库已损坏, 已存"
                                  "的结果没有改变。\n请再试一次; 如果仍然出错, 请检查数据库和备份"
                                  "所在的磁盘。");
    case SqliteCodes::Trouble::Other:
        break;
    }
    return DatabaseBackup::tr("无法写入 %1。请选择另一个文件夹, 或检查写入权限和磁盘空间。")
        .arg(folder);
}

// What a look at the file through a connection of its own finds: the engine's first word on a
// fault, or that the disk refused a read (the connection that met one takes pages it could not
// get for faults, so only a fresh one can tell).
struct Look {
    QString damage;
    bool diskError = false;
};

Look freshLook(const QString &path)
{
    Look look;
    SideConnection side(path, SideConnection::Mode::ReadOnly);
    QString detail;
    if (!side.open(&detail)) {
        look.diskError = SqliteCodes::isDiskErrorText(detail);
        return look;
    }
    QSqlQuery q(side.database());
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next()) {
        const SqliteCodes::Trouble trouble = SqliteCodes::trouble(q.lastError());
        look.diskError = trouble == SqliteCodes::Trouble::Unreadable;
        if (trouble == SqliteCodes::Trouble::Damaged)
            look.damage = q.lastError().text();
        return look;
    }
    const QString verdict = q.value(0).toString();
    if (SqliteCodes::isDiskErrorText(verdict))
        look.diskError = true;
    else if (verdict != QLatin1String("ok"))
        look.damage = verdict.simplified();
    return look;
}

// The engine's extended codes of a read and of a write the disk refused.
const int kIoErrRead = 266;
const int kIoErrWrite = 778;

// An error that says the disk refused a read or a write (`code`), in place of `error`.
QSqlError ioError(const QSqlError &error, int code)
{
    return QSqlError(error.driverText(), QStringLiteral("disk I/O error"),
                     QSqlError::StatementError, QString::number(code));
}

QSqlError readError(const QSqlError &error)
{
    return ioError(error, kIoErrRead);
}

// The names a backup writes into before its file is whole, and the engine's files beside them.
QRegularExpression unfinishedBackupName()
{
    return QRegularExpression(QStringLiteral("^Backup\\.part-%1(-journal|-wal|-shm)?$")
                                  .arg(DatabaseBackup::placeholderPattern()));
}

// Removes a part file's engine files; the part itself goes with its QTemporaryFile.
void removeBeside(const QString &part)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(part + QLatin1String(suffix));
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
    return livePath + QLatin1String(kRestoreCopyMark) + QLatin1String(kTemplatePlaceholder);
}

QString DatabaseBackup::placeholderPattern()
{
    // What QTemporaryFile puts in place of the template's six X: letters of either case.
    return QStringLiteral("[A-Za-z]{%1}").arg(int(sizeof kTemplatePlaceholder) - 1);
}

QString DatabaseBackup::keptNamePattern()
{
    return QStringLiteral("\\.bak|\\.\\d{14}(-\\d+)?\\.bak");
}

QStringList DatabaseBackup::restoreLeftovers(const QString &livePath)
{
    const QFileInfo live(livePath);
    const QString name = QRegularExpression::escape(live.fileName());
    // The names keptCopyPath() gives, and the copies restoreCopyTemplate() makes, exactly: a
    // file the lab named "...restore-mine" is no restore's. The engine's own files beside them
    // are not copies of their own.
    const QRegularExpression leftover(
        QStringLiteral("^%1(%2|%3%4)$")
            .arg(name, keptNamePattern(),
                 QRegularExpression::escape(QLatin1String(kRestoreCopyMark)),
                 placeholderPattern()));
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

QStringList DatabaseBackup::removeUnfinishedBackups(const QString &folder)
{
    QStringList removed;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("Backup.part-*")}, QDir::Files | QDir::System, QDir::Name)
            .filter(unfinishedBackupName());
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        struct stat status {};
        // A name of that form that is a link or no file is somebody else's.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0
            || !S_ISREG(status.st_mode))
            continue;
        if (!QFile::remove(path)) {
            qCWarning(lcDatabase).noquote() << "database: the unfinished backup" << path
                                            << "could not be removed";
            continue;
        }
        qCInfo(lcDatabase).noquote() << "database: removed" << path
                                     << ": what a backup that did not finish had written";
        removed << name;
    }
    return removed;
}

bool DatabaseBackup::backUp(const QString &livePath, const QString &target, QString *reason)
{
    if (isSameFile(target, livePath)) {
        *reason = tr("不能备份到正在使用的数据库文件");
        return false;
    }
    const QString folder = QFileInfo(target).absolutePath();
    // What a backup killed or cut off left there is of no use to anyone.
    removeUnfinishedBackups(folder);
    SideConnection side(livePath, SideConnection::Mode::ReadOnly);
    QString detail;
    if (!side.open(&detail)) {
        qCWarning(lcDatabase).noquote() << "database: backup cannot read" << livePath << detail;
        *reason = SqliteCodes::isDiskErrorText(detail)
                      ? backupFailure(readError(QSqlError()), target)
                      : tr("无法读取数据库文件。");
        return false;
    }
    // SQLite writes into an empty file only; the name is held until the rename.
    // A short name of its own: the target's name may be as long as the folder allows.
    QTemporaryFile part(folder + QStringLiteral("/Backup.part-")
                        + QLatin1String(kTemplatePlaceholder));
    if (!part.open()) {
        qCWarning(lcDatabase).noquote() << "database: backup to" << target << part.errorString();
        *reason = backupFailure(QSqlError(), target);
        return false;
    }
    part.close();
    const QSqlError written = writeCopy(side.database(), part.fileName());
    // The engine's files of the part go with it, whatever became of the part.
    removeBeside(part.fileName());
    if (written.isValid()) {
        qCWarning(lcDatabase).noquote() << "database: backup to" << target << "failed:"
                                        << written.text() << "code" << written.nativeErrorCode();
        *reason = backupFailure(written, target);
        return false;
    }
    if (!DurableFile::rename(part.fileName(), target, &detail)) {
        qCWarning(lcDatabase).noquote() << "database: backup to" << target << detail;
        *reason = backupFailure(QSqlError(), target);
        return false;
    }
    part.setAutoRemove(false);
    if (!DurableFile::syncFolder(folder, &detail)) {
        // The file is there and whole; only the folder's entry may not have reached the disk.
        qCWarning(lcDatabase).noquote()
            << "database: backed up to" << target << "but the folder was not synced:" << detail;
        *reason = tr("备份文件已写完, 但系统没有确认它已存到磁盘上; 电脑若在此时断电, 这个"
                     "文件可能丢失。\n请检查磁盘, 或再备份一次到另一个磁盘。");
    }
    return true;
}

QSqlError DatabaseBackup::writeCopy(const QSqlDatabase &from, const QString &into)
{
    QSqlError error = vacuumInto(from, into);
    // A disk that refused one read or write may well take the next: the copy is written
    // afresh once before anything is said.
    if (error.isValid() && startAfresh(into)) {
        qCWarning(lcDatabase).noquote() << "database: copying" << from.databaseName()
                                        << "failed:" << error.text() << "; once more";
        error = vacuumInto(from, into);
    }
    if (error.isValid())
        return whoFailed(from.databaseName(), into, error);
    QString detail;
    if (!DurableFile::sync(into, &detail))
        return SqliteCodes::syncError(detail);
    return QSqlError();
}

QSqlError DatabaseBackup::vacuumInto(const QSqlDatabase &from, const QString &into)
{
    QSqlQuery q(from);
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    // Written out as it grows: the copy never holds the disk long for a result's commit.
    q.addBindValue(PacedWriteVfs::uri(into));
    return q.exec() ? QSqlError() : q.lastError();
}

bool DatabaseBackup::startAfresh(const QString &into)
{
    removeBeside(into);
    // The engine writes into an empty file only.
    return QFile::resize(into, 0);
}

QSqlError DatabaseBackup::whoFailed(const QString &source, const QString &into,
                                    const QSqlError &error)
{
    // Stray data in a page can make the engine answer "disk full" (or another fault of the
    // writing) while the disk has room: a source that does not read whole is what failed.
    const Look look = freshLook(source);
    if (!look.damage.isEmpty()) {
        qCWarning(lcDatabase).noquote() << "database: copying" << source << "failed:"
                                        << error.text()
                                        << "; the file does not read whole:" << look.damage;
        return QSqlError(error.driverText(), look.damage, QSqlError::StatementError,
                         QString::number(SqliteCodes::Corrupt));
    }
    // The engine's words do not tell which file a refused read or write was of (it may
    // name the copy for a read of the source): a source that reads whole on a fresh
    // connection leaves the copy's side.
    const SqliteCodes::Trouble trouble = SqliteCodes::trouble(error);
    const bool disk = trouble == SqliteCodes::Trouble::Damaged
                      || trouble == SqliteCodes::Trouble::Unreadable
                      || SqliteCodes::primary(error) == SqliteCodes::CantOpen;
    if (!disk)
        return error;
    if (look.diskError) {
        qCWarning(lcDatabase).noquote() << "database: copying" << source << "failed:"
                                        << error.text() << "; a fresh look could not read it";
        return ioError(error, kIoErrRead);
    }
    // The source reads whole: whether the disk of the copy takes writing tells the rest.
    const int probe = startAfresh(into) ? DurableFile::writeProbe(into) : EIO;
    qCWarning(lcDatabase).noquote()
        << "database: copying" << source << "failed:" << error.text()
        << "; a fresh look read it whole; writing beside the copy"
        << (probe == 0 ? QStringLiteral("works") : QString::fromLocal8Bit(std::strerror(probe)));
    if (probe == ENOSPC)
        return QSqlError(error.driverText(), QStringLiteral("database or disk is full"),
                         QSqlError::StatementError, QString::number(SqliteCodes::Full));
    return ioError(error, probe != 0 ? kIoErrWrite : SqliteCodes::IoError);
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
        break;
    }
    if (SqliteCodes::trouble(error) == SqliteCodes::Trouble::Unreadable)
        return sourceReadError();
    return tr("所选文件已损坏");
}

QString DatabaseBackup::unreadable(const QString &name, const QSqlError &error, Whose whose)
{
    const int code = SqliteCodes::primary(error);
    const bool openFailed = code == SqliteCodes::ReadOnly || code == SqliteCodes::CantOpen;
    if (whose == Whose::Source && openFailed && !OpenRefusal::folderTakesWriting(name))
        return readFailure(error);
    // After a read the disk refused, the engine calls the file damaged: a fresh connection
    // tells.
    const Look look = freshLook(name);
    if (!look.damage.isEmpty()) {
        qCWarning(lcDatabase).noquote() << "database:" << name << "looked at again:"
                                        << look.damage;
        return tr("所选文件已损坏");
    }
    if (whose == Whose::Copy)
        return copyFailure(readError(error));
    const SqliteCodes::Trouble trouble = SqliteCodes::trouble(error);
    if (look.diskError || openFailed || trouble == SqliteCodes::Trouble::Damaged
        || trouble == SqliteCodes::Trouble::Unreadable)
        return sourceReadError();
    return readFailure(error);
}

QString DatabaseBackup::sourceReadError()
{
    return tr("读取所选文件时磁盘出错。这不表示文件已损坏。\n请再试一次; 如果仍然出错, 请检查"
              "它所在的磁盘 (或 U 盘), 或把它复制到另一个磁盘后再从那里恢复。");
}

QString DatabaseBackup::copyFailure(const QSqlError &error)
{
    switch (SqliteCodes::trouble(error)) {
    case SqliteCodes::Trouble::DiskFull:
        return tr("数据库所在的磁盘空间不足, 放不下所选文件的副本。请腾出空间后再试。");
    case SqliteCodes::Trouble::Busy:
        return tr("数据库正忙, 恢复没有完成。请稍后再试。");
    case SqliteCodes::Trouble::Unreadable:
        if (!SqliteCodes::isWriteError(error) && !SqliteCodes::isReadError(error))
            return tr("复制所选文件时磁盘出错。这不表示所选文件已损坏。\n请再试一次; 如果仍然出"
                      "错, 请检查所选文件所在的磁盘和本软件的数据文件夹所在的磁盘。");
        [[fallthrough]];
    case SqliteCodes::Trouble::Damaged:
        // The source read whole: what failed is the copy the program writes beside the
        // database.
        return tr("在数据库所在的文件夹中写入或读取所选文件的副本时磁盘出错。所选文件本身读取"
                  "正常。\n请再试一次; 如果仍然出错, 请检查数据库所在的磁盘。");
    case SqliteCodes::Trouble::Other:
        break;
    }
    return tr("无法把所选文件复制到数据库所在的文件夹。请检查这个文件夹的写入权限和磁盘空间。");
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
    case DatabaseFileCheck::Finding::DiskError:
        return refusal(source, file.detail, sourceReadError());
    default:
        return refusal(source, file.detail, file.text);
    }
    SideConnection check(source, SideConnection::Mode::ReadOnly);
    QString detail;
    if (!check.open(&detail))
        return refusal(source, detail, unreadable(source, check.database().lastError(),
                                                  Whose::Source));
    return schemaProblem(check.database(), source);
}

QString DatabaseBackup::contentProblem(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    const bool checked = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next();
    if (!checked || q.value(0).toString() != QLatin1String("ok")) {
        const QString first = checked ? q.value(0).toString() : q.lastError().text();
        q.finish();
        // The copy was written from a source that read whole: before anything is blamed on
        // the source, a fresh connection looks again, and what it cannot read is the data
        // folder's disk.
        const Look look = freshLook(name);
        if (!look.damage.isEmpty())
            return refusal(name, first + QStringLiteral("; again: ") + look.damage,
                           tr("所选文件已损坏"));
        if (look.diskError || !checked)
            return refusal(name, first, copyFailure(readError(QSqlError())));
        qCWarning(lcDatabase).noquote()
            << "database: the copy" << name << "first looked faulty:" << first
            << "; a fresh look read it whole";
    }
    return schemaProblem(db, name, Whose::Copy);
}

QString DatabaseBackup::schemaProblem(const QSqlDatabase &db, const QString &name, Whose whose)
{
    QStringList missing = requiredTables();
    QSqlQuery q(db);
    // The first statement on the file: where it cannot be read at all, it says so.
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QSqlError error = q.lastError();
        q.finish();
        return refusal(name, error.text(), unreadable(name, error, whose));
    }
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
    // Before the schema steps run on it: a trigger of another's would act on their rows.
    const SchemaObjects::Finding foreign = SchemaObjects::look(db, SchemaObjects::Stage::AsFound);
    if (foreign.isForeign())
        return refusal(name, QStringLiteral("holds ") + foreign.detail,
                       SchemaObjects::text(foreign));
    return QString();
}

QString DatabaseBackup::refusal(const QString &name, const QString &why, const QString &text)
{
    qCWarning(lcDatabase).noquote() << "database: restore source" << name << why;
    return text;
}
