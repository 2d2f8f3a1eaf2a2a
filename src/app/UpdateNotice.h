#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class DownloadProgressDialog;
class UpdateSoft;
class QWidget;

// The software update as the operator meets it: the check at start, the notice of a newer
// version (in Chinese with the latest change-log entry), the download under its progress
// window and what follows it. The main window owns one and forwards its update slots to it.
class UpdateNotice final : public QObject
{
    Q_OBJECT
public:
    // The notice and its boxes are shown over `window`, which owns this.
    explicit UpdateNotice(QWidget *window);

    // Asks the update server once; a newer version leads to findNewVersion().
    void start();
    void findNewVersion();
    void latestChangelogFound(const QString &changes, const QString &version);
    void showNewVersionDialog();
    void updateSucceeded();
    void updateFailed();

private:
    void changelogMissing();
    void dropChangelogReader();
    void closeProgress();

    QWidget *m_window;
    QPointer<DownloadProgressDialog> m_progress;
    UpdateSoft *m_changelogReader = nullptr;
    QString m_latestChanges;
    QString m_latestVersion;
    bool m_noticeShown = false;
};
