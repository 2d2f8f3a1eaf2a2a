/*
 * Asks for a backup's file name and checks it before the file dialog takes it. accept() holds back
 * a name with a problem; after exec(), target() gives the final path.
 */
#include "settings/ui/BackupFileDialog.h"

#include "database/DatabaseBackup.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

BackupFileDialog::BackupFileDialog(QWidget *parent, const QString &proposedPath)
    : QFileDialog(parent, tr("备份至"), proposedPath, tr("数据库备份 (*.mdb)"))
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Only this dialog's own form lets the name be checked before it is taken.
    setOption(QFileDialog::DontUseNativeDialog);
    selectFile(proposedPath);
}

QString BackupFileDialog::typedName() const
{
    // This is the object name Qt gives the name field in its own form; without the field the text
    // is empty.
    const auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    return name ? name->text() : QString();
}

QString BackupFileDialog::target() const
{
    if (result() != QDialog::Accepted || selectedFiles().isEmpty())
        return QString();
    return DatabaseBackup::backupFileName(selectedFiles().first());
}

void BackupFileDialog::accept()
{
    const QString chosen = selectedFiles().value(0);
    // An empty choice or a folder is left to QFileDialog, which opens a folder instead of taking
    // it.
    if (!chosen.isEmpty() && !QFileInfo(chosen).isDir()) {
        const QString problem = DatabaseBackup::backupNameProblem(typedName(), chosen);
        if (!problem.isEmpty()) {
            // The dialog stays open with the name, to be corrected.
            QMessageBox::warning(this, tr("提示"), problem, QMessageBox::Yes);
            return;
        }
    }
    QFileDialog::accept();
}
