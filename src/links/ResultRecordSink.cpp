#include "links/ResultRecordSink.h"

#include "foundation/LogCategories.h"
#include "links/LISComInterface.h"
#include "links/LisSampleMessage.h"
#include "links/OruResultMessage.h"
#include "links/RecordStoreNotice.h"
#include "links/ResultRecordImport.h"

#include <QCoreApplication>
#include <QTextCodec>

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
    LISComInterface *lis = LISComInterface::instance();
    if (!lis->isOpen())
        return;
    static QTextCodec *const gb2312 = QTextCodec::codecForName("GB2312");
    const QString text = gb2312 ? gb2312->toUnicode(record) : QString::fromLatin1(record);
    lis->queueFrame(record, ResultRecordImport::sampleKeyOf(text));
}

bool ResultRecordSink::storeRecord(const QString &text, Origin origin, const QString &analyzer)
{
    const auto road = origin == Origin::Serial ? ResultRecordImport::Road::Serial
                                               : ResultRecordImport::Road::Lan;
    // Read once: the notices below name the record's machine.
    const OruResultMessage message(text);
    const StoreResult result = ResultRecordImport::importRecord(message, road, analyzer);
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
