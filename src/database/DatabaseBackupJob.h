#pragma once

#include "database/SideTask.h"

#include <QString>

// A backup (DatabaseBackup::backUp) written in a thread of its own, on the read-only connection
// the backup opens there: a large file takes seconds, and the window must go on drawing and
// taking results meanwhile. The program's connection waits for it before it closes, so the end
// of the program and a restore wait for the backup instead of cutting it off.
class DatabaseBackupJob final : public SideTask
{
    Q_OBJECT
public:
    DatabaseBackupJob(const QString &livePath, const QString &target, QObject *parent = nullptr);

    // Starts the backup; finished() comes in this object's thread.
    void start();
    QString target() const { return m_target; }

signals:
    // `reason` is the operator's words when nothing was written.
    void finished(bool written, const QString &reason);

private:
    QString m_livePath;
    QString m_target;
};
