#pragma once

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMetaObject>

// Answers a file dialog as an operator who types the whole path into its name field: the
// dialog's own list may not have read the folder yet, so choosing from it is not enough.
inline void answerFileDialog(QFileDialog *files, const QString &path)
{
    if (path.isEmpty()) {
        files->reject();
        return;
    }
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files->setDirectory(QFileInfo(absolute).absolutePath());
    files->selectFile(absolute);
    if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(absolute);
    // Protected in the file dialog, a slot of the dialog class.
    QMetaObject::invokeMethod(files, "accept");
}
