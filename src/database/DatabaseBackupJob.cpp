/*
 * Hands one backup to SideTask: the work function does the copy and logs its outcome, then returns
 * a closure that emits finished() with the same result.
 */
#include "database/DatabaseBackupJob.h"

#include "database/DatabaseBackup.h"
#include "foundation/LogCategories.h"

#include <QDebug>

DatabaseBackupJob::DatabaseBackupJob(const QString &livePath, const QString &target,
                                     QObject *parent)
    : SideTask(parent)
    , m_livePath(livePath)
    , m_target(target)
{
}

void DatabaseBackupJob::start()
{
    // Local copies let the work function capture its own strings instead of reading the members
    // while it runs.
    const QString live = m_livePath;
    const QString target = m_target;
    startWork(QStringLiteral("database backup"), QThread::NormalPriority, [this, live, target] {
        QString reason;
        const bool written = DatabaseBackup::backUp(live, target, &reason);
        // Logged here: a backup that ends while the program is ending has no window to tell.
        if (written)
            qCInfo(lcDatabase).noquote() << "database: backed up to" << target;
        else
            qCWarning(lcDatabase).noquote()
                << "database: backup to" << target << "failed:" << reason;
        // Returned, not emitted here, because finished() must come in this object's thread.
        return std::function<void()>(
            [this, written, reason] { emit finished(written, reason); });
    });
}
