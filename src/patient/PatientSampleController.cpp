/*
 * Turns page actions into calls on the one SampleStore instance and passes its answer back. Where
 * a write depends on stored data, a lookup runs first: merge() reads every ticked sample again,
 * addTest() needs the last test number, and acknowledge() may have to find the machine.
 * StoredMergeEnvironment hands ResultMerger its conversions and key checks, so the merge rules
 * hold no database calls. addDictionaryEntry() stands apart, writing through the model it is
 * given.
 */
#include "patient/PatientSampleController.h"

#include "database/AccessInterface.h"
#include "database/StoredSample.h"
#include "database/TableNames.h"
#include "database/UnitConversion.h"
#include "foundation/LogCategories.h"
#include "patient/PatientSampleLookup.h"
#include "patient/ResultMerger.h"
#include "patient/TestItemLookup.h"

#include <QSqlError>
#include <QSqlTableModel>

namespace {

// The merge's view of the database: factors and parameters of the tests, stored keys.
class StoredMergeEnvironment final : public ResultMerger::Environment
{
public:
    bool hasFactor(const QString &test) const override
    {
        return UnitConversion::factors().contains(test);
    }
    double siToCommon(const QString &test, double value) const override
    {
        return UnitConversion::siToCommon(test, value);
    }
    double commonToSi(const QString &test, double value) const override
    {
        return UnitConversion::commonToSi(test, value);
    }
    QString parameterUnit(const QString &test, bool common) const override
    {
        const TestItemLookup::Parameter parameter = TestItemLookup::parameter(test);
        return common ? parameter.unitCommon : parameter.unitSi;
    }
    bool sampleExists(qint64 chkDatetime, const QString &machineId) const override
    {
        return PatientSampleLookup::exists(chkDatetime, machineId);
    }
};

SampleStore *store()
{
    return SampleStore::instance();
}

} // namespace

StoreResult PatientSampleController::save(const SampleKey &key, const QVariantMap &fields) const
{
    QVariantMap row = fields;
    // Inserted after the copy, so these marks replace whatever the caller's fields hold in the two
    // columns.
    row.insert(PatientInfoTable::Upload_Wire, QStringLiteral("1"));
    row.insert(PatientInfoTable::Upload_Wireless, QStringLiteral("1"));
    const StoreResult result = store()->save(key, row);
    if (!result.isStored())
        qCWarning(lcPatient) << "patient page: saving the sample failed:" << result.reason();
    return result;
}

// Samples reach the merger in ticked order, which decides the order of the merged tests. Skipped
// samples count against its minimum of two: with two ticked and one removed meanwhile, the merge
// is invalid and the answer is Ignored, with nothing written.
StoreResult PatientSampleController::merge(const QVector<SampleKey> &ticked) const
{
    QList<ResultMerger::Sample> samples;
    for (const SampleKey &key : ticked) {
        ResultMerger::Sample sample;
        if (!StoredSample::patient(key, &sample.patient))
            continue; // removed meanwhile: it has nothing to give
        sample.tests = PatientSampleLookup::tests(key.patientUid());
        samples.append(sample);
    }
    const ResultMerger::Result merged = ResultMerger::merge(samples, StoredMergeEnvironment());
    if (!merged.valid)
        return StoreResult::unchanged(ImportOutcome::Ignored);
    const StoreResult result = store()->storeMerged(merged.patient, merged.tests);
    if (!result.isStored())
        qCWarning(lcPatient) << "patient page: merged sample not stored:" << result.reason();
    return result;
}

StoreResult PatientSampleController::remove(const QVector<SampleKey> &ticked) const
{
    const StoreResult result = store()->remove(ticked);
    // Comparing counts also catches a partial removal: three ticked and two keys returned logs the
    // reason.
    if (result.keys().size() != ticked.size())
        qCWarning(lcPatient) << "patient page: sample not deleted:" << result.reason();
    return result;
}

int PatientSampleController::addTest(const SampleKey &key) const
{
    const QVector<SampleTest> tests = PatientSampleLookup::tests(key.patientUid());
    if (tests.isEmpty())
        return -1;
    // The lookup sorts by Test_ID, so the last test has the highest number. Tests 0, 1 and 4 give
    // 5; gaps are not filled.
    const int testId = tests.constLast().Test_ID + 1;
    return store()->addTest(key, testId).isStored() ? testId : -1;
}

StoreResult PatientSampleController::removeUnnamedTest(const SampleKey &key, int testId) const
{
    return store()->removeUnnamedTest(key, testId);
}

StoreResult PatientSampleController::alignTests(const SampleKey &key) const
{
    const StoreResult result = store()->alignTestsWithItems(key);
    // Asks for a refusal rather than for "not stored", so an outcome that is neither passes
    // without a warning.
    if (result.isRefused())
        qCWarning(lcPatient) << "patient page: tests of" << key.patientUid()
                             << "not aligned with the item dictionary:" << result.reason();
    return result;
}

bool PatientSampleController::acknowledge(SampleStore::UploadRoad road, const QString &timeText,
                                          const QString &machineId) const
{
    bool number = false;
    // Empty text, stray characters or a number beyond 64 bits leave the flag false, which keeps
    // them apart from a real time of 0.
    const qint64 time = timeText.trimmed().toLongLong(&number);
    if (!number) {
        qCWarning(lcPatient) << "patient page: acknowledgement with no check time ignored:"
                             << timeText;
        return false;
    }
    QString machine = machineId;
    if (machine.isEmpty()) {
        // Without the analyzer's number only a check time that no other analyzer shares
        // names one sample.
        const QStringList machines = PatientSampleLookup::machinesWithCheckTime(time);
        if (machines.size() != 1) {
            qCWarning(lcPatient) << "patient page: acknowledgement for" << time << "matches"
                                 << machines.size() << "samples; none marked";
            return false;
        }
        machine = machines.constFirst();
    }
    return store()->markUploaded(road, {time, machine}).isStored();
}

bool PatientSampleController::addDictionaryEntry(QSqlTableModel *dictionary,
                                                 const QString &entry)
{
    // Clearing the filter lets the duplicate check see entries it would hide. It stays cleared on
    // return, even when the entry is empty.
    dictionary->setFilter(QString());
    if (entry.isEmpty())
        return false;
    // The model may load its rows in batches, and rowCount() counts only loaded ones. Without this
    // loop a duplicate in a later batch would be missed.
    while (dictionary->canFetchMore())
        dictionary->fetchMore();
    for (int row = 0; row < dictionary->rowCount(); ++row) {
        const QModelIndex stored = dictionary->index(row, DictionaryTable::EntryColumn);
        if (dictionary->data(stored).toString() == entry)
            return false;
    }
    const int row = dictionary->rowCount();
    dictionary->insertRow(row);
    dictionary->setData(dictionary->index(row, DictionaryTable::EntryColumn), entry);
    if (dictionary->submitAll())
        return true;
    qCWarning(lcPatient) << "patient page: new dictionary entry not stored:"
                         << dictionary->lastError().text();
    // Drops the row inserted above, which would otherwise stay pending in the model; other
    // unsubmitted edits in it are dropped too.
    dictionary->revertAll();
    return false;
}
