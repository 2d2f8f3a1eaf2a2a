#include "links/QcResultImporter.h"

#include "database/QcNumber.h"
#include "database/SampleStore.h"
#include "foundation/LogCategories.h"
#include "links/Hl7Text.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"

QcResultImporter::QcResultImporter(bool takeRecordTargets, const QString &source)
    : m_takeRecordTargets(takeRecordTargets)
    , m_source(source.isEmpty() ? QStringLiteral("an analyzer") : source)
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
        result.measured = QcNumber::readSent(part.fieldView(OruResultMessage::ResultText),
                                             QcNumber::Kind::Result, &result.result);
        result.unit = Hl7Text::unescape(part.field(OruResultMessage::Unit));
        const QStringView time = part.fieldView(OruResultMessage::ObservationTime);
        result.chkDatetime = RecordFields::checkTimeOf(time);
        // One unreadable time would file every later such result of the test under the
        // same moment, where the key refuses them: the run is not stored.
        if (result.chkDatetime < 0) {
            *error = QStringLiteral("unreadable observation time \"%1\"").arg(time.left(32));
            return false;
        }
        if (part.positionCount() >= OruResultMessage::QcTargetPositions) {
            result.takeSentTargets(part.fieldView(OruResultMessage::Target),
                                   part.fieldView(OruResultMessage::TargetSd));
        }
        r.results.append(result);
    }
    *run = r;
    return true;
}

QString QcResultImporter::describe(const QcRun &run, const QcRun::Result &result)
{
    return QStringLiteral("of %1 (lot \"%2\", test \"%3\", checked %4, %5)")
        .arg(run.machineId, result.lot, result.name,
             RecordFields::recordTimeText(result.chkDatetime),
             QString::number(result.chkDatetime));
}

StoreResult QcResultImporter::import(const QString &text) const
{
    return import(OruResultMessage(text));
}

StoreResult QcResultImporter::import(const OruResultMessage &message) const
{
    QcRun run;
    QString error;
    if (!readRun(message, &run, &error)) {
        qCWarning(lcLinks).noquote() << "QC result record from" << m_source
                                     << "skipped:" << error;
        return StoreResult::unchanged(message.isUsable() ? ImportOutcome::Malformed
                                                         : ImportOutcome::Ignored);
    }
    const QString cut = message.partsCutShort();
    if (!cut.isEmpty()) {
        qCWarning(lcLinks).noquote() << "QC record of" << run.machineId << "from" << m_source
                                     << "cut short:" << cut;
    }
    if (!reportUnmeasured(message, run))
        return StoreResult::unchanged(ImportOutcome::Ignored);
    if (m_takeRecordTargets)
        reportUnusableTargets(message, run);
    const StoreResult result = SampleStore::instance()->store(run, m_takeRecordTargets);
    if (result.isRefused()) {
        qCWarning(lcLinks).noquote() << "QC run of" << run.machineId << "from" << m_source
                                     << "not stored: the database refused it";
    }
    return result;
}

void QcResultImporter::reportUnusableTargets(const OruResultMessage &message,
                                             const QcRun &run) const
{
    for (int i = 0; i < run.results.size(); ++i) {
        const QcRun::Result &result = run.results.at(i);
        const OruResultPart &part = message.parts().at(i);
        if (!result.measured || result.carriesTarget
            || part.positionCount() < OruResultMessage::QcTargetPositions)
            continue;
        const QStringView target = part.fieldView(OruResultMessage::Target);
        const QStringView sd = part.fieldView(OruResultMessage::TargetSd);
        double unused = 0;
        const QcRun::SentTargets sent = QcRun::readSentTargets(target, sd, &unused, &unused);
        if (sent != QcRun::SentTargets::TargetUnusable && sent != QcRun::SentTargets::SdUnusable)
            continue;
        const QStringView text = sent == QcRun::SentTargets::TargetUnusable ? target : sd;
        qCWarning(lcLinks).noquote()
            << QStringLiteral("QC target and SD %1 from %2: \"%3\" is no usable number, the "
                              "earlier run's or the lot's target and SD apply")
                   .arg(describe(run, result), m_source, text.left(32).toString());
    }
}

bool QcResultImporter::reportUnmeasured(const OruResultMessage &message, const QcRun &run) const
{
    bool any = false;
    for (int i = 0; i < run.results.size(); ++i) {
        const QcRun::Result &result = run.results.at(i);
        any = any || result.measured;
        if (result.measured)
            continue;
        const QStringView text =
            message.parts().at(i).fieldView(OruResultMessage::ResultText).left(32);
        qCWarning(lcLinks).noquote()
            << QStringLiteral("QC result %1 from %2 not stored: \"%3\" is no measured value")
                   .arg(describe(run, result), m_source, text.toString());
    }
    if (!any) {
        qCWarning(lcLinks).noquote()
            << "QC record of" << run.machineId << "from" << m_source << "ignored:"
            << (run.results.isEmpty() ? "it holds no readable result part"
                                      : "no result part holds a measured value");
    }
    return any;
}
