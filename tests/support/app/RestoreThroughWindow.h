#pragma once

#include "app/MainWindow.h"
#include "settings/ui/DataHandleDialog.h"

#include "ButtonNamed.h"
#include "FileDialogAnswer.h"
#include "ModalAnswer.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QToolButton>

// Restores `backup` as the operator does it from the main window (数据备份, 数据恢复, the file
// chosen; the boxes are the caller's catcher's to answer) and returns the code the program's
// event loop ended with, or 99 when nothing ended it within `timeoutMs`.
inline int restoreThroughWindow(MainWindow *window, const QString &backup, int timeoutMs)
{
    ModalAnswer<QFileDialog> files([&](QFileDialog *dialog) { answerFileDialog(dialog, backup); });
    ModalAnswer<DataHandleDialog> restore([](DataHandleDialog *dialog) {
        buttonNamed(dialog, "数据恢复")->click();
    });
    QTimer::singleShot(0, window, [window] {
        window->findChild<QToolButton *>(QStringLiteral("backupButton"))->click();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(timeoutMs);
    return QApplication::exec();
}
