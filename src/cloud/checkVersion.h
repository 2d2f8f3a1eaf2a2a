#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class UpdateDownload;

// The automatic version check: fetches "version.xml" from the update server and compares
// the version published for the current language with the program's own.
class checkVersion final : public QObject
{
    Q_OBJECT
public:
    explicit checkVersion(QObject *parent = nullptr);

    // Starts the download; false while one runs or when the local file cannot be made.
    bool chkUpdate();
    // True when a newer version was found (and announced).
    bool compareXMLVersion();
    static bool compareVersion(const QString &published, const QString &own);

    QUrl requestUrl() const { return m_url; }
    bool isBusy() const { return m_busy; }

    // version.xml is a few lines; anything larger is not taken.
    static constexpr qint64 MaxSize = 1024 * 1024;

signals:
    void versionFileDownloaded();
    void newVersionFound();
    void alreadyLatest();

public slots:
    void finishDownload(bool ok);

private:
    UpdateDownload *m_download = nullptr;
    QUrl m_url;
    bool m_busy = false;
};
