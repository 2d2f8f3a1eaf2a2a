#pragma once

#include <QObject>
#include <QString>

class UpdateDownload;

// Downloads the installer of the current language and checks it against the digest that
// "version.xml" publishes for it. Only a file that matches is ever reported as an update.
class updateInterface final : public QObject
{
    Q_OBJECT
public:
    explicit updateInterface(QObject *parent = nullptr);
    ~updateInterface() override;

    // False when the local file cannot be made; the failure is reported as well, so whoever
    // waits for the download hears of it.
    bool downloadFile();
    bool extractAndChkMd5File_Soft();
    void cleanup();

    // An installer is large but not unbounded.
    static constexpr qint64 MaxSize = qint64(2) * 1024 * 1024 * 1024;

signals:
    void downloadProgress(qint64 received, qint64 total);
    void fileDownloaded();
    void updateSucceeded();
    void updateFailed();

public slots:
    void finishDownload(bool ok);

private:
    UpdateDownload *m_download = nullptr;
};
