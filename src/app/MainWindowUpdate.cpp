// The main window's update slots keep their names and hand over to its UpdateNotice.
#include "app/MainWindow.h"

#include "app/UpdateNotice.h"

void MainWindow::startUpdateCheck()
{
    updateNotice = new UpdateNotice(this);
    updateNotice->start();
}

void MainWindow::Slots_findNewVersion()
{
    if (updateNotice)
        updateNotice->findNewVersion();
}

void MainWindow::onFindLatestChangelog(QString changes, QString version)
{
    if (updateNotice)
        updateNotice->latestChangelogFound(changes, version);
}

void MainWindow::showNewVersionDialog()
{
    if (updateNotice)
        updateNotice->showNewVersionDialog();
}

void MainWindow::Slots_updateSuccessed()
{
    if (updateNotice)
        updateNotice->updateSucceeded();
}

void MainWindow::Slots_updateFailed()
{
    if (updateNotice)
        updateNotice->updateFailed();
}
