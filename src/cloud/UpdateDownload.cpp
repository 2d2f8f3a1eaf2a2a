/*
 * Streams one HTTP answer into a QSaveFile and reports the outcome through finished(). start()
 * opens the file and sends the request, readAvailable() writes the pieces as they come, and
 * replyFinished() checks error, status and length before commit() puts the file in place. Failures
 * during the transfer go through fail(), which drops reply and file before it signals. m_reply
 * doubles as the running mark: it is cleared before finished() goes out, so a slot may start the
 * next download at once.
 */
#include "cloud/UpdateDownload.h"

#include "cloud/CloudErrorLog.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {
int s_transferTimeoutMs = 30000;

QString codeName(QNetworkReply::NetworkError code)
{
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return name ? QString::fromLatin1(name) : QString::number(int(code));
}
} // namespace

UpdateDownload::UpdateDownload(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
}

UpdateDownload::~UpdateDownload()
{
    if (m_reply) {
        // Aborting a reply emits its signals at once; without the disconnect they would call into
        // an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

void UpdateDownload::setTransferTimeoutMs(int ms)
{
    s_transferTimeoutMs = ms;
}

bool UpdateDownload::start(const QUrl &url, const QString &localPath, qint64 maxBytes)
{
    // A transfer still running is dropped without finished(), so its listeners hear nothing more
    // of it.
    abort();
    m_url = url;
    m_localPath = localPath;
    m_maxBytes = maxBytes;
    m_received = 0;
    m_errorCode = QNetworkReply::NoError;
    m_error.clear();
    m_file = std::make_unique<QSaveFile>(localPath);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write %1: %2").arg(localPath, m_file->errorString());
        m_file.reset();
        qCWarning(lcCloud).noquote() << "update:" << m_error;
        CloudErrorLog::write(QStringLiteral("ERROR - update: ") + m_error);
        return false;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(s_transferTimeoutMs);
    // A redirect would be a different file, perhaps on another server: it is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateDownload::readAvailable);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &UpdateDownload::progress);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateDownload::replyFinished);
    return true;
}

void UpdateDownload::abort()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cleared and disconnected first, since reply->abort() emits finished and would lead into
    // replyFinished(). Deletion waits for the event loop, as this may run inside one of the
    // reply's own signals.
    m_reply.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

void UpdateDownload::readAvailable()
{
    if (!m_reply || !m_file)
        return;
    const QByteArray bytes = m_reply->readAll();
    m_received += bytes.size();
    // Counted before writing, so the excess never reaches the file. With a limit of 1000 and 900
    // received, 100 more bytes pass and 101 fail.
    if (m_received > m_maxBytes) {
        fail(QNetworkReply::UnknownContentError,
             QStringLiteral("larger than %1 bytes").arg(m_maxBytes));
        return;
    }
    if (m_file->write(bytes) != bytes.size())
        fail(QNetworkReply::UnknownContentError,
             QStringLiteral("cannot write: ") + m_file->errorString());
}

void UpdateDownload::replyFinished()
{
    if (!m_reply)
        return;
    // A reply that timed out or was refused is closed already; there is nothing left to read.
    if (m_reply->isOpen())
        readAvailable();
    // The last read may have failed and already reported it; going on would use a cleared pointer.
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // The status is 0 when no HTTP answer came, and then the error name stands alone; a missing
    // file gives "HTTP 404 (ContentNotFoundError)".
    if (reply->error() != QNetworkReply::NoError) {
        const QString why = status > 0 ? QStringLiteral("HTTP %1 (%2)").arg(status).arg(
                                             codeName(reply->error()))
                                       : codeName(reply->error());
        fail(reply->error(), why);
        return;
    }
    // An unfollowed redirect ends without a network error, so a 302 is stopped here; otherwise its
    // body would be saved as the update.
    if (status != 200) {
        fail(QNetworkReply::ProtocolUnknownError, QStringLiteral("HTTP %1").arg(status));
        return;
    }
    // A server need not announce a length; without one this check is skipped.
    if (length.isValid() && length.toLongLong() != m_received) {
        fail(QNetworkReply::RemoteHostClosedError,
             QStringLiteral("body cut off after %1 of %2 bytes")
                 .arg(m_received)
                 .arg(length.toLongLong()));
        return;
    }
    m_reply.clear();
    reply->deleteLater();
    const bool committed = m_file->commit();
    const QString fileError = m_file->errorString();
    m_file.reset();
    if (!committed) {
        m_errorCode = QNetworkReply::UnknownContentError;
        m_error = QStringLiteral("cannot replace %1: %2").arg(m_localPath, fileError);
        qCWarning(lcCloud).noquote() << "update:" << m_error;
        CloudErrorLog::write(QStringLiteral("ERROR - update: ") + m_error);
        emit finished(false);
        return;
    }
    emit finished(true);
}

void UpdateDownload::fail(QNetworkReply::NetworkError code, const QString &why)
{
    // Throws away the temporary file but leaves m_url, which the message needs. The signal comes
    // last, as a slot may call start() and overwrite these fields.
    abort();
    m_errorCode = code;
    const QString name = QFileInfo(m_url.path()).fileName();
    m_error = QStringLiteral("download of %1 failed: %2").arg(name, why);
    qCWarning(lcCloud).noquote() << "update:" << m_error;
    CloudErrorLog::write(QStringLiteral("ERROR - update: ") + m_error);
    emit finished(false);
}
