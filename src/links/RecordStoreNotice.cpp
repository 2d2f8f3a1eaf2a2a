#include "links/RecordStoreNotice.h"

#include "database/StoreResult.h"
#include "foundation/LogCategories.h"

RecordStoreNotice *RecordStoreNotice::instance()
{
    static RecordStoreNotice *const notice = new RecordStoreNotice;
    return notice;
}

void RecordStoreNotice::notStored(const QString &machineId, const QString &reason)
{
    qCWarning(lcLinks).noquote() << QStringLiteral("the result of analyzer %1 was not stored: %2")
                                        .arg(machineId, reason);
    emit resultNotStored(machineId, reason);
}

void RecordStoreNotice::refusedByDatabase(const QString &machineId, const StoreResult &refusal)
{
    notStored(machineId, tr("数据库拒绝写入：%1").arg(refusal.reason()));
}

void RecordStoreNotice::stored(const QString &machineId)
{
    emit resultStored(machineId);
}
