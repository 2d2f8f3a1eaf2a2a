/*
 * Turns an analyzer's result record, already split into positions, into a PatientSample and hands
 * it to the SampleStore. readSample does the reading: it takes the patient fields by position,
 * lets readPanel handle what depends on the record version, and adds one SampleTest per result
 * part. RecordFields parses numbers, dates and ranges, while free text is unescaped through
 * Hl7Text. A record that is too short, or has no readable check time or machine number, is refused
 * with an error text. The remaining methods word the messages about a record.
 */
#include "links/PatientResultImporter.h"

#include "database/SampleStore.h"
#include "database/UnitConversion.h"
#include "links/Hl7Text.h"
#include "links/OruResultMessage.h"
#include "links/RecordFields.h"

namespace {
const QString kUnknown = QStringLiteral("未知");

QString textAt(const OruResultMessage &message, int position)
{
    return Hl7Text::unescape(message.field(position));
}

// Used for the patient's name and number, where the placeholder word means the same as no entry
// and is stored as empty text. The comparison comes after unescaping, so it sees the text as it
// would be stored.
QString knownText(const OruResultMessage &message, int position)
{
    const QString text = textAt(message, position);
    return text == kUnknown ? QString() : text;
}

// A sex that is neither male nor female becomes AsWritten, which is also the result for a value
// outside the listed cases.
PatientSample::Sex sexOf(RecordFields::Sex sex)
{
    switch (sex) {
    case RecordFields::Sex::Male:
        return PatientSample::Sex::Male;
    case RecordFields::Sex::Female:
        return PatientSample::Sex::Female;
    case RecordFields::Sex::None:
        break;
    }
    return PatientSample::Sex::AsWritten;
}

// Years doubles as the fallback, while a missing unit stays None and is not turned into Years.
PatientSample::AgeUnit ageUnitOf(RecordFields::AgeUnit unit)
{
    switch (unit) {
    case RecordFields::AgeUnit::Months:
        return PatientSample::AgeUnit::Months;
    case RecordFields::AgeUnit::Days:
        return PatientSample::AgeUnit::Days;
    case RecordFields::AgeUnit::None:
        return PatientSample::AgeUnit::None;
    case RecordFields::AgeUnit::Years:
        break;
    }
    return PatientSample::AgeUnit::Years;
}

// The positions read here exist in every part the message lists, since it drops parts with fewer
// than 21 positions. The linearity limits are not set and keep SampleTest's defaults.
SampleTest testOf(const OruResultPart &part)
{
    SampleTest test;
    test.Test_ID = RecordFields::toInt(part.fieldView(OruResultMessage::TestId));
    test.Test_Name = Hl7Text::unescape(part.field(OruResultMessage::TestName));
    // One field yields both the number and its mark, so the two have to be stored together: a
    // marked result is kept as 0 beside its mark.
    const RecordFields::Result result =
        RecordFields::resultOf(part.fieldView(OruResultMessage::ResultText));
    test.Test_Result = result.value;
    test.Result_Mark = result.mark;
    test.Test_Unit = Hl7Text::unescape(part.field(OruResultMessage::Unit));
    const RecordFields::Range range =
        RecordFields::rangeOf(part.fieldView(OruResultMessage::ReferenceRange));
    test.Test_RRLLimit = range.low;
    test.Test_RRULimit = range.high;
    return test;
}

// What is read depends on the version: below 3 the lot is a single space and the index -1, at 3
// both come from the record, and above 3 the lot keeps PatientSample's default. Version text that
// is no number reads as 0 and so takes the oldest layout.
void readPanel(const OruResultMessage &message, PatientSample *s)
{
    const int version = message.version();
    s->panelInfo = textAt(message, OruResultMessage::PanelInfo);
    s->panelId = RecordFields::toInt(message.fieldView(OruResultMessage::PanelId));
    const RecordFields::Interference interference =
        RecordFields::interferenceOf(message.fieldView(OruResultMessage::Interference), version);
    s->errcode = interference.code;
    s->grade = interference.grade;
    if (version < 3) {
        s->panelLot = QStringLiteral(" ");
        s->panelIndex = -1;
    } else if (version == 3) {
        s->panelLot = textAt(message, OruResultMessage::PanelLot);
        s->panelIndex = RecordFields::toInt(message.fieldView(OruResultMessage::PanelIndex));
    } else {
        // Newer records carry no lot or index we can read; -1 is what "not carried" means.
        s->panelIndex = -1;
    }
    // Replaces the panel ID read above, so this has to stay behind that read; versions 1 and 2
    // keep theirs.
    if (version == 0)
        s->panelId = -1;
}
} // namespace

