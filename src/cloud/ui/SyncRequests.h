#pragma once

#include "foundation/ConnectionKind.h"

#include <QByteArray>
#include <QDateTime>

// What the sync dialog asks of the window that hosts the analyzer links (the main window):
// the connection kind, and sending a period's request down the links of that kind.
class SyncRequests
{
public:
    virtual ~SyncRequests() = default;

    virtual ConnectionKind connectionKind() const = 0;
    // The request goes to every identified cable analyzer.
    virtual void sendSerialSyncRequest(const QByteArray &request) = 0;
    virtual void sendLanSyncRequest(QDateTime begin, QDateTime end) = 0;
};
