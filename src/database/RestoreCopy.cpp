#include "database/RestoreCopy.h"

#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "database/DatabaseFileCheck.h"
#include "database/DurableFile.h"
#include "database/OwnFileNote.h"
#include "database/SchemaObjects.h"
#include "database/SchemaSteps.h"
#include "database/SideConnection.h"
#include "database/SqliteCodes.h"
#include "foundation/Clock.h"
#include "foundation/LogCategories.h"

#include <QFileInfo>
#include <QUrl>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// The engine's files beside a database: the log and the journal belong to their file and go
// with it; the shared-memory index is rebuilt by the engine.
const char *const kBesideSuffixes[] = {"-wal", "-journal"};
const char kSharedMemorySuffix[] = "-shm";

// Whether a schema step failed on what the file holds (a table that is missing or otherwise
// made, a statement the tables refuse), as against the disk under the copy: only the first is
// the source's. The driver's own errors of a transaction carry no code of the engine's.
bool isContentFault(const QSqlError &cause)
{
    if (!cause.isValid())
        return true;
    const int code = SqliteCodes::primary(cause);
    const int kLogicError = 1;
    return (code == kLogicError || code == SqliteCodes::Constraint)
           && !cause.databaseText().contains(QLatin1String("transaction"));
}
} // namespace

RestoreCopy::StepHook RestoreCopy::s_hook;

RestoreCopy::RestoreCopy(const QString &livePath)
    : m_live(QFileInfo(livePath).absoluteFilePath())
{
}

RestoreCopy::~RestoreCopy()
{
    if (m_copy.autoRemove())
        removeCopy();
}

void RestoreCopy::setStepHook(StepHook hook)
{
    s_hook = std::move(hook);
}

void RestoreCopy::step(const QString &name) const
{
    if (s_hook)
        s_hook(name);
}

QString RestoreCopy::prepare(const QString &source)
{
    m_ready = false;
    m_warnings.clear();
    m_samples = 0;
    m_newest = 0;
    m_preparedAt = Clock::now();
    m_kept = DatabaseBackup::keptCopyPath(m_live, m_preparedAt);
    QString problem = DatabaseBackup::restoreProblem(source, m_live);
    if (problem.isEmpty())
        problem = copyFrom(source);
    // What is installed is the copy: it is what gets checked and brought up to date, whatever
    // the source held beside it or became since.
    if (problem.isEmpty())
        problem = checkAndBringUpToDate(source);
    if (!problem.isEmpty()) {
        removeCopy();
        return problem;
    }
    for (const QString &warning : qAsConst(m_warnings))
        qCWarning(lcDatabase).noquote() << "database: restore source" << source << warning;
    m_ready = true;
    return QString();
}

QString RestoreCopy::copyFrom(const QString &source)
{
    m_copy.setFileTemplate(DatabaseBackup::restoreCopyTemplate(m_live));
    if (!m_copy.open()) {
        qCWarning(lcDatabase).noquote() << "database: restore source" << source
                                        << "not copied beside the database:"
                                        << m_copy.errorString();
        return DatabaseBackup::copyFailure(QSqlError());
    }
    // The engine writes into an empty file only; the name stays held until the install.
    m_copy.close();
    // Before the copy's first byte: a start after a kill or a power cut at any later moment
    // knows the copy for the restore's own and removes it.
    QString noted;
    if (!OwnFileNote::write(m_copy.fileName(), &noted)) {
        qCWarning(lcDatabase).noquote() << "database: restore source" << source
                                        << "not copied: the copy could not be noted:" << noted;
        return DatabaseBackup::copyFailure(SqliteCodes::syncError(noted));
    }
    step(QStringLiteral("copy noted"));
    // Through the engine: a file copied by hand out of a running program's folder has rows in
    // its write-ahead log that a copy of the file alone would leave behind.
    SideConnection side(source, SideConnection::Mode::ReadOnly);
    QString detail;
    if (!side.open(&detail)) {
        qCWarning(lcDatabase).noquote() << "database: restore source" << source
                                        << "does not open again:" << detail;
        // It opened a moment ago: what fails now is the source's, not the data folder's.
        return DatabaseBackup::unreadable(source, side.database().lastError(),
                                          DatabaseBackup::Whose::Source);
    }
    const QSqlError error = DatabaseBackup::writeCopy(side.database(), m_copy.fileName());
    if (!error.isValid())
        return QString();
    qCWarning(lcDatabase).noquote() << "database: restore source" << source
                                    << "not copied beside the database:" << error.text();
    // The engine reads the source and writes the copy: a fault of the source, or a read it
    // refused, is the source's; what failed in writing is the data folder's.
    const SqliteCodes::Trouble trouble = SqliteCodes::trouble(error);
    const bool reading =
        trouble == SqliteCodes::Trouble::Damaged || SqliteCodes::isReadError(error);
    return reading ? DatabaseBackup::readFailure(error) : DatabaseBackup::copyFailure(error);
}

