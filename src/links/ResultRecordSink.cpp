#include "links/ResultRecordSink.h"

#include "foundation/LogCategories.h"
#include "links/KeptCableResults.h"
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

ResultRecordSink::ResultRecordSink() = default;

ResultRecordSink::~ResultRecordSink() = default;

void ResultRecordSink::install()
{
    ResultRecordSink *sink = instance();
    // Of the working folder in use now (a test's folder changes from case to case).
    sink->m_kept.reset();
    sink->m_kept = std::make_unique<KeptCableResults>();
    RecordSink::setCurrent(sink);
    sink->m_kept->resume();
}

void ResultRecordSink::forwardToLis(const ReceivedRecord &record)
{
    // Nothing leaves while the LIS port is closed (the port counts what a LIS missed); a
    // stalled LIS costs the link nothing (the frame waits in the port's queue, bounded by its
    // write time-out).
    LISComInterface::instance()->queueFrame(record.bytes(), record.sampleKey());
}

RecordSink::Fate ResultRecordSink::storeRecord(const ReceivedRecord &record, Origin origin,
                                               const QString &analyzer)
{
    // The cable has no acknowledgement: a result the database refused is kept and stored
    // again. Those kept go first, so that they are stored in the order they came.
    KeptCableResults *kept = origin == Origin::Serial ? m_kept.get() : nullptr;
    if (kept)
        kept->storeWaiting();
    // The notices below name the record's machine.
    const OruResultMessage &message = record.message();
    const StoreResult result = ResultRecordImport::importRecord(message, origin, analyzer);
    if (!result.isRefused() && result.outcome() != ImportOutcome::Malformed) {
        if (result.isStored())
            RecordStoreNotice::instance()->stored(message.machineId());
        return Fate::Handled;
    }
    const QString machine = message.machineId();
    const QString shown = machine.isEmpty() ? QStringLiteral("?") : machine;
    if (result.isRefused()) {
        if (kept) {
            kept->keep(record, analyzer, result);
            return Fate::Kept;
        }
        RecordStoreNotice::instance()->refusedByDatabase(shown, result);
        return Fate::NotStored;
    }
    RecordStoreNotice::instance()->notStored(
        shown,
        QCoreApplication::translate("ResultRecordSink", "记录的检测时间或仪器编号无法读取"));
    return Fate::NotStored;
}

void ResultRecordSink::forwardStoredSample(const SampleKey &key)
{
    LISComInterface *lis = LISComInterface::instance();
    if (!lis->isOpen()) {
        lis->notSent(key);
        return;
    }
    const QByteArray message = LisSampleMessage::ofStoredSample(key);
    if (message.isEmpty())
        qCWarning(lcLinks) << "LIS: sample" << key.patientUid() << "is not stored; nothing sent";
    else
        lis->queueFrame(message, key);
}
