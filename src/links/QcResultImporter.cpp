/*
 * Reads a QC record into a run, logs what in it cannot be used, and passes the run to the sample
 * store. The checks go back to the message for the original texts and pair them with the results
 * by index, so they need the very message the run was read from. One flag, set at construction,
 * decides both whether unusable targets are reported and whether the store is told to take the
 * sent ones.
 */
#include "links/QcResultImporter.h"

#include "database/QcNumber.h"
#include "database/SampleStore.h"
#include "foundation/LogCategories.h"
#include "links/Hl7Text.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"

QcResultImporter::QcResultImporter(bool takeRecordTargets, const QString &source)
    : RecordImporter(source)
    , m_takeRecordTargets(takeRecordTargets)
{
}

bool QcResultImporter::readRun(const OruResultMessage &message, QcRun *run, QString *error)
{
    if (!message.isUsable()) {
        *error = QStringLiteral("record of %1 positions, 100 needed")
                     .arg(message.positionCount());
        return false;
    }
    // Filled locally and copied out at the end, so a failure at any part leaves the caller's run
    // as it was.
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
    // Each part adds exactly one result, an unmeasured one included, so result i always belongs to
    // part i. Both report methods rely on this; skipping a part here would make them quote the
    // wrong texts.
    for (const OruResultPart &part : message.parts()) {
        QcRun::Result result;
        result.lot = Hl7Text::unescape(part.field(OruResultMessage::ControlLot));
        result.name = Hl7Text::unescape(part.field(OruResultMessage::TestName));
        // A text that is no measured value does not fail the record. It only clears the flag, and
        // the result stays in the run.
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
        // A part with fewer positions has no room for a target and SD, so the result keeps its
        // defaults and nothing is read.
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
    // All five texts go into a single arg() call, which fills the places in one pass. A "%2"
    // inside a lot or test name sent by the analyzer therefore stays plain text instead of being
    // replaced.
    return QStringLiteral("of %1 (lot \"%2\", test \"%3\", checked %4, %5)")
        .arg(run.machineId, result.lot, result.name,
             RecordFields::recordTimeText(result.chkDatetime),
             QString::number(result.chkDatetime));
}

bool QcResultImporter::read(const OruResultMessage &message, QcRun *run, QString *error) const
{
    return readRun(message, run, error);
}

bool QcResultImporter::check(const OruResultMessage &message, const QcRun &run) const
{
    // This goes first because a run without any measured result ends here, and warnings about its
    // targets would be of no use.
    if (!reportUnmeasured(message, run))
        return false;
    // Where the link does not take sent targets, an unusable one changes nothing and is not worth
    // a warning.
    if (m_takeRecordTargets)
        reportUnusableTargets(message, run);
    return true;
}

StoreResult QcResultImporter::store(const QcRun &run) const
{
    // Unmeasured results are still in the run at this point; only their flag tells them from the
    // others.
    return SampleStore::instance()->store(run, m_takeRecordTargets);
}

QString QcResultImporter::recordKind() const
{
    return QStringLiteral("QC result record");
}

QString QcResultImporter::recordOf(const QcRun &run) const
{
    return QStringLiteral("QC record of %1").arg(run.machineId);
}

QString QcResultImporter::resultOf(const QcRun &run) const
{
    return QStringLiteral("QC run of %1").arg(run.machineId);
}

void QcResultImporter::reportUnusableTargets(const OruResultMessage &message,
                                             const QcRun &run) const
{
    for (int i = 0; i < run.results.size(); ++i) {
        const QcRun::Result &result = run.results.at(i);
        const OruResultPart &part = message.parts().at(i);
        // Passed over are results already reported as unmeasured, those that carry a target, and
        // parts too short to have sent one.
        if (!result.measured || result.carriesTarget
            || part.positionCount() < OruResultMessage::QcTargetPositions)
            continue;
        const QStringView target = part.fieldView(OruResultMessage::Target);
        const QStringView sd = part.fieldView(OruResultMessage::TargetSd);
        double unused = 0;
        // The texts are read again only for the verdict, so both numbers go into the same
        // throwaway variable.
        const QcRun::SentTargets sent = QcRun::readSentTargets(target, sd, &unused, &unused);
        if (sent != QcRun::SentTargets::TargetUnusable && sent != QcRun::SentTargets::SdUnusable)
            continue;
        // The log quotes the text at fault: for a target of "5.1" with an SD judged unusable, it
        // shows the SD.
        const QStringView text = sent == QcRun::SentTargets::TargetUnusable ? target : sd;
        qCWarning(lcLinks).noquote()
            << QStringLiteral("QC target and SD %1 from %2: \"%3\" is no usable number, the "
                              "earlier run's or the lot's target and SD apply")
                   .arg(describe(run, result), source(), text.left(32).toString());
    }
}

// Warns once for each unmeasured result and returns true as soon as one other result is measured.
// With three results, one of them "---", there is one warning and the run goes on.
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
                   .arg(describe(run, result), source(), text.toString());
    }
    // An empty run also ends here, since the loop never ran; the wording tells it from a run whose
    // parts all lack a value.
    if (!any) {
        qCWarning(lcLinks).noquote()
            << "QC record of" << run.machineId << "from" << source() << "ignored:"
            << (run.results.isEmpty() ? "it holds no readable result part"
                                      : "no result part holds a measured value");
    }
    return any;
}
