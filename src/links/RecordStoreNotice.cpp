/*
 * Turns storing outcomes into signals, with a log warning first when all or part of a result was
 * lost. Both full failures meet in announce(), which takes one text for the log and one for the
 * listeners.
 */
#include "links/RecordStoreNotice.h"

#include "database/StoreResult.h"
#include "foundation/LogCategories.h"

RecordStoreNotice *RecordStoreNotice::instance()
{
    // Created at the first call and never deleted, so the pointer stays valid until the process
    // ends.
    static RecordStoreNotice *const notice = new RecordStoreNotice;
    return notice;
}

void RecordStoreNotice::notStored(const QString &machineId, const QString &reason)
{
    announce(machineId, reason, reason);
}

void RecordStoreNotice::refusedByDatabase(const QString &machineId, const StoreResult &refusal)
{
    // The engine's words ("database or disk is full Unable to commit transaction") help
    // whoever reads the log; the operator is told what happened and what to do.
    announce(machineId, QStringLiteral("the database refused it: ") + refusal.reason(),
             refusal.operatorText());
}

void RecordStoreNotice::announce(const QString &machineId, const QString &logged,
                                 const QString &shown)
{
    // Both values go into one arg() call, so a "%2" inside the machine id is not taken for a
    // placeholder.
    qCWarning(lcLinks).noquote() << QStringLiteral("the result of analyzer %1 was not stored: %2")
                                        .arg(machineId, logged);
    emit resultNotStored(machineId, shown);
}

void RecordStoreNotice::stored(const QString &machineId)
{
    emit resultStored(machineId);
}

void RecordStoreNotice::partlyStored(const QString &machineId, const QString &logged,
                                     const QString &shown)
{
    // nospace() leaves the quotes Qt puts around a QString, so the id is logged quoted; the reason
    // goes in as a C string and appears bare.
    qCWarning(lcLinks).nospace() << "the result of analyzer " << machineId
                                 << " was stored without a part of it: "
                                 << logged.toUtf8().constData();
    emit resultPartlyStored(machineId, shown);
}
