#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QSaveFile;

// One GET of an update file into the working directory. The body goes to a temporary file
// that replaces the local copy only once the whole body has arrived with status 200, so a
// refused request, a cut-off body or an oversized file never leaves half a file in place of
// a good one. Failures are logged by file name (never with the server's address).
class UpdateDownload final : public QObject
{
    Q_OBJECT
public:
    explicit UpdateDownload(QObject *parent = nullptr);
    ~UpdateDownload() override;

    // False when the temporary local file cannot be made (`error()` says why); nothing is
    // requested then.
    bool start(const QUrl &url, const QString &localPath, qint64 maxBytes);
    void abort();

    bool isRunning() const { return !m_reply.isNull(); }
    QUrl url() const { return m_url; }
    QString localPath() const { return m_localPath; }
    QNetworkReply::NetworkError errorCode() const { return m_errorCode; }
    QString error() const { return m_error; }

    // A transfer that receives nothing for this long is given up (all downloads).
    static void setTransferTimeoutMs(int ms);

signals:
    void progress(qint64 received, qint64 total);
    // Once per start: true when the file is in place, false when nothing was replaced.
    void finished(bool ok);

private slots:
    void readAvailable();
    void replyFinished();

private:
    void fail(QNetworkReply::NetworkError code, const QString &why);

    QNetworkAccessManager *m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QUrl m_url;
    QString m_localPath;
    qint64 m_received = 0;
    qint64 m_maxBytes = 0;
    QNetworkReply::NetworkError m_errorCode = QNetworkReply::NoError;
    QString m_error;
};
