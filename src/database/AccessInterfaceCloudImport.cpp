// The cloud result import of AccessInterface: Slots_insertToAccess and the two importers it
// calls. The MongoDB reader's Signals_queryResult is connected to the slot; the cloud area
// fills these in. Until then a cloud result is ignored (and logged), never half stored.
#include "database/AccessInterface.h"

#include <QDebug>

void AccessInterface::Slots_insertToAccess(QString cmd, QJsonObject document)
{
    if (cmd == QLatin1String("CMD_CHKRESULT"))
        insertChkResult(document);
    else if (cmd == QLatin1String("CMD_QCRESULT"))
        insertQCResult(document);
}

bool AccessInterface::insertChkResult(const QJsonObject &document)
{
    Q_UNUSED(document)
    qWarning() << "database: cloud patient results are not imported yet";
    return false;
}

bool AccessInterface::insertQCResult(const QJsonObject &document)
{
    Q_UNUSED(document)
    qWarning() << "database: cloud QC results are not imported yet";
    return false;
}