QString RestoreCopy::checkAndBringUpToDate(const QString &source)
{
    const QString copy = m_copy.fileName();
    QString detail;
    {
        SideConnection side(copy, SideConnection::Mode::ReadWrite);
        if (!side.open(&detail)) {
            qCWarning(lcDatabase).noquote() << "database: the copy of" << source
                                            << "does not open:" << detail;
            return DatabaseBackup::copyFailure(SqliteCodes::isDiskErrorText(detail)
                                                   ? SqliteCodes::syncError(detail)
                                                   : QSqlError());
        }
        QSqlDatabase db = side.database();
        const QString problem = DatabaseBackup::contentProblem(db, copy);
        if (!problem.isEmpty())
            return problem;
        QSqlError cause;
        if (!bringUpToDate(db, &detail, &cause)) {
            qCWarning(lcDatabase).noquote() << "database: restore source" << source
                                            << "cannot be brought up to date:" << detail;
            // A full disk or a disk error on the copy is no fault of the source's tables.
            if (!isContentFault(cause)) {
                // Only the copy is open here: a disk error is the data folder's.
                const bool full = SqliteCodes::trouble(cause) == SqliteCodes::Trouble::DiskFull;
                return DatabaseBackup::copyFailure(full ? cause : SqliteCodes::syncError(detail));
            }
            return tr("本软件无法使用所选文件: 它的数据表与本软件需要的不符");
        }
        // Up to date, it must hold the program's objects and no other, as the program makes
        // them: what becomes the database is what was checked here.
        const SchemaObjects::Finding foreign =
            SchemaObjects::look(db, SchemaObjects::Stage::UpToDate);
        if (foreign.isForeign()) {
            qCWarning(lcDatabase).noquote() << "database: restore source" << source
                                            << "refused: brought up to date, it holds"
                                            << foreign.detail;
            return SchemaObjects::text(foreign);
        }
        const Samples held = samplesOf(db);
        m_samples = held.count;
        m_newest = held.newest;
        if (!countGone(db, 0, &m_goneUpToLastRow, &m_liveLastRow))
            return tr("读取现在的数据库时出错, 无法确定恢复后哪些样本将不在数据中。");
        // Until the install takes it back, the mark tells a start after a kill that this file
        // is a restore's copy and may go.
        const QString unmarked = setCopyMark(db, DatabaseFileCheck::kUnfinishedRestoreId);
        if (!unmarked.isEmpty())
            return unmarked;
    }
    return foldCopyLog(source);
}

QString RestoreCopy::setCopyMark(QSqlDatabase &db, quint32 id) const
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA application_id = %1").arg(id))
        && q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
        return QString();
    qCWarning(lcDatabase).noquote() << "database: the restore's copy" << m_copy.fileName()
                                    << "could not be marked:" << q.lastError().text();
    return DatabaseBackup::copyFailure(q.lastError());
}

QString RestoreCopy::foldCopyLog(const QString &source) const
{
    // Closing the last connection folded the log into the file; nothing may stay beside it.
    const QString copy = m_copy.fileName();
    const QFileInfo log(copy + QStringLiteral("-wal"));
    if (log.exists() && log.size() > 0) {
        qCWarning(lcDatabase).noquote() << "database: restore source" << source
                                        << "the write-ahead log of the copy was not folded back";
        return DatabaseBackup::copyFailure(SqliteCodes::syncError(log.filePath()));
    }
    QFile::remove(log.filePath());
    QFile::remove(copy + QLatin1String(kSharedMemorySuffix));
    return QString();
}

