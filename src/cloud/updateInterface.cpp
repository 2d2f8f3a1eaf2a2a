/*
 * Fetches the installer for the current language and compares its digest with the published one.
 * downloadFile() starts the transfer and finishDownload() receives its end; a good end is
 * signalled as fileDownloaded, and the listener must then call extractAndChkMd5File_Soft() for the
 * verdict. That check needs version.xml to be in place already. At most one download is held at a
 * time, and cleanup() drops it.
 */
#include "cloud/updateInterface.h"

#include "cloud/CloudErrorLog.h"
#include "cloud/InstallerLauncher.h"
#include "cloud/MD5.h"
#include "cloud/UpdateDownload.h"
#include "cloud/UpdateServer.h"
#include "cloud/VersionXmlReader.h"
#include "foundation/AppSetting.h"
#include "foundation/LogCategories.h"

#include <QDebug>
#include <QMetaObject>

updateInterface::updateInterface(QObject *parent)
    : QObject(parent)
{
}

updateInterface::~updateInterface()
{
    cleanup();
}

void updateInterface::cleanup()
{
    if (!m_download)
        return;
    // It may be the one whose finish is being handled right now.
    m_download->disconnect(this);
    // Comes after the disconnect, so whatever the abort signals no longer reaches this object and
    // a dropped download is not reported as a failure.
    m_download->abort();
    m_download->deleteLater();
    m_download = nullptr;
}

bool updateInterface::downloadFile()
{
    // A second call thus replaces a download still running instead of being refused.
    cleanup();
    const QString name = UpdateServer::installerName(AppSetting::instance().language());
    m_download = new UpdateDownload(this);
    connect(m_download, &UpdateDownload::progress, this,
            &updateInterface::downloadProgress, Qt::UniqueConnection);
    connect(m_download, &UpdateDownload::finished, this, &updateInterface::finishDownload,
            Qt::UniqueConnection);
    if (!m_download->start(UpdateServer::fileUrl(name), name, MaxSize)) {
        // After the caller has set up its progress dialog, so it closes again.
        QMetaObject::invokeMethod(this, &updateInterface::updateFailed,
                                  Qt::QueuedConnection);
        return false;
    }
    return true;
}

void updateInterface::finishDownload(bool ok)
{
    if (!ok) {
        qCDebug(lcCloud).noquote() << "finishDownload()" << m_download->error();
        emit updateFailed();
        return;
    }
    if (m_download->url().path().contains(QLatin1String("Vexaline")))
        emit fileDownloaded();
}

bool updateInterface::extractAndChkMd5File_Soft()
{
    // The language is read afresh, so it must not change between download and check, or the name
    // and key would belong to another installer.
    const QString language = AppSetting::instance().language();
    const QString name = UpdateServer::installerName(language);
    const QString key = UpdateServer::digestKey(language);
    // The digest is in upper case and the comparison below is exact, so an entry published in
    // lower case would not match.
    const QString actual = MD5::fileDigestUpper(name);
    const QString expected = VersionXmlReader().getValue(key, UpdateServer::group());
    // The empty test matters: an unreadable installer and a missing entry both give empty strings,
    // which would otherwise count as equal.
    if (!actual.isEmpty() && actual == expected) {
        // The start at exit checks the file again against this same entry.
        InstallerLauncher::setDigestKey(key);
        emit updateSucceeded();
        return true;
    }
    // Tested in order of cause: an unreadable installer first, then a missing entry, and a real
    // mismatch only when both digests exist.
    const QString why = actual.isEmpty() ? QStringLiteral("cannot read %1").arg(name)
        : expected.isEmpty()
        ? QStringLiteral("version.xml publishes no %1").arg(key)
        : QStringLiteral("%1 does not match %2 of version.xml").arg(name, key);
    qCDebug(lcCloud).noquote() << "extractAndChkMd5File_Soft()" << why;
    CloudErrorLog::write(QStringLiteral("ERROR - update: installer refused: ") + why);
    emit updateFailed();
    return false;
}
