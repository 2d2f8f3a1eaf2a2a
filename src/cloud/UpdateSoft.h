#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>

class UpdateDownload;

// The update client that describes a new version: it fetches "version.xml" as soon as it is
// made (for the published version text), and on request "changelog.log" and the installer.
// Every download reports its own outcome.
class UpdateSoft final : public QObject
{
    Q_OBJECT
public:
    explicit UpdateSoft(QObject *parent = nullptr);

    void getChangelog();
    void downloadSoft();
    // Keeps the published text; true when it is newer than the program's own version.
    bool compareVersion(const QString &published);
    void parseChangelog();

    QString publishedVersion() const { return m_published; }
    QUrl versionUrl() const { return m_versionUrl; }
    QUrl changelogUrl() const { return m_changelogUrl; }
    QUrl installerUrl() const { return m_installerUrl; }
    QNetworkReply::NetworkError lastError() const { return m_lastError; }

    static QString changelogFileName() { return QStringLiteral("changelog.log"); }
    static constexpr qint64 MaxChangelogSize = 1024 * 1024;

signals:
    void filedownloadFinished();
    void connectservererror(int code);
    void openfileerror();
    void alreadyLatest();
    void findnewversion();
    void downloadProgress(qint64 received, qint64 total);
    void findLatestChangelog(QString changes, QString version);

public slots:
    void httpFinished(bool ok);
    void httperror(QNetworkReply::NetworkError code);

private:
    UpdateDownload *startDownload(UpdateDownload *&slot, const QUrl &url, qint64 maxBytes);

    UpdateDownload *m_versionDownload = nullptr;
    UpdateDownload *m_changelogDownload = nullptr;
    UpdateDownload *m_installerDownload = nullptr;
    QNetworkReply::NetworkError m_lastError = QNetworkReply::NoError;
    QString m_published;
    QUrl m_versionUrl;
    QUrl m_changelogUrl;
    QUrl m_installerUrl;
};
