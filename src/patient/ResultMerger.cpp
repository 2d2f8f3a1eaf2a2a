#include "patient/ResultMerger.h"

#include <QSet>

namespace {

const QString kCommon = QStringLiteral("Common");

using Text = QString PatientRecord::*;

// The fourteen patient texts that must agree, else they become one blank.
const Text kAgreedTexts[] = {
    &PatientRecord::name,        &PatientRecord::patientId,    &PatientRecord::sex,
    &PatientRecord::age,         &PatientRecord::ageUnit,      &PatientRecord::office,
    &PatientRecord::patientType, &PatientRecord::sampleType,   &PatientRecord::bedId,
    &PatientRecord::diagnosis,   &PatientRecord::remark,       &PatientRecord::submitter,
    &PatientRecord::operatorName, &PatientRecord::reviewer,
};

// The key, the panel, the unit system and the analyzer's own findings come from the newest
// sample.
void takeNewest(const PatientRecord &newest, PatientRecord *merged)
{
    merged->unitType = newest.unitType;
    merged->machineId = newest.machineId;
    merged->panelLot = newest.panelLot;
    merged->panelId = newest.panelId;
    merged->panelIndex = newest.panelIndex;
    merged->errcode = newest.errcode;
    merged->idCard = newest.idCard;
    merged->grade = newest.grade;
    merged->panelInfo = newest.panelInfo;
}

// Every test of that name with the sample it belongs to, samples in their order and each
// sample's tests in theirs.
template <typename Visit>
void forEachTestNamed(const QList<ResultMerger::Sample> &samples, const QString &name,
                      Visit visit)
{
    for (const ResultMerger::Sample &sample : samples) {
        for (const SampleTest &test : sample.tests) {
            if (test.Test_Name == name)
                visit(sample, test);
        }
    }
}

} // namespace

bool ResultMerger::isLimitMark(const QString &mark)
{
    static const QStringList symbols = {
        QString::fromUtf8("≥"), QString::fromUtf8("≤"), QStringLiteral("---"),
        QStringLiteral(">="), QStringLiteral("<="),
    };
    for (const QString &symbol : symbols) {
        if (mark.contains(symbol))
            return true;
    }
    return false;
}

ResultMerger::Result ResultMerger::merge(const QList<Sample> &samples,
                                         const Environment &environment)
{
    if (samples.size() < 2)
        return {};

    Result result;
    result.valid = true;
    PatientRecord &merged = result.patient;
    const PatientRecord &first = samples.first().patient;
    for (const Text text : kAgreedTexts)
        merged.*text = first.*text;
    qint64 sendTime = first.sendDatetime;
    qint64 newestTime = first.chkDatetime;
    int newest = 0;
    for (int i = 1; i < samples.size(); ++i) {
        const PatientRecord &patient = samples.at(i).patient;
        for (const Text text : kAgreedTexts) {
            if (patient.*text != merged.*text)
                merged.*text = QStringLiteral(" ");
        }
        if (patient.sendDatetime != sendTime)
            sendTime = 0;
        if (patient.chkDatetime > newestTime) {
            newestTime = patient.chkDatetime;
            newest = i;
        }
    }

    // One test per name, in the order the names first occur across the samples.
    QStringList order;
    QSet<QString> seen;
    for (const Sample &sample : samples) {
        for (const SampleTest &test : sample.tests) {
            if (!seen.contains(test.Test_Name)) {
                seen.insert(test.Test_Name);
                order.append(test.Test_Name);
            }
        }
    }

    takeNewest(samples.at(newest).patient, &merged);
    // A new sample, as an imported one is: nothing of it has gone back to an analyzer or the
    // cloud, and it waits for nothing until the page saves it.
    merged.uploadWire = QStringLiteral("0");
    merged.uploadWireless = QStringLiteral("0");
    // The newest time + 1 may already belong to another sample of the same analyzer (a
    // second merge of the same samples, or a sample measured a second later): move on until
    // the key is free, so no stored sample is overwritten or shares its tests.
    merged.chkDatetime = newestTime + 1;
    while (environment.sampleExists(merged.chkDatetime, merged.machineId))
        ++merged.chkDatetime;
    merged.sendDatetime = sendTime;

    const bool targetCommon = merged.unitType == kCommon;
    for (int i = 0; i < order.size(); ++i) {
        SampleTest test = mergeTest(samples, order.at(i), targetCommon, environment);
        test.Test_ID = i;
        result.tests.append(test);
    }
    return result;
}

SampleTest ResultMerger::mergeTest(const QList<Sample> &samples, const QString &name,
                                   bool targetCommon, const Environment &environment)
{
    // A qualitative code is a category, not an amount: it is never averaged or converted;
    // when the newest sample reports one, that is the merged result.
    const SampleTest *newest = nullptr;
    qint64 newestTime = 0;
    forEachTestNamed(samples, name, [&](const Sample &sample, const SampleTest &record) {
        const qint64 time = sample.patient.chkDatetime;
        if (!newest || time > newestTime) {
            newest = &record;
            newestTime = time;
        }
    });
    if (isQualitative(newest->Test_Result))
        return *newest;

    SampleTest test;
    test.Test_Name = name;
    double sum = 0;
    int numeric = 0;
    int zeros = 0;
    forEachTestNamed(samples, name, [&](const Sample &sample, const SampleTest &record) {
        if (isQualitative(record.Test_Result))
            return;
        const bool first = numeric++ == 0;
        if (first)
            test.Test_Unit = record.Test_Unit;
        double value = record.Test_Result;
        double low = record.Test_RRLLimit;
        double high = record.Test_RRULimit;
        const QString &unitType = sample.patient.unitType;
        const bool recordCommon = unitType == kCommon;
        const bool recordSi = unitType == QLatin1String("SI") || unitType.isEmpty();
        const bool needsConverting = targetCommon ? recordSi : recordCommon;
        if (needsConverting && environment.hasFactor(name)) {
            const QString unit = environment.parameterUnit(name, targetCommon);
            if (!unit.isEmpty())
                test.Test_Unit = unit;
            if (targetCommon) {
                value = environment.siToCommon(name, value);
                low = environment.siToCommon(name, low);
                high = environment.siToCommon(name, high);
            } else {
                value = environment.commonToSi(name, value);
                low = environment.commonToSi(name, low);
                high = environment.commonToSi(name, high);
            }
        }
        sum += value;
        if (value == 0)
            ++zeros;
        test.Test_RRLLimit = first ? low : qMin(test.Test_RRLLimit, low);
        test.Test_RRULimit = first ? high : qMax(test.Test_RRULimit, high);
        // A limit mark, once taken, stays: it says the analyzer could not give a number.
        if (test.Result_Mark.isEmpty() || !isLimitMark(test.Result_Mark))
            test.Result_Mark = record.Result_Mark;
    });
    if (sum == 0)
        zeros = 0;
    const int counted = numeric - zeros;
    test.Test_Result = counted > 0 ? sum / counted : 0;
    return test;
}
