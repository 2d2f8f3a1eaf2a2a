#pragma once

#include <QDialog>

#include <QPointer>

class DatabaseBackupJob;
class DatabaseWriters;
class QPushButton;
class WaitDialog;

// Backs the database up into a file of the operator's choice and puts an earlier backup back
// in its place. A restore that passed its checks and that the operator confirmed ends the
// program, so that the next start opens the restored file.
class DataHandleDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit DataHandleDialog(DatabaseWriters *writers, QWidget *parent = nullptr);

    // Where the backup's file dialog starts: the user's home (the root folder is not
    // writable).
    static QString startFolder();
    // Where the restore's file dialog starts: the folder of the last backup written or restore
    // chosen, else the user's documents, else home.
    static QString restoreFolder();
    static void forgetLastFolder();

    // True from the start of a backup until its end has been told.
    bool isBackingUp() const;

signals:
    // After the box that says how the backup ended.
    void backupDone(bool written);

public slots:
    void backUpAction();
    void recoverAction();

private:
    // Asked when the ending added to the chosen name names a file that exists.
    bool mayReplace(const QString &target, const QString &chosen);
    bool confirmRestore(const QString &source, const QString &kept);
    void restoreFrom(const QString &source);
    void startBackup(const QString &target);
    void backupFinished(bool written, const QString &reason);

    DatabaseWriters *m_writers;
    QPushButton *m_backupButton;
    QPushButton *m_restoreButton;
    WaitDialog *m_wait;
    QPointer<DatabaseBackupJob> m_backup;
};
