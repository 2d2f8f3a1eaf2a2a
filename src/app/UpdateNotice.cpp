#include "app/UpdateNotice.h"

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

// The texts are the main window's: they keep its translation context.

UpdateNotice::UpdateNotice(QWidget *window)
    : QObject(window)
    , m_window(window)
{
}

void UpdateNotice::start()
{
    m_changelogReader = new UpdateSoft(this);
    autoUpdateInstance *update = autoUpdateInstance::instance();
    connect(update, &autoUpdateInstance::newVersionFound, this,
            &UpdateNotice::findNewVersion, Qt::UniqueConnection);
    update->checkForUpdate();
}

void UpdateNotice::findNewVersion()
{
    disconnect(autoUpdateInstance::instance(), &autoUpdateInstance::newVersionFound, this,
               &UpdateNotice::findNewVersion);
    if (LanguageSetting::instance().language() != LanguageSetting::Chinese
        || !m_changelogReader) {
        showNewVersionDialog();
        return;
    }
    connect(m_changelogReader, &UpdateSoft::findLatestChangelog, this,
            &UpdateNotice::latestChangelogFound, Qt::UniqueConnection);
    // Without its change log the operator still hears of the new version, in the short form.
    connect(m_changelogReader, &UpdateSoft::connectservererror, this,
            &UpdateNotice::changelogMissing, Qt::UniqueConnection);
    connect(m_changelogReader, &UpdateSoft::openfileerror, this, &UpdateNotice::changelogMissing,
            Qt::UniqueConnection);
    m_changelogReader->getChangelog();
}

void UpdateNotice::dropChangelogReader()
{
    if (m_changelogReader) {
        m_changelogReader->disconnect(this);
        m_changelogReader->deleteLater();
        m_changelogReader = nullptr;
    }
}

void UpdateNotice::changelogMissing()
{
    dropChangelogReader();
    m_latestChanges.clear();
    showNewVersionDialog();
}

void UpdateNotice::latestChangelogFound(const QString &changes, const QString &version)
{
    dropChangelogReader();
    m_latestChanges = changes;
    m_latestVersion = version;
    showNewVersionDialog();
}

void UpdateNotice::showNewVersionDialog()
{
    // One notice and one download, whichever way the notice was reached.
    if (m_noticeShown)
        return;
    m_noticeShown = true;
    NewVersionNotice::exec(m_window, m_latestVersion, m_latestChanges);

    autoUpdateInstance *update = autoUpdateInstance::instance();
    connect(update, &autoUpdateInstance::updateSucceeded, this,
            &UpdateNotice::updateSucceeded, Qt::UniqueConnection);
    connect(update, &autoUpdateInstance::updateFailed, this,
            &UpdateNotice::updateFailed, Qt::UniqueConnection);
    if (m_progress)
        m_progress->deleteLater();
    m_progress = new DownloadProgressDialog;
    // It has no parent so that it stands on its own; it goes when the window does.
    connect(this, &QObject::destroyed, m_progress.data(), &QObject::deleteLater);
    m_progress->setWindowModality(Qt::ApplicationModal);
    connect(update, &autoUpdateInstance::downloadProgress, m_progress.data(),
            &DownloadProgressDialog::setProgressBar, Qt::UniqueConnection);
    m_progress->show();
    update->downloadFile();
}

void UpdateNotice::closeProgress()
{
    if (m_progress) {
        m_progress->close();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}

void UpdateNotice::updateSucceeded()
{
    QMessageBox::warning(m_window, MainWindow::tr("警告"), MainWindow::tr("更新成功！"),
                         QMessageBox::Yes);
    closeProgress();
    QCoreApplication::exit(InstallerLauncher::UpdateExitCode);
}

void UpdateNotice::updateFailed()
{
    // The installer that failed is the one of the current language; it was never verified,
    // so it does not stay.
    QFile::remove(UpdateServer::installerName(AppSetting::instance().language()));
    QMessageBox::warning(m_window, MainWindow::tr("警告"), MainWindow::tr("更新失败！"),
                         QMessageBox::Yes);
    closeProgress();
}
