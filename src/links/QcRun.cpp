/*
 * Builds a QC run from a message and works out a control's target and SD in both unit systems. The
 * two jobs are separate: reading keeps the sent target and SD as text, while the conversions take
 * numbers. In a conversion the given side is kept exactly as it came, and only the computed side
 * is rounded.
 */
#include "links/QcRun.h"

#include "database/ResultText.h"
#include "database/UnitConversion.h"
#include "links/Hl7Text.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"

namespace {
const QString kSi = QStringLiteral("SI");
const QString kCommon = QStringLiteral("Common");

// Rounds by formatting the value as the test's result text in that unit system and parsing it
// back, so the number equals what that text shows.
double rounded(const QString &test, double value, const QString &unitSystem)
{
    return RecordFields::toDouble(ResultText::formatResult(test, value, unitSystem));
}
}

QcRun::Targets QcRun::fromSi(const QString &test, double target,
                                                   double sd)
{
    Targets t;
    t.targetSi = target;
    t.sdSi = sd;
    t.targetCommon = rounded(test, UnitConversion::siToCommon(test, target), kCommon);
    // The SD goes through the same conversion as the target. That fits a pure factor; a conversion
    // with an offset would shift the SD too.
    t.sdCommon = rounded(test, UnitConversion::siToCommon(test, sd), kCommon);
    return t;
}

QcRun::Targets QcRun::targetsOf(const QString &test, const QString &unit,
                                                      double target, double sd)
{
    // Any unit not recognised as "Common" is taken as SI, an unknown one included.
    if (UnitConversion::unitSystemOf(test, unit) != kCommon)
        return fromSi(test, target, sd);
    Targets t;
    t.targetCommon = target;
    t.sdCommon = sd;
    t.targetSi = rounded(test, UnitConversion::commonToSi(test, target), kSi);
    t.sdSi = rounded(test, UnitConversion::commonToSi(test, sd), kSi);
    return t;
}

bool QcRun::read(const OruResultMessage &message, QcRun *run, QString *error)
{
    if (!message.isUsable()) {
        *error = QStringLiteral("record of %1 positions, 100 needed")
                     .arg(message.positionCount());
        return false;
    }
    // Nothing reaches the caller's run until every part has been read, so one bad time discards
    // the results gathered before it.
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
        // Both are kept as the record spells them, neither unescaped nor parsed.
        result.target = part.field(OruResultMessage::Target);
        result.sd = part.field(OruResultMessage::TargetSd);
        // A target counts only together with its SD: "5.1" with an empty SD gives false, though
        // the text stays in the result.
        result.carriesTarget = part.positionCount() >= OruResultMessage::QcTargetPositions
                               && !result.target.isEmpty() && !result.sd.isEmpty();
        r.results.append(result);
    }
    *run = r;
    return true;
}

