/*
 * Turns one result message into a patient sample held in memory. The header positions are read
 * first, then each result part becomes one test, and the check time and machine number that
 * identify the sample are tested last. The work is done on a local sample that is copied out only
 * at the end, so a false return leaves the caller's sample untouched and gives the reason in the
 * error text.
 */
#include "links/PatientSample.h"

#include "database/UnitConversion.h"
#include "links/Hl7Text.h"
#include "links/OruResultMessage.h"

namespace {
const QString kUnknown = QStringLiteral("未知");

QString textAt(const OruResultMessage &message, int position)
{
    return Hl7Text::unescape(message.field(position));
}

// The comparison is exact and comes after unescaping, so a field holding just "未知" comes out as an
// empty string, while a longer text containing that word is kept.
QString knownText(const OruResultMessage &message, int position)
{
    const QString text = textAt(message, position);
    return text == kUnknown ? QString() : text;
}
}

bool PatientSample::read(const OruResultMessage &message, PatientSample *sample, QString *error)
{
    if (!message.isUsable()) {
        *error = QStringLiteral("record of %1 positions, 100 needed")
                     .arg(message.positionCount());
        return false;
    }
    PatientSample s;
    // The version decides how the interference field is read and which panel fields count.
    const int version = message.version();
    s.machineId = message.machineId();
    s.name = knownText(message, OruResultMessage::PatientName);
    s.patientId = knownText(message, OruResultMessage::PatientNumber);
    const QStringView checkText = message.fieldView(OruResultMessage::CheckTime);
    // The age is worked out against the date of the check, not today's, so a record read again
    // later gives the same age.
    s.age = RecordFields::ageOf(message.fieldView(OruResultMessage::BirthDate),
                                RecordFields::dateOf(checkText));
    s.sex = RecordFields::sexOf(message.fieldView(OruResultMessage::Sex));
    s.chkDatetime = RecordFields::checkTimeOf(checkText);
    s.office = textAt(message, OruResultMessage::Office);
    s.patientType = textAt(message, OruResultMessage::PatientType);
    s.sampleType = textAt(message, OruResultMessage::SampleType);
    s.idCard = textAt(message, OruResultMessage::IdCard);
    s.panelInfo = textAt(message, OruResultMessage::PanelInfo);
    s.panelId = RecordFields::toInt(message.fieldView(OruResultMessage::PanelId));

    const RecordFields::Interference interference =
        RecordFields::interferenceOf(message.fieldView(OruResultMessage::Interference), version);
    s.errcode = interference.code;
    s.grade = interference.grade;
    // Only version 3 has its lot and index read. Older records get a lot of one space, newer ones
    // keep the empty default, and both get index -1.
    if (version < 3) {
        s.panelLot = QStringLiteral(" ");
        s.panelIndex = -1;
    } else if (version == 3) {
        s.panelLot = textAt(message, OruResultMessage::PanelLot);
        s.panelIndex = RecordFields::toInt(message.fieldView(OruResultMessage::PanelIndex));
    } else {
        // Newer records carry no lot or index we can read; -1 is what "not carried" means.
        s.panelIndex = -1;
    }
    // This must stay after the panel number is read above, since it overwrites it.
    if (version == 0)
        s.panelId = -1;

    // SI holds until a test measured in conventional units turns up, and no later test switches it
    // back: SI, Common, SI gives "Common". A record without parts stays "SI".
    s.unitType = QStringLiteral("SI");
    for (const OruResultPart &part : message.parts()) {
        PatientSample::Test test;
        test.id = RecordFields::toInt(part.fieldView(OruResultMessage::TestId));
        test.name = Hl7Text::unescape(part.field(OruResultMessage::TestName));
        const RecordFields::Result result =
            RecordFields::resultOf(part.fieldView(OruResultMessage::ResultText));
        test.result = result.value;
        test.mark = result.mark;
        test.unit = Hl7Text::unescape(part.field(OruResultMessage::Unit));
        const RecordFields::Range range =
            RecordFields::rangeOf(part.fieldView(OruResultMessage::ReferenceRange));
        test.low = range.low;
        test.high = range.high;
        if (UnitConversion::unitSystemOf(test.name, test.unit) == QLatin1String("Common"))
            s.unitType = QStringLiteral("Common");
        s.tests.append(test);
    }

    // A sample is known by its check time and machine; without them it cannot be told
    // from any other, and storing it would shadow every later record as a "duplicate".
    if (s.chkDatetime < 0) {
        *error = QStringLiteral("unreadable check time \"%1\"").arg(checkText.left(32));
        return false;
    }
    if (s.machineId.isEmpty()) {
        *error = QStringLiteral("no machine number");
        return false;
    }
    *sample = s;
    return true;
}

