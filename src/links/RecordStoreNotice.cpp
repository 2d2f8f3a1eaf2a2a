#include "links/RecordStoreNotice.h"

#include "database/SampleStore.h"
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

void RecordStoreNotice::refusedByDatabase(const QString &machineId)
{
    notStored(machineId, tr("数据库拒绝写入：%1").arg(SampleStore::instance()->lastFailure()));
}

void RecordStoreNotice::stored(const QString &machineId)
{
    emit resultStored(machineId);
}
