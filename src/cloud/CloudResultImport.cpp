// The cloud result import. The MongoDB reader's Signals_queryResult is
// connected (queued) to Slots_insertToAccess, so everything here runs in the GUI thread,
// one document at a time, in the order the reader found them.
//
// The sample store writes each sample in one transaction, bound values only: the patient row
// and all its test rows are stored together or not at all, and nothing from the document
// reaches SQL as text. No model is touched, so pending edits on the patient page are neither
// submitted nor thrown away by an arriving result; the page follows the store's notice.
#include "cloud/CloudResultImport.h"

#include "cloud/CloudErrorLog.h"
#include "cloud/CloudResultDocument.h"
#include "database/AccessInterface.h"
#include "database/SampleStore.h"
#include "database/UnitConversion.h"
#include "foundation/LogCategories.h"
#include "links/RecordSink.h"

#include <QCoreApplication>

namespace {

void refuse(const QString &what, const QString &why)
{
    const QString line = QStringLiteral("ERROR - cloud %1 not stored: %2").arg(what, why);
    qCWarning(lcCloud).noquote() << line;
    CloudErrorLog::write(line);
}

// A newly stored cloud sample goes on to the LIS at once, and only after its commit.
void forwardToLis(const SampleKey &key)
{
    if (RecordSink *sink = RecordSink::current())
        sink->forwardStoredSample(key);
}

// The stored words keep the translation context they always had.
const char kWordsContext[] = "AccessInterface";

PatientSample::AgeUnit ageUnitOf(CloudResultDocument::AgeUnit unit)
{
    switch (unit) {
    case CloudResultDocument::Months:
        return PatientSample::AgeUnit::Months;
    case CloudResultDocument::Days:
        return PatientSample::AgeUnit::Days;
    case CloudResultDocument::Years:
        break;
    }
    return PatientSample::AgeUnit::Years;
}

// Tests in descending name order (TG before LDL-C); the sample switches to the conventional
// system at its first conventional unit and stays there, and each test is marked in the
// system of the sample at its turn.
void addTests(const CloudResultDocument &document, PatientSample *sample)
{
    AccessInterface *access = AccessInterface::instance();
    access->beginSample();
    for (const CloudResultDocument::Test &t : document.tests) {
        if (UnitConversion::unitSystemOf(t.name, t.unit) == QLatin1String("Common"))
            sample->unitType = QStringLiteral("Common");
        const QString text = access->formatResultMark(t.name, t.result, sample->unitType, true,
                                                      t.linearityLow, t.linearityHigh);
        const bool marked = text.contains(QStringLiteral("≥"))
            || text.contains(QStringLiteral("≤")) || text.contains(QStringLiteral("---"));
        SampleTest test;
        test.Test_ID = t.id;
        test.Test_Name = t.name;
        test.Test_Result = marked ? 0.0 : t.result;
        test.Result_Mark = marked ? text : QString();
        test.Test_RRLLimit = t.referenceLow;
        test.Test_RRULimit = t.referenceHigh;
        test.Test_Unit = t.unit;
        test.Test_LRLLimit = t.linearityLow;
        test.Test_LRULimit = t.linearityHigh;
        test.hasLinearity = true;
        sample->tests.append(test);
    }
}

PatientSample sampleOf(const CloudResultDocument &document)
{
    PatientSample sample;
    const QString empty(QLatin1String(""));
    sample.name = empty;
    sample.idCard = empty;
    CloudResultDocument::AgeUnit unit;
    CloudResultDocument::ageOf(document.age, &sample.age, &unit);
    sample.ageUnit = ageUnitOf(unit);
    if (document.sex == QLatin1String("female"))
        sample.sex = PatientSample::Sex::Female;
    else if (document.sex == QLatin1String("male"))
        sample.sex = PatientSample::Sex::Male;
    else
        sample.sexText = document.sex;
    sample.patientId = document.patientId;
    sample.chkDatetime = document.chkDatetime;
    sample.office = document.office;
    sample.patientType = document.division;
    sample.sampleType = document.sampleType;
    sample.panelId = document.panelId;
    sample.panelLot = document.panelLot;
    sample.panelIndex = document.panelIndex;
    sample.errcode = document.errcode;
    sample.grade = document.grade;
    sample.machineId = document.machineId;
    sample.panelInfo = document.panelInfo(false);
    addTests(document, &sample);
    return sample;
}

QcRun runOf(const CloudResultDocument &document)
{
    QcRun run;
    run.machineId = document.machineId;
    run.panelId = document.panelId;
    run.panelLot = document.panelLot;
    run.panelIndex = document.panelIndex;
    run.panelInfo = document.panelInfo(true);
    QcRun::Result result;
    result.lot = document.lot;
    result.name = document.name;
    result.result = document.result;
    result.unit = document.unit;
    result.chkDatetime = document.chkDatetime;
    result.carriesTarget = !document.target.isEmpty() && !document.targetSd.isEmpty();
    result.target = document.target.trimmed().toDouble();
    result.sd = document.targetSd.trimmed().toDouble();
    run.results.append(result);
    return run;
}

} // namespace

CloudResultImport *CloudResultImport::instance()
{
    // Kept until the process ends. The MongoDB thread may be the first to ask: the import
    // belongs to the GUI thread, which owns the database, whoever creates it.
    static CloudResultImport *import = [] {
        auto *created = new CloudResultImport;
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return import;
}

void CloudResultImport::Slots_insertToAccess(QString cmd, QJsonObject document)
{
    if (cmd == QLatin1String("CMD_CHKRESULT"))
        insertChkResult(document);
    else if (cmd == QLatin1String("CMD_QCRESULT"))
        insertQCResult(document);
}

bool CloudResultImport::insertChkResult(const QJsonObject &document)
{
    if (!AccessInterface::instance()->isOpen())
        return false;
    // Results of panels 50 and above are no patient results: nothing to store, no message.
    const QJsonValue panel = document.value(QStringLiteral("panelid"));
    if (panel.isDouble() && panel.toDouble() >= 50)
        return false;

    CloudResultDocument read;
    QString why;
    if (!CloudResultDocument::readSample(document, &read, &why)) {
        refuse(QStringLiteral("sample"), why);
        return false;
    }
    const PatientSample sample = sampleOf(read);
    // A sample already here (the same notice twice, or a range fetch) is left alone.
    switch (SampleStore::instance()->store(sample, kWordsContext)) {
    case ImportOutcome::Stored:
        forwardToLis(sample.key());
        return true;
    case ImportOutcome::Failed:
        qCWarning(lcCloud).noquote() << "cloud sample" << sample.key().patientUid()
                                     << "not stored: the database refused it";
        return false;
    default:
        return false;
    }
}

bool CloudResultImport::insertQCResult(const QJsonObject &document)
{
    if (!AccessInterface::instance()->isOpen())
        return false;
    CloudResultDocument qc;
    QString why;
    if (!CloudResultDocument::readQc(document, &qc, &why)) {
        refuse(QStringLiteral("QC result"), why);
        return false;
    }
    // A second result of the same run and test is refused by the table's key: dropped.
    switch (SampleStore::instance()->store(runOf(qc), true)) {
    case ImportOutcome::Stored:
        return true;
    case ImportOutcome::Failed:
        qCWarning(lcCloud).noquote() << "cloud QC result of" << qc.machineId << "at"
                                     << qc.chkDatetime << "not stored: the database refused it";
        return false;
    default:
        return false;
    }
}
