#include "cloud/autoUpdateInstance.h"

#include "cloud/checkVersion.h"
#include "cloud/updateInterface.h"

autoUpdateInstance *autoUpdateInstance::instance()
{
    static autoUpdateInstance *const object = new autoUpdateInstance;
    return object;
}

autoUpdateInstance::autoUpdateInstance()
    : QObject(nullptr)
    , m_check(new checkVersion(this))
    , m_update(new updateInterface(this))
{
    connect(m_check, &checkVersion::Signals_downloadFinished, this,
            &autoUpdateInstance::Slots_compareXMLVersion, Qt::UniqueConnection);
    connect(m_check, &checkVersion::Signals_findNewVersion, this,
            &autoUpdateInstance::Signals_findNewVersion, Qt::UniqueConnection);
    connect(m_update, &updateInterface::Signals_downloadProgress, this,
            &autoUpdateInstance::Signals_downloadProgress, Qt::UniqueConnection);
    connect(m_update, &updateInterface::Signals_fileDownloadFinished, this,
            &autoUpdateInstance::Slots_fileDownloadFinished, Qt::UniqueConnection);
    connect(m_update, &updateInterface::Signals_updateSuccessed, this,
            &autoUpdateInstance::Signals_updateSuccessed, Qt::UniqueConnection);
    connect(m_update, &updateInterface::Signals_updateFailed, this,
            &autoUpdateInstance::Signals_updateFailed, Qt::UniqueConnection);
}

void autoUpdateInstance::Slots_chkUpdate()
{
    if (m_started)
        return;
    m_started = true;
    m_check->chkUpdate();
}

void autoUpdateInstance::Slots_compareXMLVersion()
{
    m_check->compareXMLVersion();
}

void autoUpdateInstance::Slots_fileDownloadFinished()
{
    m_update->extractAndChkMd5File_Soft();
}

void autoUpdateInstance::downloadFile()
{
    m_update->downloadFile();
}
