#include "links/ResultRecordSink.h"

#include "links/LISComInterface.h"
#include "links/ResultRecordImport.h"

#include <QDebug>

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
    // Nothing leaves while the LIS port is closed; a stalled LIS costs the link one bounded
    // wait and the record is still imported.
    LISComInterface::instance()->writeFramed(record);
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
    if (lis->isOpen() && !lis->sendSample(key))
        qWarning() << "LIS: sample" << key.patientUid() << "did not reach the LIS";
}
