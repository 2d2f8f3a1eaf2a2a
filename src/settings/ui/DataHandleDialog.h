#pragma once

#include <QDialog>

class DatabaseWriters;
class QPushButton;

// Backs the database up into a file of the operator's choice and puts an earlier backup back
// in its place. A restore that passed its checks and that the operator confirmed ends the
// program, so that the next start opens the restored file.
class DataHandleDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit DataHandleDialog(DatabaseWriters *writers, QWidget *parent = nullptr);

    // Where the file dialogs start: the user's home (the root folder is not writable).
    static QString startFolder();

public slots:
    void backUpAction();
    void recoverAction();

private:
    // Asked when the ending added to the chosen name names a file that exists.
    bool mayReplace(const QString &target, const QString &chosen);
    bool confirmRestore(const QString &source, const QString &kept);
    void restoreFrom(const QString &source);

    DatabaseWriters *m_writers;
    QPushButton *m_backupButton;
    QPushButton *m_restoreButton;
};
