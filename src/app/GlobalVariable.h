#pragma once

#include <QAtomicInt>
#include <QList>
#include <QString>
#include <QStringList>

class QDeviceWatcher;

// Process-wide values several areas share. Only the restore time crosses threads (written by
// the MongoDB thread, read by the GUI thread); everything else belongs to the GUI thread.
class GlobalVariable final
{
public:
    GlobalVariable() = delete;

    static QString gs_serveraddress;
    static QAtomicInt gs_restoretime;
    static QStringList gs_testnames;
    static QStringList gs_printuids;
    static QList<int> gs_printpanelids;
    static bool gs_hasadditem;
    static QString gs_qcchkdatetimes;
    static QString gs_qcmachineids;
    static QDeviceWatcher *gs_devicewatcher;
};
