#include "links/ResultRecordSink.h"

#include "foundation/LogCategories.h"
#include "links/LISComInterface.h"
#include "links/LisSampleMessage.h"
#include "links/OruResultMessage.h"
#include "links/ReceivedRecord.h"
#include "links/RecordStoreNotice.h"
#include "links/ResultRecordImport.h"

#include <QCoreApplication>

ResultRecordSink *ResultRecordSink::instance()
{
    static ResultRecordSink *const sink = new ResultRecordSink;
    return sink;
}

void ResultRecordSink::install()
{
    RecordSink::setCurrent(instance());
}

void ResultRecordSink::forwardToLis(const ReceivedRecord &record)
{
    // Nothing leaves while the LIS port is closed; a stalled LIS costs the link nothing (the
    // frame waits in the port's queue, bounded by its write time-out).
    LISComInterface *lis = LISComInterface::instance();
    if (!lis->isOpen())
        return;
    lis->queueFrame(record.bytes(), record.sampleKey());
}

bool ResultRecordSink::storeRecord(const ReceivedRecord &record, Origin origin,
                                   const QString &analyzer)
{
    // The notices below name the record's machine.
    const OruResultMessage &message = record.message();
    const StoreResult result = ResultRecordImport::importRecord(message, origin, analyzer);
    if (!result.isRefused() && result.outcome() != ImportOutcome::Malformed) {
        if (result.isStored())
            RecordStoreNotice::instance()->stored(message.machineId());
        return true;
    }
    const QString machine = message.machineId();
    const QString shown = machine.isEmpty() ? QStringLiteral("?") : machine;
    if (result.isRefused()) {
        RecordStoreNotice::instance()->refusedByDatabase(shown, result);
        return false;
    }
    RecordStoreNotice::instance()->notStored(
        shown,
        QCoreApplication::translate("ResultRecordSink", "记录的检测时间或仪器编号无法读取"));
    return false;
}

void ResultRecordSink::forwardStoredSample(const SampleKey &key)
{
    LISComInterface *lis = LISComInterface::instance();
    if (!lis->isOpen())
        return;
    const QByteArray message = LisSampleMessage::ofStoredSample(key);
    if (message.isEmpty())
        qCWarning(lcLinks) << "LIS: sample" << key.patientUid() << "is not stored; nothing sent";
    else
        lis->queueFrame(message, key);
}
