#pragma once

#include <QObject>

class checkVersion;
class updateInterface;

// The automatic update of the program: one version check per run, then, when the operator
// has been told of a newer version, the verified download of its installer.
class autoUpdateInstance final : public QObject
{
    Q_OBJECT
public:
    static autoUpdateInstance *instance();

    void downloadFile();

    checkVersion *versionCheck() const { return m_check; }
    updateInterface *installerDownload() const { return m_update; }

public slots:
    void checkForUpdate();
    void compareVersions();
    void checkDownloadedFile();

signals:
    void newVersionFound();
    void downloadProgress(qint64 received, qint64 total);
    void updateSucceeded();
    void updateFailed();

private:
    autoUpdateInstance();

    checkVersion *m_check;
    updateInterface *m_update;
    bool m_started = false;
};
