#include "links/ResultRecordImport.h"

#include "foundation/LogCategories.h"
#include "links/OruResultMessage.h"
#include "links/PatientResultImporter.h"
#include "links/QcResultImporter.h"
#include "links/RecordFields.h"

namespace {

void ignore(const QString &source, const QString &why)
{
    qCWarning(lcLinks).noquote() << "Record from" << source << "ignored:" << why;
}

} // namespace

const char *ResultRecordImport::contextOf(Road road)
{
    return road == Road::Serial ? "SerialCom" : "MainWindow";
}

QString ResultRecordImport::sourceOf(Road road, const QString &analyzer)
{
    return QStringLiteral("the %1 analyzer %2")
        .arg(road == Road::Serial ? QStringLiteral("cable") : QStringLiteral("LAN"),
             analyzer.isEmpty() ? QStringLiteral("(unnamed)") : analyzer);
}

StoreResult ResultRecordImport::parseRecord(const QString &text, Road road,
                                            const QString &analyzer)
{
    return importRecord(OruResultMessage(text), road, analyzer);
}

StoreResult ResultRecordImport::importRecord(const OruResultMessage &message, Road road,
                                             const QString &analyzer)
{
    const QString source = sourceOf(road, analyzer);
    if (!message.isUsable()) {
        ignore(source, QStringLiteral("%1 fields, at least %2 needed")
                           .arg(message.positionCount())
                           .arg(int(OruResultMessage::UsablePositions)));
        return StoreResult::unchanged(ImportOutcome::Ignored);
    }
    switch (message.kind()) {
    case OruResultMessage::PatientRecord:
        return PatientResultImporter(contextOf(road), source).import(message);
    case OruResultMessage::QcRecord:
        return QcResultImporter(road == Road::Serial, source).import(message);
    default:
        ignore(source, QStringLiteral("record kind \"%1\" is neither 0 (patient) nor 2 (QC)")
                           .arg(message.fieldView(OruResultMessage::RecordKind).left(16)));
        return StoreResult::unchanged(ImportOutcome::Ignored);
    }
}

StoreResult ResultRecordImport::importPatientResult(const QString &text, Road road,
                                                    const QString &analyzer)
{
    return PatientResultImporter(contextOf(road), sourceOf(road, analyzer)).import(text);
}

StoreResult ResultRecordImport::importQcResult(const QString &text, Road road,
                                               const QString &analyzer)
{
    return QcResultImporter(road == Road::Serial, sourceOf(road, analyzer)).import(text);
}

SampleKey ResultRecordImport::sampleKeyOf(const OruResultMessage &message)
{
    SampleKey key;
    key.machineId = message.machineId();
    const bool qc = message.kind() == OruResultMessage::QcRecord && !message.parts().isEmpty();
    key.chkDatetime = RecordFields::checkTimeOf(
        qc ? message.parts().constFirst().fieldView(OruResultMessage::ObservationTime)
           : message.fieldView(OruResultMessage::CheckTime));
    return key;
}
