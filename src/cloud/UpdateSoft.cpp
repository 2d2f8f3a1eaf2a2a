/*
 * Fetches the version file, the change log and the installer, and signals what came of it. The
 * version file is requested on construction; getChangelog() and downloadSoft() are separate calls.
 * The three downloads end in httpFinished(), which tells them apart by URL: the version file leads
 * to a comparison, the change log to a parse, the installer to a plain signal. compareVersion()
 * also stores the published version that parseChangelog() later sends, so the change log belongs
 * after the version check.
 */
#include "cloud/UpdateSoft.h"

#include "cloud/ChangelogParser.h"
#include "cloud/checkVersion.h"
#include "cloud/UpdateDownload.h"
#include "cloud/updateInterface.h"
#include "cloud/UpdateServer.h"
#include "cloud/VersionNumber.h"
#include "cloud/VersionXmlReader.h"
#include "foundation/AppSetting.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QTextStream>

UpdateSoft::UpdateSoft(QObject *parent)
    : QObject(parent)
    , m_versionUrl(UpdateServer::fileUrl(VersionXmlReader::fileName()))
    , m_changelogUrl(UpdateServer::fileUrl(changelogFileName()))
    , m_installerUrl(UpdateServer::fileUrl(
          UpdateServer::installerName(AppSetting::instance().language())))
{
    startDownload(m_versionDownload, m_versionUrl, checkVersion::MaxSize);
}

// The slot is a reference to the member pointer, so replacing or clearing it here changes the
// member. Returns null when the local file could not be opened.
UpdateDownload *UpdateSoft::startDownload(UpdateDownload *&slot, const QUrl &url,
                                          qint64 maxBytes)
{
    if (slot) {
        // It may be the one whose finish is being handled right now.
        slot->disconnect(this);
        slot->abort();
        slot->deleteLater();
    }
    slot = new UpdateDownload(this);
    connect(slot, &UpdateDownload::finished, this, &UpdateSoft::httpFinished);
    // The last part of the path becomes a name in the working directory:
    // "/Vexaline/Corvane_en.exe" is saved as "Corvane_en.exe".
    const QString localName = QFileInfo(url.path()).fileName();
    if (!slot->start(url, localName, maxBytes)) {
        // Queued, so that a creator which connects right after construction still hears it.
        QMetaObject::invokeMethod(this, &UpdateSoft::openfileerror, Qt::QueuedConnection);
        delete slot;
        slot = nullptr;
    }
    return slot;
}

void UpdateSoft::getChangelog()
{
    startDownload(m_changelogDownload, m_changelogUrl, MaxChangelogSize);
}

void UpdateSoft::downloadSoft()
{
    if (UpdateDownload *download =
            startDownload(m_installerDownload, m_installerUrl, updateInterface::MaxSize)) {
        connect(download, &UpdateDownload::progress, this, &UpdateSoft::downloadProgress);
    }
}

void UpdateSoft::httperror(QNetworkReply::NetworkError code)
{
    m_lastError = code;
}

void UpdateSoft::httpFinished(bool ok)
{
    auto *download = qobject_cast<UpdateDownload *>(sender());
    // sender() is null when this is called directly and not by a signal.
    if (!download)
        return;
    if (!ok) {
        httperror(download->errorCode());
        emit connectservererror(int(download->errorCode()));
        return;
    }
    const QUrl url = download->url();
    if (url == m_versionUrl) {
        const QString key = UpdateServer::versionKey(AppSetting::instance().language());
        if (compareVersion(VersionXmlReader().getValue(key, UpdateServer::group())))
            emit findnewversion();
        else
            emit alreadyLatest();
    } else if (url == m_installerUrl) {
        emit filedownloadFinished();
    } else if (url == m_changelogUrl) {
        parseChangelog();
    }
}

bool UpdateSoft::compareVersion(const QString &published)
{
    m_published = published;
    return VersionNumber::isNewer(published, VersionNumber::ownVersion(),
                                  VersionNumber::Padding::ExactlyThreeParts);
}

void UpdateSoft::parseChangelog()
{
    // A change log that cannot be read is an empty change list: the operator still hears of
    // the new version, in the short notice, and whoever waits for the list is not left waiting.
    QFile file(changelogFileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCWarning(lcCloud).noquote() << "open changelog fail:" << file.errorString();
        emit findLatestChangelog(QString(), m_published);
        return;
    }
    if (file.size() > MaxChangelogSize) {
        qCWarning(lcCloud).noquote() << "changelog.log is larger than" << MaxChangelogSize
                             << "bytes; not read";
        emit findLatestChangelog(QString(), m_published);
        return;
    }
    QString text;
    // Decoding line by line cannot split a character, because the newline byte never occurs inside
    // a multi-byte UTF-8 sequence.
    while (!file.atEnd())
        text += QString::fromUtf8(file.readLine());
    file.close();
    emit findLatestChangelog(ChangelogParser::changeList(text), m_published);
}
