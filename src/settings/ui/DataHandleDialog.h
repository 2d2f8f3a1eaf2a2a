#pragma once

#include <QDialog>

#include <QPointer>

class DatabaseBackupJob;
class DatabaseWriters;
class RestoreCopy;
class RestoreCopyJob;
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
    // A backup that still runs goes on without the dialog and tells its end over the window
    // the dialog belonged to; a restore's preparation ends without a restore.
    ~DataHandleDialog() override;

    // Where the backup's file dialog starts: the user's home (the root folder is not
    // writable).
    static QString startFolder();
    // Where the restore's file dialog starts: the folder of the last backup written or restore
    // chosen, else the user's documents, else home.
    static QString restoreFolder();
    static void forgetLastFolder();

    // True from the start of a backup until its end has been told.
    bool isBackingUp() const;
    // True while a backup runs or a restore's source is checked and copied.
    bool isBusy() const;

signals:
    // After the box that says how the backup ended.
    void backupDone(bool written);

public slots:
    void backUpAction();
    void recoverAction();
    // Escape and the close button wait while a backup or a restore's check runs: its end is
    // told here.
    void reject() override;

private:
    // Asked when the ending added to the chosen name names a file that exists.
    bool mayReplace(const QString &target, const QString &chosen);
    // Asks whether the copy replaces the database, again while results that arrived as it
    // stood make more go than it said; true with the number the operator confirmed.
    bool confirmRestore(const QString &source, const RestoreCopy &copy, int *confirmedGone);
    // What the restore question says will go: the copy's samples against the database's, and
    // `gone` of the database's not in the copy.
    static QString whatGoes(const RestoreCopy &copy, int gone);
    // The database could not be counted against the copy: nothing is replaced.
    void tellNotCounted();
    void restoreFrom(const QString &source);
    void restorePrepared(const QString &problem);
    void install(RestoreCopy &copy, const QString &source, int confirmedGone);
    // What the note after the restore says of the `gone` samples that are not in the restored
    // data (-1: not counted), `confirmedGone` of them named by the question.
    static QString whatWent(const RestoreCopy &copy, int gone, int confirmedGone);
    // The please-wait box with `caption`, the buttons off, until waitEnded().
    void waitFor(const QString &caption);
    void waitEnded();
    void startBackup(const QString &target);
    void backupFinished(bool written, const QString &reason);
    static void tellBackupEnd(QWidget *over, bool written, const QString &target,
                              const QString &reason);

    DatabaseWriters *m_writers;
    QPushButton *m_backupButton;
    QPushButton *m_restoreButton;
    WaitDialog *m_wait;
    QPointer<DatabaseBackupJob> m_backup;
    QPointer<RestoreCopyJob> m_restore;
};
