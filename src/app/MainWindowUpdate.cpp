// The main window's update slots keep their names and hand over to its UpdateNotice.
#include "app/MainWindow.h"

#include "app/UpdateNotice.h"

// Makes the notice that the slots below forward to, so a call to them has an effect once this has
// run.
void MainWindow::startUpdateCheck()
{
    m_updateNotice = new UpdateNotice(this);
    m_updateNotice->start();
}

void MainWindow::offerNewVersion()
{
    // Without a notice the call is dropped silently; the slots below keep the same rule.
    if (m_updateNotice)
        m_updateNotice->findNewVersion();
}

void MainWindow::onFindLatestChangelog(QString changes, QString version)
{
    if (m_updateNotice)
        m_updateNotice->latestChangelogFound(changes, version);
}

void MainWindow::showNewVersionDialog()
{
    if (m_updateNotice)
        m_updateNotice->showNewVersionDialog();
}

void MainWindow::finishUpdate()
{
    if (m_updateNotice)
        m_updateNotice->updateSucceeded();
}

void MainWindow::warnUpdateFailed()
{
    if (m_updateNotice)
        m_updateNotice->updateFailed();
}
