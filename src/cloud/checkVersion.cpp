/*
 * Fetches the version description and decides whether it publishes something newer than the
 * running program. The work has two halves: chkUpdate() starts the download, and a successful
 * finish is only signalled, so the listener must call compareXMLVersion() to read the file and
 * announce the result.
 */
#include "cloud/checkVersion.h"

#include "cloud/UpdateDownload.h"
#include "cloud/UpdateServer.h"
#include "cloud/VersionNumber.h"
#include "cloud/VersionXmlReader.h"
#include "foundation/AppSetting.h"
#include "foundation/LogCategories.h"

#include <QDebug>

checkVersion::checkVersion(QObject *parent)
    : QObject(parent)
    , m_url(UpdateServer::fileUrl(VersionXmlReader::fileName()))
{
}

bool checkVersion::chkUpdate()
{
    if (m_busy)
        return false;
    m_busy = true;
    // The previous copy stays until a whole new one replaces it.
    if (m_download)
        m_download->deleteLater();
    m_download = new UpdateDownload(this);
    connect(m_download, &UpdateDownload::finished, this, &checkVersion::finishDownload,
            Qt::UniqueConnection);
    if (!m_download->start(m_url, VersionXmlReader::fileName(), MaxSize)) {
        // Without this reset, a start that failed would block later checks.
        m_busy = false;
        return false;
    }
    return true;
}

void checkVersion::finishDownload(bool ok)
{
    m_busy = false;
    // A failed check counts as up to date for this run; the download has logged why.
    if (ok)
        emit versionFileDownloaded();
}

bool checkVersion::compareXMLVersion()
{
    const VersionXmlReader reader;
    // Only logs and goes on: an unreadable file yields an empty version, which is worth 0 and so
    // cannot beat the program's own. The result is alreadyLatest.
    if (!reader.isReadable())
        qCWarning(lcCloud).noquote() << "update: version.xml unreadable; no update offered";
    const QString key = UpdateServer::versionKey(AppSetting::instance().language());
    const QString published = reader.getValue(key, UpdateServer::group());
    if (compareVersion(published, VersionNumber::ownVersion())) {
        emit newVersionFound();
        return true;
    }
    emit alreadyLatest();
    return false;
}

bool checkVersion::compareVersion(const QString &published, const QString &own)
{
    // Both sides use the same padding, or their digits would stand in different places. Published
    // "1.0.4.28.5" gives 10685 against 10684 for "1.0.4.28.4", so it is newer; equal values are
    // not.
    const int net = VersionNumber::value(published, VersionNumber::Padding::UpToFourParts);
    const int local = VersionNumber::value(own, VersionNumber::Padding::UpToFourParts);
    qCDebug(lcCloud).noquote() << "published version" << published << "own version" << own
                       << "netvalue > localvalue:" << net << ">" << local;
    return net > local;
}
