#include "links/ResultRecordSink.h"

#include "foundation/LogCategories.h"
#include "links/LISComInterface.h"
#include "links/LisSampleMessage.h"
#include "links/ResultRecordImport.h"

ResultRecordSink *ResultRecordSink::instance()
{
    static ResultRecordSink *const sink = new ResultRecordSink;
    return sink;
}

void ResultRecordSink::install()
{
    RecordSink::setCurrent(instance());
}

void ResultRecordSink::forwardToLis(const QByteArray &record)
{
    // Nothing leaves while the LIS port is closed; a stalled LIS costs the link nothing (the
    // frame waits in the port's queue, bounded by its write time-out).
    LISComInterface::instance()->queueFrame(record);
}

bool ResultRecordSink::storeRecord(const QString &text, Origin origin)
{
    const auto road = origin == Origin::Serial ? ResultRecordImport::Road::Serial
                                               : ResultRecordImport::Road::Lan;
    switch (ResultRecordImport::parseRecord(text, road)) {
    case ImportOutcome::Malformed:
    case ImportOutcome::Failed:
        return false;
    default:
        return true;
    }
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
        lis->queueFrame(message);
}