QString RestoreCopy::takeBackCopyMark()
{
    // Only the checked copy: opening a name whose file went would make an empty database
    // there, and that would then replace the lab's.
    if (!DatabaseFileCheck::isUnfinishedRestoreCopy(m_copy.fileName())) {
        qCWarning(lcDatabase).noquote() << "database: the restore's copy" << m_copy.fileName()
                                        << "is gone or is no longer the checked copy";
        return tr("无法用所选文件替换数据库文件");
    }
    {
        SideConnection side(m_copy.fileName(), SideConnection::Mode::ReadWrite);
        QString detail;
        if (!side.open(&detail)) {
            qCWarning(lcDatabase).noquote() << "database: the restore's copy"
                                            << m_copy.fileName() << "does not open:" << detail;
            return DatabaseBackup::copyFailure(SqliteCodes::syncError(detail));
        }
        QSqlDatabase db = side.database();
        const QString problem = setCopyMark(db, 0);
        if (!problem.isEmpty())
            return problem;
    }
    return foldCopyLog(m_copy.fileName());
}

bool RestoreCopy::bringUpToDate(QSqlDatabase &db, QString *detail, QSqlError *cause)
{
    if (!AccessInterface::setUpConnection(db, detail, cause))
        return false;
    // Exactly what the next start runs on the file, so that start cannot fail on it.
    SchemaSteps steps(db);
    if (!steps.run()) {
        *detail = steps.error();
        *cause = steps.sqlError();
        return false;
    }
    m_warnings = steps.warnings();
    return true;
}

RestoreCopy::Samples RestoreCopy::samplesOf(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*), max(Sample_ChkDatetime) FROM Table_PatientInfo"))
        || !q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toLongLong()};
}

bool RestoreCopy::countGone(QSqlDatabase &copy, qint64 afterRow, int *gone,
                            qint64 *lastRow) const
{
    QSqlQuery q(copy);
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS live"));
    q.addBindValue(QString(QUrl::fromLocalFile(m_live).toString(QUrl::FullyEncoded)
                           + QStringLiteral("?mode=ro")));
    if (!q.exec()) {
        qCWarning(lcDatabase).noquote() << "database: the restore could not read" << m_live
                                        << q.lastError().text();
        return false;
    }
    // One statement: the last row and the count come from the same state of the database.
    q.prepare(QStringLiteral(
        "SELECT (SELECT ifnull(max(rowid), 0) FROM live.Table_PatientInfo), "
        "(SELECT count(*) FROM live.Table_PatientInfo AS l WHERE l.rowid > ? AND NOT EXISTS "
        "(SELECT 1 FROM main.Table_PatientInfo AS c WHERE c.Machine_ID IS l.Machine_ID "
        "AND c.Sample_ChkDatetime IS l.Sample_ChkDatetime))"));
    q.addBindValue(afterRow);
    const bool counted = q.exec() && q.next();
    if (counted) {
        *lastRow = q.value(0).toLongLong();
        *gone = q.value(1).toInt();
    } else {
        qCWarning(lcDatabase).noquote() << "database: the samples of" << m_live
                                        << "were not counted against the restore's copy:"
                                        << q.lastError().text();
    }
    q.finish();
    QSqlQuery(copy).exec(QStringLiteral("DETACH DATABASE live"));
    return counted;
}

bool RestoreCopy::samplesGone(int *gone) const
{
    if (!m_ready)
        return false;
    // The copy is this restore's own: a connection to it writes nothing, and folds nothing
    // it did not write.
    SideConnection side(m_copy.fileName(), SideConnection::Mode::ReadWrite);
    QString detail;
    if (!side.open(&detail)) {
        qCWarning(lcDatabase).noquote() << "database: the restore's copy" << m_copy.fileName()
                                        << "does not open:" << detail;
        return false;
    }
    QSqlDatabase copy = side.database();
    int since = 0;
    qint64 lastRow = 0;
    if (!countGone(copy, m_liveLastRow, &since, &lastRow))
        return false;
    *gone = m_goneUpToLastRow + since;
    return true;
}

