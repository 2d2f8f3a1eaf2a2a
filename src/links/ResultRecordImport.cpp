/*
 * Picks the importer for a record by its length and kind, and derives the key that names its
 * sample. importRecord() builds the source text once, so its own warnings and the importer's name
 * the sender alike. A record it turns away never reaches an importer and comes back as Ignored.
 */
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

const char *ResultRecordImport::contextOf(RecordSink::Origin road)
{
    // Both results are string literals, so the pointer stays valid however long an importer keeps
    // it.
    return road == RecordSink::Origin::Serial ? "SerialCom" : "MainWindow";
}

QString ResultRecordImport::sourceOf(RecordSink::Origin road, const QString &analyzer)
{
    return QStringLiteral("the %1 analyzer %2")
        .arg(road == RecordSink::Origin::Serial ? QStringLiteral("cable") : QStringLiteral("LAN"),
             analyzer.isEmpty() ? QStringLiteral("(unnamed)") : analyzer);
}

StoreResult ResultRecordImport::importRecord(const OruResultMessage &message,
                                             RecordSink::Origin road, const QString &analyzer)
{
    const QString source = sourceOf(road, analyzer);
    // Tested before the kind, so a short record is reported by its length and not as an unknown
    // kind.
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
        return QcResultImporter(road == RecordSink::Origin::Serial, source).import(message);
    default:
        // Only the first 16 characters are quoted, which keeps a garbled field from flooding the
        // log.
        ignore(source, QStringLiteral("record kind \"%1\" is neither 0 (patient) nor 2 (QC)")
                           .arg(message.fieldView(OruResultMessage::RecordKind).left(16)));
        return StoreResult::unchanged(ImportOutcome::Ignored);
    }
}

SampleKey ResultRecordImport::sampleKeyOf(const OruResultMessage &message)
{
    SampleKey key;
    key.machineId = message.machineId();
    // A QC record without parts falls back to its own CheckTime field, since constFirst() needs a
    // non-empty list.
    const bool qc = message.kind() == OruResultMessage::QcRecord && !message.parts().isEmpty();
    // For example, "20240105103000" is 10:30 at UTC+8 and gives 1704421800, while a text of any
    // length but 14 gives -1.
    key.chkDatetime = RecordFields::checkTimeOf(
        qc ? message.parts().constFirst().fieldView(OruResultMessage::ObservationTime)
           : message.fieldView(OruResultMessage::CheckTime));
    return key;
}
