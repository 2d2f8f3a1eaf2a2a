#include "app/ProgramShutdown.h"

#include "cloud/CloudServices.h"
#include "database/AccessInterface.h"
#include "foundation/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>

bool ProgramShutdown::run(int workerMs)
{
    const bool ended = CloudServices::shutdown(workerMs);
    if (!ended)
        qCWarning(lcApp) << "the cloud worker threads did not end in time";
    // Results the workers queued for the database before they stopped.
    QCoreApplication::sendPostedEvents();
    AccessInterface::instance()->closeDB();
    return ended;
}
