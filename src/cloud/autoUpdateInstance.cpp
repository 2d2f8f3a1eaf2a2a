/*
 * Wires the version check and the installer download into one sequence and passes their outcomes
 * on as its own signals. checkForUpdate() starts the check; the fetched file triggers the
 * comparison, which may announce a newer version. Nothing is downloaded until someone calls
 * downloadFile(); the finished file then goes to the digest check, which ends in success or
 * failure.
 */
#include "cloud/autoUpdateInstance.h"

#include "cloud/checkVersion.h"
#include "cloud/updateInterface.h"

autoUpdateInstance *autoUpdateInstance::instance()
{
    // Made on the first call and not deleted, so the pointer stays valid until the process ends.
    static autoUpdateInstance *const object = new autoUpdateInstance;
    return object;
}

autoUpdateInstance::autoUpdateInstance()
    : QObject(nullptr)
    , m_check(new checkVersion(this))
    , m_update(new updateInterface(this))
{
    connect(m_check, &checkVersion::versionFileDownloaded, this,
            &autoUpdateInstance::compareVersions, Qt::UniqueConnection);
    connect(m_check, &checkVersion::newVersionFound, this,
            &autoUpdateInstance::newVersionFound, Qt::UniqueConnection);
    connect(m_update, &updateInterface::downloadProgress, this,
            &autoUpdateInstance::downloadProgress, Qt::UniqueConnection);
    connect(m_update, &updateInterface::fileDownloaded, this,
            &autoUpdateInstance::checkDownloadedFile, Qt::UniqueConnection);
    connect(m_update, &updateInterface::updateSucceeded, this,
            &autoUpdateInstance::updateSucceeded, Qt::UniqueConnection);
    connect(m_update, &updateInterface::updateFailed, this,
            &autoUpdateInstance::updateFailed, Qt::UniqueConnection);
}

void autoUpdateInstance::checkForUpdate()
{
    // The flag is not reset, even when the check could not start.
    if (m_started)
        return;
    m_started = true;
    m_check->chkUpdate();
}

void autoUpdateInstance::compareVersions()
{
    m_check->compareXMLVersion();
}

void autoUpdateInstance::checkDownloadedFile()
{
    m_update->extractAndChkMd5File_Soft();
}

void autoUpdateInstance::downloadFile()
{
    m_update->downloadFile();
}
