/*
 * Runs the closing steps in a fixed order, with the database closed last because the steps before
 * it may still store results. Workers that overrun their time are logged and reported in the
 * return value, but the remaining steps run all the same.
 */
#include "app/ProgramShutdown.h"

#include "cloud/CloudServices.h"
#include "database/AccessInterface.h"
#include "foundation/LogCategories.h"
#include "links/KeptCableResults.h"
#include "links/KeptResultsNote.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QTextStream>

void ProgramShutdown::finishKeptResults(bool boxes)
{
    KeptCableResults *kept = KeptCableResults::current();
    if (!kept)
        return;
    const QList<KeptResult> lost = kept->finish();
    if (lost.isEmpty())
        return;
    const QString text = KeptResultsNote::lostText(lost);
    // Written before the box, which blocks until it is answered, so the text is out even if nobody
    // is there.
    QTextStream(stderr) << "vexaline: " << text << Qt::endl;
    if (boxes) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("MainWindow", "警告"), text,
                              QMessageBox::Ok);
    }
}

bool ProgramShutdown::run(int workerMs, bool boxes)
{
    const bool ended = CloudServices::shutdown(workerMs);
    if (!ended)
        qCWarning(lcApp) << "the cloud worker threads did not end in time";
    // Results the workers queued for the database before they stopped.
    QCoreApplication::sendPostedEvents();
    finishKeptResults(boxes);
    AccessInterface::instance()->closeDB();
    return ended;
}
