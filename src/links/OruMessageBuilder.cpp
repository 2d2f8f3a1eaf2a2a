#include "links/OruMessageBuilder.h"

#include "database/ResultText.h"
#include "database/UnitConversion.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/Hl7Text.h"
#include "links/LisTestList.h"
#include "links/PatientWords.h"

#include <QStringList>

namespace {
const QString kTimeFormat = QStringLiteral("yyyyMMddHHmmss");

// One segment: its name, each field with a "|" in front, and a closing "|".
class Segment
{
public:
    explicit Segment(const QString &start) : m_text(start) {}
    Segment &add(const QString &field)
    {
        m_text += QLatin1Char('|');
        m_text += field;
        return *this;
    }
    Segment &empty(int count)
    {
        m_text += QString(count, QLatin1Char('|'));
        return *this;
    }
    // Text from outside (the analyzer or the operator) cannot shift the fields behind it.
    Segment &text(const QString &field) { return add(Hl7Text::escape(field)); }
    QString finish() const { return m_text + QLatin1Char('|'); }

private:
    QString m_text;
};

// The age was read on the check day, so the birth date counts back from the check (China's
// wall clock, as the check times of the message): the same sample gives the same PID-7 however
// long after its check it is sent.
QString birthText(const LisPatientRecord &record)
{
    if (record.age.isEmpty() || PatientWords::isUnknown(record.age))
        return {};
    if (!record.checkDate.isValid() || !record.checkTime.isValid())
        return {}; // nothing to count back from
    bool ok = false;
    const int n = record.age.trimmed().toInt(&ok);
    const int age = ok ? n : 0;
    QDate birth;
    switch (PatientWords::ageUnitOf(record.ageUnit)) {
    case PatientWords::AgeUnit::Years: birth = record.checkDate.addYears(-age); break;
    case PatientWords::AgeUnit::Months: birth = record.checkDate.addMonths(-age); break;
    default: birth = record.checkDate.addDays(-age); break;
    }
    return birth.toString(QStringLiteral("yyyyMMdd"))
           + record.checkTime.toString(QStringLiteral("HHmmss"));
}

QString sexLetter(const QString &sex)
{
    if (PatientWords::isMale(sex))
        return QStringLiteral("M");
    if (PatientWords::isFemale(sex))
        return QStringLiteral("F");
    return QStringLiteral("O");
}

QString markText(const QString &mark)
{
    QString text = mark;
    if (text.contains(QChar(0x2265)))
        text.replace(QChar(0x2265), QLatin1String(">="));
    else if (text.contains(QChar(0x2264)))
        text.replace(QChar(0x2264), QLatin1String("<="));
    return text;
}

QString resultSegment(int index, const SampleTest &test, const QString &checkText)
{
    const QString unitSystem = UnitConversion::unitSystemOf(test.Test_Name, test.Test_Unit);
    QString value = ResultText::formatResult(test.Test_Name, test.Test_Result, unitSystem);
    if (test.Test_Name == QLatin1String("A/G") && test.Test_Result > 0)
        value += QLatin1String("/1");

    const bool measured = GlobalVariable::isAnalyzerTest(test.Test_Name);
    // A marked result is stored as 0 with its mark; a result of 0 without a mark is a
    // measured 0 and goes out as such.
    const bool marked = test.Test_Result == 0 && measured && !test.Result_Mark.isEmpty();
    // What the operator typed as an added test's result that is no number ("阳性") is stored
    // as its mark beside a 0: it goes out as typed, as the report prints it, never as a 0,
    // and without a flag, which nothing here can tell.
    const bool typedWord = test.Test_Result == 0 && !measured && !test.Result_Mark.isEmpty()
                           && test.Result_Mark != QLatin1String("0");
    const QString shown = marked || typedWord ? markText(test.Result_Mark) : value;

    QString flag = QStringLiteral("N");
    if (typedWord) {
        flag.clear();
    } else if (marked) {
        flag = test.Result_Mark.contains(QChar(0x2265)) ? QStringLiteral("H")
                                                         : QStringLiteral("L");
    } else if (test.Test_Result == 0 && !measured) {
        flag = QStringLiteral("N");
    } else if (test.Test_RRLLimit > test.Test_Result) {
        flag = QStringLiteral("L");
    } else if (test.Test_Result > test.Test_RRULimit) {
        flag = QStringLiteral("H");
    }
    const QString range = ResultText::general(test.Test_RRLLimit) + QLatin1Char('-')
                          + ResultText::general(test.Test_RRULimit);

    return Segment(QStringLiteral("OBX"))
        .add(QString::number(index + 1))
        .add(QStringLiteral("ST"))
        .empty(1)
        .text(test.Test_Name)
        .text(shown)
        .text(test.Test_Unit)
        .add(range)
        .add(flag)
        .empty(4)
        .text(shown)
        .add(checkText)
        .empty(3)
        .add(ResultText::general(test.Test_LRLLimit))
        .add(ResultText::general(test.Test_LRULimit))
        .finish();
}
}

bool goesToTheLis(const SampleTest &test)
{
    return GlobalVariable::isAnalyzerTest(test.Test_Name) || test.Test_Result != 0
           || !test.Result_Mark.isEmpty();
}

QByteArray buildOruMessage(LisPatientRecord record)
{
    const QDateTime now = Clock::now();
    const QString checkText = record.checkDate.toString(QStringLiteral("yyyyMMdd"))
                              + record.checkTime.toString(QStringLiteral("HHmmss"));

    QStringList segments;
    segments << Segment(QStringLiteral("MSH|^~\\&"))
                    .add(QStringLiteral("1"))
                    .add(QStringLiteral("RavelleM"))
                    .empty(2)
                    .add(now.toString(kTimeFormat))
                    .add(QStringLiteral("2"))
                    .add(QStringLiteral("ORU^R01"))
                    .add(QStringLiteral("1"))
                    .add(QStringLiteral("p"))
                    .add(QStringLiteral("2.3.1"))
                    .text(record.machineId)
                    .empty(2)
                    .add(QStringLiteral("0"))
                    .empty(1)
                    .add(QStringLiteral("ASCII"))
                    .empty(2)
                    .finish();
    segments << Segment(QStringLiteral("PID"))
                    .add(QStringLiteral("1"))
                    .empty(1)
                    .text(record.patientId)
                    .empty(1)
                    .text(record.patientName)
                    .empty(1)
                    .add(birthText(record))
                    .add(sexLetter(record.sex))
                    .empty(9)
                    .text(record.patientType)
                    .empty(2)
                    .text(record.idCard)
                    .empty(9)
                    .finish();
    segments << Segment(QStringLiteral("OBR"))
                    .add(QStringLiteral("1"))
                    .empty(1)
                    .text(record.patientId)
                    .add(QStringLiteral("1^1"))
                    .empty(2)
                    .add(checkText)
                    .empty(7)
                    .text(record.sampleType)
                    .empty(1)
                    .text(record.office)
                    .text(record.interference)
                    .empty(26)
                    .add(QString::number(record.panel.Panel_ID))
                    .text(record.panel.Panel_Lot)
                    .add(QString::number(record.panel.Panel_Index))
                    .finish();
    int sent = 0;
    for (const SampleTest &test : LisTestList::deserialize(record.tests)) {
        if (goesToTheLis(test))
            segments << resultSegment(sent++, test, checkText);
    }

    QByteArray message;
    for (const QString &segment : segments) {
        message += Hl7Text::toGb2312(segment);
        message += '\r';
    }
    return message;
}
