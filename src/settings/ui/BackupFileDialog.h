#pragma once

#include <QFileDialog>

// The save dialog of a backup. It refuses, with a word to the operator, the names the file
// dialog itself would mishandle: one with double quotes (read as marks around several names, so
// another file would be written) and one longer than the folder allows (the dialog would stay
// open without a word).
class BackupFileDialog final : public QFileDialog
{
    Q_OBJECT
public:
    BackupFileDialog(QWidget *parent, const QString &proposedPath);

    // The file the backup is to be written to (".mdb" added where it is missing); empty when
    // the operator cancelled.
    QString target() const;

public slots:
    void accept() override;

private:
    QString typedName() const;
};
