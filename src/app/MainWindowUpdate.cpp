// The main window's part of the software update: the notice of a newer version, the
// download with its progress window, and the hand-over to the installer at exit.
#include "app/MainWindow.h"
#include "app/NewVersionNotice.h"

#include "cloud/autoUpdateInstance.h"
#include "cloud/InstallerLauncher.h"
#include "cloud/ui/DownloadProgressDialog.h"
#include "cloud/UpdateServer.h"
#include "cloud/UpdateSoft.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

void MainWindow::startUpdateCheck()
{
    updateSoft = new UpdateSoft(this);
    autoUpdateInstance *update = autoUpdateInstance::instance();
    connect(update, &autoUpdateInstance::Signals_findNewVersion, this,
            &MainWindow::Slots_findNewVersion, Qt::UniqueConnection);
    update->Slots_chkUpdate();
}

void MainWindow::Slots_findNewVersion()
{
    disconnect(autoUpdateInstance::instance(), &autoUpdateInstance::Signals_findNewVersion, this,
               &MainWindow::Slots_findNewVersion);
    if (LanguageSetting::instance().language() != LanguageSetting::Chinese || !updateSoft) {
        showNewVersionDialog();
        return;
    }
    connect(updateSoft, &UpdateSoft::findLatestChangelog, this,
            &MainWindow::onFindLatestChangelog, Qt::UniqueConnection);
    // Without its change log the operator still hears of the new version, in the short form.
    connect(updateSoft, &UpdateSoft::connectservererror, this,
            &MainWindow::onChangelogMissing, Qt::UniqueConnection);
    connect(updateSoft, &UpdateSoft::openfileerror, this, &MainWindow::onChangelogMissing,
            Qt::UniqueConnection);
    updateSoft->getChangelog();
}

void MainWindow::onChangelogMissing()
{
    if (updateSoft) {
        updateSoft->disconnect(this);
        updateSoft->deleteLater();
        updateSoft = nullptr;
    }
    latestChanges.clear();
    showNewVersionDialog();
}

void MainWindow::onFindLatestChangelog(QString changes, QString version)
{
    if (updateSoft) {
        updateSoft->disconnect(this);
        updateSoft->deleteLater();
        updateSoft = nullptr;
    }
    latestChanges = changes;
    latestVersion = version;
    showNewVersionDialog();
}

void MainWindow::showNewVersionDialog()
{
    // One notice and one download, whichever way the notice was reached.
    if (m_updateNoticeShown)
        return;
    m_updateNoticeShown = true;
    NewVersionNotice::exec(this, latestVersion, latestChanges);

    autoUpdateInstance *update = autoUpdateInstance::instance();
    connect(update, &autoUpdateInstance::Signals_updateSuccessed, this,
            &MainWindow::Slots_updateSuccessed, Qt::UniqueConnection);
    connect(update, &autoUpdateInstance::Signals_updateFailed, this,
            &MainWindow::Slots_updateFailed, Qt::UniqueConnection);
    if (progressDialog)
        progressDialog->deleteLater();
    progressDialog = new DownloadProgressDialog;
    // It has no parent so that it stands on its own; it goes when this window does.
    connect(this, &QObject::destroyed, progressDialog.data(), &QObject::deleteLater);
    progressDialog->setWindowModality(Qt::ApplicationModal);
    connect(update, &autoUpdateInstance::Signals_downloadProgress, progressDialog.data(),
            &DownloadProgressDialog::setProgressBar, Qt::UniqueConnection);
    progressDialog->show();
    update->downloadFile();
}

void MainWindow::Slots_updateSuccessed()
{
    QMessageBox::warning(this, tr("警告"), tr("更新成功！"), QMessageBox::Yes);
    if (progressDialog) {
        progressDialog->close();
        progressDialog->deleteLater();
        progressDialog = nullptr;
    }
    QCoreApplication::exit(InstallerLauncher::UpdateExitCode);
}

void MainWindow::Slots_updateFailed()
{
    // The installer that failed is the one of the current language; it was never verified,
    // so it does not stay.
    QFile::remove(UpdateServer::installerName(AppSetting::instance().language()));
    QMessageBox::warning(this, tr("警告"), tr("更新失败！"), QMessageBox::Yes);
    if (progressDialog) {
        progressDialog->close();
        progressDialog->deleteLater();
        progressDialog = nullptr;
    }
}
