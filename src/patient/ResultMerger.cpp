#include "patient/ResultMerger.h"

#include <QHash>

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

    // Tests by name, in the order their names first occur across the samples.
    QHash<QString, QList<MergeTestRecord>> byName;
    QStringList order;
    for (const Sample &sample : samples) {
        for (const SampleTest &test : sample.tests) {
            MergeTestRecord record;
            record.test = test;
            record.unitType = sample.fields.value(kUnitType).toString();
            record.sampleChkDatetime = sample.fields.value(kChkDatetime).toLongLong();
            if (!byName.contains(test.Test_Name))
                order.append(test.Test_Name);
            byName[test.Test_Name].append(record);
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
        SampleTest test = mergeTest(byName.value(order.at(i)), targetCommon, environment);
        test.Test_ID = i;
        result.tests.append(test);
    }
    return result;
}

SampleTest ResultMerger::mergeTest(const QList<MergeTestRecord> &records, bool targetCommon,
                                   const Environment &environment)
{
    SampleTest test;
    test.Test_Name = records.first().test.Test_Name;

    // A qualitative code is a category, not an amount: it is never averaged or converted;
    // when the newest sample reports one, that is the merged result.
    const MergeTestRecord *newest = &records.first();
    for (const MergeTestRecord &record : records) {
        if (record.sampleChkDatetime > newest->sampleChkDatetime)
            newest = &record;
    }
    if (isQualitative(newest->test.Test_Result))
        return newest->test;

    QList<MergeTestRecord> numeric;
    for (const MergeTestRecord &record : records) {
        if (!isQualitative(record.test.Test_Result))
            numeric.append(record);
    }

    test.Test_Unit = numeric.first().test.Test_Unit;
    double sum = 0;
    int zeros = 0;
    for (int i = 0; i < numeric.size(); ++i) {
        const MergeTestRecord &record = numeric.at(i);
        double value = record.test.Test_Result;
        double low = record.test.Test_RRLLimit;
        double high = record.test.Test_RRULimit;
        const bool recordCommon = record.unitType == kCommon;
        const bool recordSi = record.unitType == QLatin1String("SI") || record.unitType.isEmpty();
        const bool needsConverting = targetCommon ? recordSi : recordCommon;
        if (needsConverting && environment.hasFactor(test.Test_Name)) {
            const QString unit = environment.parameterUnit(test.Test_Name, targetCommon);
            if (!unit.isEmpty())
                test.Test_Unit = unit;
            if (targetCommon) {
                value = environment.siToCommon(test.Test_Name, value);
                low = environment.siToCommon(test.Test_Name, low);
                high = environment.siToCommon(test.Test_Name, high);
            } else {
                value = environment.commonToSi(test.Test_Name, value);
                low = environment.commonToSi(test.Test_Name, low);
                high = environment.commonToSi(test.Test_Name, high);
            }
        }
        sum += value;
        if (value == 0)
            ++zeros;
        test.Test_RRLLimit = i == 0 ? low : qMin(test.Test_RRLLimit, low);
        test.Test_RRULimit = i == 0 ? high : qMax(test.Test_RRULimit, high);
        // A limit mark, once taken, stays: it says the analyzer could not give a number.
        if (test.Result_Mark.isEmpty() || !isLimitMark(test.Result_Mark))
            test.Result_Mark = record.test.Result_Mark;
    }
    if (sum == 0)
        zeros = 0;
    const int counted = numeric.size() - zeros;
    test.Test_Result = counted > 0 ? sum / counted : 0;
    return test;
}
