#include "links/QcResultImporter.h"

#include "database/SampleStore.h"
#include "foundation/LogCategories.h"
#include "links/Hl7Text.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"

QcResultImporter::QcResultImporter(bool takeRecordTargets)
    : m_takeRecordTargets(takeRecordTargets)
{
}

bool QcResultImporter::readRun(const OruResultMessage &message, QcRun *run, QString *error)
{
    if (!message.isUsable()) {
        *error = QStringLiteral("record of %1 positions, 100 needed")
                     .arg(message.positionCount());
        return false;
    }
    QcRun r;
    r.machineId = message.machineId();
    r.panelId = RecordFields::toInt(message.fieldView(OruResultMessage::PanelId));
    r.panelLot = Hl7Text::unescape(message.field(OruResultMessage::PanelLot));
    r.panelIndex = RecordFields::toInt(message.fieldView(OruResultMessage::PanelIndex));
    r.panelInfo = Hl7Text::unescape(message.field(OruResultMessage::PanelInfo));
    if (r.machineId.isEmpty()) {
        *error = QStringLiteral("no machine number");
        return false;
    }
    for (const OruResultPart &part : message.parts()) {
        QcRun::Result result;
        result.lot = Hl7Text::unescape(part.field(OruResultMessage::ControlLot));
        result.name = Hl7Text::unescape(part.field(OruResultMessage::TestName));
        result.result = RecordFields::toDouble(part.fieldView(OruResultMessage::ResultText));
        result.unit = Hl7Text::unescape(part.field(OruResultMessage::Unit));
        const QStringView time = part.fieldView(OruResultMessage::ObservationTime);
        result.chkDatetime = RecordFields::checkTimeOf(time);
        // One unreadable time would file every later such result of the test under the
        // same moment, where the key refuses them: the run is not stored.
        if (result.chkDatetime < 0) {
            *error = QStringLiteral("unreadable observation time \"%1\"").arg(time.left(32));
            return false;
        }
        const QStringView target = part.fieldView(OruResultMessage::Target);
        const QStringView sd = part.fieldView(OruResultMessage::TargetSd);
        result.carriesTarget = part.positionCount() >= OruResultMessage::QcTargetPositions
                               && !target.isEmpty() && !sd.isEmpty();
        if (result.carriesTarget) {
            result.target = RecordFields::toDouble(target);
            result.sd = RecordFields::toDouble(sd);
        }
        r.results.append(result);
    }
    *run = r;
    return true;
}

ImportOutcome QcResultImporter::import(const QString &text) const
{
    return import(OruResultMessage(text));
}

ImportOutcome QcResultImporter::import(const OruResultMessage &message) const
{
    QcRun run;
    QString error;
    if (!readRun(message, &run, &error)) {
        qCWarning(lcLinks).noquote() << "QC result record skipped:" << error;
        return message.isUsable() ? ImportOutcome::Malformed : ImportOutcome::Ignored;
    }
    const ImportOutcome outcome = SampleStore::instance()->store(run, m_takeRecordTargets);
    if (outcome == ImportOutcome::Failed) {
        qCWarning(lcLinks).noquote() << "QC run of" << run.machineId
                                     << "not stored: the database refused it";
    }
    return outcome;
}