PatientResultImporter::PatientResultImporter(const char *context, const QString &source)
    : RecordImporter(source)
    , m_context(context)
{
}

bool PatientResultImporter::readSample(const OruResultMessage &message, PatientSample *sample,
                                       QString *error)
{
    // Comes first because the fixed positions below, up to 98, are sure to exist only in a usable
    // record.
    if (!message.isUsable()) {
        *error = QStringLiteral("record of %1 positions, 100 needed")
                     .arg(message.positionCount());
        return false;
    }
    // Filled as a local and copied out at the end, so the caller's sample is unchanged when false
    // is returned.
    PatientSample s;
    s.machineId = message.machineId();
    s.name = knownText(message, OruResultMessage::PatientName);
    s.patientId = knownText(message, OruResultMessage::PatientNumber);
    const QStringView checkText = message.fieldView(OruResultMessage::CheckTime);
    // The record carries a birth date, not an age. The age is worked out against the check date
    // rather than today, so reading the same record later gives the same age.
    const RecordFields::Age age = RecordFields::ageOf(
        message.fieldView(OruResultMessage::BirthDate), RecordFields::dateOf(checkText));
    s.age = age.number;
    s.ageUnit = ageUnitOf(age.unit);
    s.sex = sexOf(RecordFields::sexOf(message.fieldView(OruResultMessage::Sex)));
    s.chkDatetime = RecordFields::checkTimeOf(checkText);
    s.office = textAt(message, OruResultMessage::Office);
    s.patientType = textAt(message, OruResultMessage::PatientType);
    s.sampleType = textAt(message, OruResultMessage::SampleType);
    s.idCard = textAt(message, OruResultMessage::IdCard);
    readPanel(message, &s);
    s.tests.reserve(message.parts().size());
    for (const OruResultPart &part : message.parts()) {
        s.tests.append(testOf(part));
        const SampleTest &test = s.tests.constLast();
        // One test in the "Common" unit system is enough to set the type for the whole sample, and
        // later tests do not set it back.
        if (UnitConversion::unitSystemOf(test.Test_Name, test.Test_Unit)
            == QLatin1String("Common"))
            s.unitType = QStringLiteral("Common");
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

bool PatientResultImporter::read(const OruResultMessage &message, PatientSample *sample,
                                 QString *error) const
{
    return readSample(message, sample, error);
}

StoreResult PatientResultImporter::store(const PatientSample &sample) const
{
    return SampleStore::instance()->store(sample, m_context);
}

QString PatientResultImporter::recordKind() const
{
    return QStringLiteral("Patient result record");
}

QString PatientResultImporter::recordOf(const PatientSample &sample) const
{
    // Both values go into one arg() call, which fills the places in a single pass, so a "%2"
    // inside the machine number would stay plain text. The check time is shown as its stored
    // number, not as a date.
    return QStringLiteral("Patient result record of %1 at %2")
        .arg(sample.machineId, QString::number(sample.chkDatetime));
}

QString PatientResultImporter::resultOf(const PatientSample &sample) const
{
    return QStringLiteral("Patient result of %1 at %2")
        .arg(sample.machineId, QString::number(sample.chkDatetime));
}
