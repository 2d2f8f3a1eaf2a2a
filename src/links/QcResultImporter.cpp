#include "links/QcResultImporter.h"

#include "database/AccessInterface.h"
#include "database/QCTestsqlTableModel.h"
#include "foundation/LogCategories.h"
#include "links/ImportTransaction.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"

#include <QDebug>
#include <QHash>
#include <QSqlQuery>

namespace {
const char kEarlierRun[] =
    "SELECT Target_Common, Target_SI, SD_Common, SD_SI FROM Table_QCResult "
    "WHERE Lot = ? AND Panel_ID = ? AND Test_Name = ? ORDER BY rowid LIMIT 1";
const char kLotTarget[] =
    "SELECT Target, SD FROM Table_Target_SD WHERE Lot = ? AND Test_Name = ? LIMIT 1";
const char kInsertRow[] =
    "INSERT OR IGNORE INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
    "Panel_Lot, Panel_Index, Test_Name, Test_Result, Test_Unit, Target_Common, Target_SI, "
    "SD_Common, SD_SI, Panel_Info) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}

QcResultImporter::QcResultImporter(bool takeRecordTargets)
    : m_takeRecordTargets(takeRecordTargets)
{
}

bool QcResultImporter::readRun(const OruResultMessage &message, QcRun *run, QString *error)
{
    return QcRun::read(message, run, error);
}

ImportOutcome QcResultImporter::import(const QString &text) const
{
    return import(OruResultMessage(text));
}

ImportOutcome QcResultImporter::import(const OruResultMessage &message) const
{
    QcRun run;
    QString error;
    if (!readRun(message, &run, &error)) {
        qCWarning(lcLinks).noquote() << "QC result record skipped:" << error;
        return message.isUsable() ? ImportOutcome::Malformed : ImportOutcome::Ignored;
    }
    return store(run);
}

ImportOutcome QcResultImporter::store(const QcRun &run) const
{
    if (run.results.isEmpty())
        return ImportOutcome::Ignored;
    ImportTransaction transaction;
    if (!transaction.isActive())
        return ImportOutcome::Failed;

    // First every test's targets, a later result of a test taking the place of an earlier.
    QHash<QString, QcRun::Targets> targets;
    QSqlQuery earlier(transaction.database());
    earlier.prepare(QLatin1String(kEarlierRun));
    QSqlQuery lot(transaction.database());
    lot.prepare(QLatin1String(kLotTarget));
    for (const QcRun::Result &result : run.results) {
        if (m_takeRecordTargets && result.carriesTarget) {
            targets.insert(result.name,
                           QcRun::targetsOf(result.name, result.unit,
                                     RecordFields::toDouble(result.target),
                                     RecordFields::toDouble(result.sd)));
            continue;
        }
        earlier.addBindValue(result.lot);
        earlier.addBindValue(run.panelId);
        earlier.addBindValue(result.name);
        if (!transaction.exec(earlier))
            return ImportOutcome::Failed;
        if (earlier.next()) {
            QcRun::Targets t;
            t.targetCommon = earlier.value(0).toDouble();
            t.targetSi = earlier.value(1).toDouble();
            t.sdCommon = earlier.value(2).toDouble();
            t.sdSi = earlier.value(3).toDouble();
            targets.insert(result.name, t);
            earlier.finish();
            continue;
        }
        earlier.finish();
        lot.addBindValue(result.lot);
        lot.addBindValue(result.name);
        if (!transaction.exec(lot))
            return ImportOutcome::Failed;
        if (lot.next()) {
            targets.insert(result.name, QcRun::fromSi(result.name, lot.value(0).toDouble(),
                                                      lot.value(1).toDouble()));
        }
        lot.finish();
    }

    QSqlQuery insert(transaction.database());
    insert.prepare(QLatin1String(kInsertRow));
    int added = 0;
    for (const QcRun::Result &result : run.results) {
        const QcRun::Targets t = targets.value(result.name);
        const QVariantList row = {
            run.machineId, result.lot, result.chkDatetime, run.panelId, run.panelLot,
            run.panelIndex, result.name, result.result, result.unit, t.targetCommon,
            t.targetSi, t.sdCommon, t.sdSi, run.panelInfo,
        };
        for (const QVariant &value : row)
            insert.addBindValue(value);
        if (!transaction.exec(insert))
            return ImportOutcome::Failed;
        added += insert.numRowsAffected() > 0 ? 1 : 0;
    }
    if (!transaction.commit())
        return ImportOutcome::Failed;
    if (added == 0)
        return ImportOutcome::Duplicate;
    refreshModel();
    return ImportOutcome::Stored;
}

void QcResultImporter::refreshModel()
{
    QCTestsqlTableModel *model = AccessInterface::instance()->qcResultModel();
    if (model && !model->isDirty())
        model->select();
}