void RestoreCopy::removeCopy()
{
    const QString copy = m_copy.fileName();
    if (copy.isEmpty())
        return;
    m_copy.remove();
    for (const char *suffix : kBesideSuffixes)
        QFile::remove(copy + QLatin1String(suffix));
    QFile::remove(copy + QLatin1String(kSharedMemorySuffix));
    // Last: should the program end before, the next start finds the note and finishes this.
    OwnFileNote::remove(copy);
}

void RestoreCopy::removeKeptCopy() const
{
    QFile::remove(m_kept);
    for (const char *suffix : kBesideSuffixes)
        QFile::remove(m_kept + QLatin1String(suffix));
    QFile::remove(m_kept + QLatin1String(kSharedMemorySuffix));
}

bool RestoreCopy::install(QString *reason)
{
    m_confirmed = true;
    if (!m_ready) {
        *reason = tr("没有可以恢复的文件");
        return false;
    }
    QString detail;
    bool keptMade = false;
    // Only for what happens before the rename: once the copy has the database's name, the kept
    // file is the one other name of the old data and must stay.
    const auto refuse = [&](const QString &why) {
        qCWarning(lcDatabase).noquote()
            << "database: restore not installed, the database file is unchanged:" << detail;
        // The old file stays the database; a second name of it would only mislead.
        if (keptMade)
            removeKeptCopy();
        *reason = why;
        return false;
    };
    // Rows still in the old file's log would be lost with it, or replayed into the new file.
    const QFileInfo log(m_live + QStringLiteral("-wal"));
    if (log.exists() && log.size() > 0) {
        detail = QStringLiteral("the write-ahead log of the database was not folded back");
        return refuse(tr("数据库的日志没有写回数据库文件"));
    }
    // From here the copy becomes the database: a start after a kill must no longer take it for
    // an unfinished copy. Taken back before the old file is touched, so a failure leaves both.
    step(QStringLiteral("take back the copy's mark"));
    const QString unmarked = takeBackCopyMark();
    if (!unmarked.isEmpty()) {
        detail = QStringLiteral("the copy's mark could not be taken back");
        return refuse(unmarked);
    }
    // What an earlier restore kept stays; this one takes a name of its own, the one the
    // operator was told unless it was taken since.
    m_kept = DatabaseBackup::keptCopyPath(m_live, m_preparedAt);
    const QString kept = m_kept;
    if (QFileInfo::exists(m_live)) {
        step(QStringLiteral("keep the old file"));
        const bool free = !QFileInfo::exists(kept);
        if (!DurableFile::linkOrCopy(m_live, kept, &detail)) {
            // A name made before the failure (its folder's sync failed) is this restore's own.
            keptMade = free && QFileInfo::exists(kept);
            return refuse(tr("无法保留原来的数据库文件 (磁盘可能已满)"));
        }
        keptMade = true;
    }
    step(QStringLiteral("set the old file's log aside"));
    for (const char *suffix : kBesideSuffixes) {
        const QString path = m_live + QLatin1String(suffix);
        const QString aside = kept + QLatin1String(suffix);
        if (QFileInfo::exists(path) && !DurableFile::renameOver(path, aside, &detail))
            return refuse(tr("无法移开原来的数据库日志"));
    }
    QFile::remove(m_live + QLatin1String(kSharedMemorySuffix));
    step(QStringLiteral("rename the copy over the database"));
    if (!DurableFile::rename(m_copy.fileName(), m_live, &detail))
        return refuse(tr("无法用所选文件替换数据库文件"));
    m_copy.setAutoRemove(false);
    m_ready = false;
    step(QStringLiteral("make the rename durable"));
    if (!DurableFile::syncFolder(QFileInfo(m_live).absolutePath(), &detail)) {
        // The note stays: should the rename not reach the disk, the next start knows the copy
        // left under its own name for what it is.
        m_confirmed = false;
        qCWarning(lcDatabase).noquote()
            << "database: restored, but the system could not confirm the change on the disk:"
            << detail << "; the former file is kept as" << QFileInfo(kept).fileName();
        return true;
    }
    // The copy's name is gone for good; its note names nothing now.
    OwnFileNote::remove(m_copy.fileName());
    step(QStringLiteral("installed"));
    qCInfo(lcDatabase).noquote() << "database: restored; the former file is kept as"
                                 << QFileInfo(kept).fileName();
    return true;
}
