#include "links/ResultRecordImport.h"

#include "links/OruResultMessage.h"
#include "links/PatientResultImporter.h"
#include "links/QcResultImporter.h"
#include "links/RecordFields.h"

const char *ResultRecordImport::contextOf(Road road)
{
    return road == Road::Serial ? "SerialCom" : "MainWindow";
}

ImportOutcome ResultRecordImport::parseRecord(const QString &text, Road road)
{
    const OruResultMessage message(text);
    if (!message.isUsable())
        return ImportOutcome::Ignored;
    switch (message.kind()) {
    case OruResultMessage::PatientRecord:
        return PatientResultImporter(contextOf(road)).import(message);
    case OruResultMessage::QcRecord:
        return QcResultImporter(road == Road::Serial).import(message);
    default:
        return ImportOutcome::Ignored;
    }
}

ImportOutcome ResultRecordImport::importPatientResult(const QString &text, Road road)
{
    return PatientResultImporter(contextOf(road)).import(text);
}

ImportOutcome ResultRecordImport::importQcResult(const QString &text, Road road)
{
    return QcResultImporter(road == Road::Serial).import(text);
}

SampleKey ResultRecordImport::sampleKeyOf(const QString &text)
{
    const OruResultMessage message(text);
    SampleKey key;
    key.machineId = message.machineId();
    const bool qc = message.kind() == OruResultMessage::QcRecord && !message.parts().isEmpty();
    key.chkDatetime = RecordFields::checkTimeOf(
        qc ? message.parts().constFirst().fieldView(OruResultMessage::ObservationTime)
           : message.fieldView(OruResultMessage::CheckTime));
    return key;
}
