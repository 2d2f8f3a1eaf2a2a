#include "patient/ResultMerger.h"

#include <QSet>

namespace {

const QString kUnitType = QStringLiteral("Unit_Type");
const QString kMachineId = QStringLiteral("Machine_ID");
const QString kChkDatetime = QStringLiteral("Sample_ChkDatetime");
const QString kSendDatetime = QStringLiteral("Sample_SendDatetime");
const QString kCommon = QStringLiteral("Common");

// Columns of the newest sample that hold numbers.
const QStringList &integerColumns()
{
    static const QStringList columns = {
        QStringLiteral("Panel_ID"), QStringLiteral("Panel_Index"),
        QStringLiteral("Panel_Errcode"), QStringLiteral("Errcode_Grade"),
    };
    return columns;
}

qint64 chkDatetimeOf(const ResultMerger::Sample &sample)
{
    return sample.fields.value(kChkDatetime).toLongLong();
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

const QStringList &ResultMerger::agreedTexts()
{
    static const QStringList names = {
        QStringLiteral("Patient_Name"), QStringLiteral("Patient_ID"),
        QStringLiteral("Patient_Sex"), QStringLiteral("Patient_Age"),
        QStringLiteral("Age_Unit"), QStringLiteral("Patient_Office"),
        QStringLiteral("Patient_Type"), QStringLiteral("Sample_Type"),
        QStringLiteral("Patient_BedID"), QStringLiteral("Patient_Diagnosis"),
        QStringLiteral("Patient_Remark"), QStringLiteral("Submitter"),
        QStringLiteral("Operator"), QStringLiteral("Reviewer"),
    };
    return names;
}

const QStringList &ResultMerger::newestSampleColumns()
{
    static const QStringList names = {
        kUnitType, kMachineId, QStringLiteral("Panel_Lot"), QStringLiteral("Panel_ID"),
        QStringLiteral("Panel_Index"), QStringLiteral("Panel_Errcode"),
        QStringLiteral("Patient_Idcard"), QStringLiteral("Errcode_Grade"),
        QStringLiteral("Panel_Info"),
    };
    return names;
}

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

    const QVariantMap &first = samples.first().fields;
    QVariantMap kept;
    for (const QString &name : agreedTexts())
        kept.insert(name, first.value(name).toString());
    qint64 sendTime = first.value(kSendDatetime).toLongLong();
    qint64 newestTime = first.value(kChkDatetime).toLongLong();
    int newest = 0;
    for (int i = 1; i < samples.size(); ++i) {
        const QVariantMap &fields = samples.at(i).fields;
        for (const QString &name : agreedTexts()) {
            if (fields.value(name).toString() != kept.value(name).toString())
                kept.insert(name, QStringLiteral(" "));
        }
        if (fields.value(kSendDatetime).toLongLong() != sendTime)
            sendTime = 0;
        const qint64 time = fields.value(kChkDatetime).toLongLong();
        if (time > newestTime) {
            newestTime = time;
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

    Result result;
    result.valid = true;
    result.fields = kept;
    const QVariantMap &newestFields = samples.at(newest).fields;
    for (const QString &name : newestSampleColumns()) {
        const QVariant value = newestFields.value(name);
        result.fields.insert(name, integerColumns().contains(name) ? QVariant(value.toInt())
                                                                   : QVariant(value.toString()));
    }
    result.machineId = newestFields.value(kMachineId).toString();
    // The newest time + 1 may already belong to another sample of the same analyzer (a
    // second merge of the same samples, or a sample measured a second later): move on until
    // the key is free, so no stored sample is overwritten or shares its tests.
    result.chkDatetime = newestTime + 1;
    while (environment.sampleExists(result.chkDatetime, result.machineId))
        ++result.chkDatetime;
    result.fields.insert(kChkDatetime, result.chkDatetime);
    result.fields.insert(kSendDatetime, sendTime);

    const bool targetCommon = result.fields.value(kUnitType).toString() == kCommon;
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
        const qint64 time = chkDatetimeOf(sample);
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
        const QString unitType = sample.fields.value(kUnitType).toString();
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
