#pragma once

#include "database/BoundStatement.h"
#include "database/PatientRecord.h"
#include "database/PatientSample.h"
#include "database/QcRun.h"
#include "database/SampleKey.h"
#include "database/StoreResult.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDriver>
#include <QVariantMap>
#include <QVector>

#include <optional>

class QSqlQuery;
class QSqlRecord;
class StoreTransaction;

// The one writer of samples and QC runs: what every road imports, what the operator saves,
// merges and deletes, the upload marks and their acknowledgements, a QC lot's targets, a
// corrected QC result, and the row edits of the shared patient, test and QC result models.
// Each operation is one transaction, stored whole or not at all, with its values bound, and
// answers with a StoreResult: what it wrote, or why it wrote nothing. Afterwards the store
// says which samples (and QC runs) changed, so that lists re-read themselves only when a
// change is theirs; it never touches a model itself.
//
// Lives in the GUI thread, which owns the database (other threads reach it queued).
class SampleStore final : public QObject
{
    Q_OBJECT
public:
    enum class Change {
        Added,        // new samples (an import, a merge), new QC results
        Edited,       // patient rows changed (a save, an upload mark, an acknowledgement),
                      // QC results corrected or given a lot's targets
        Removed,      // samples gone with their tests, QC results gone
        TestsEdited,  // only the test rows of the samples changed
    };
    Q_ENUM(Change)

    enum class UploadRoad { Wire, Wireless };

    static SampleStore *instance();

    // A new sample with its tests. A sample already stored (same check time and machine) is
    // a Duplicate and changes nothing. `wordsContext` is the translation context of the road
    // whose words (sex, age unit) the row keeps. Counts the rows written (the patient row and
    // its tests).
    StoreResult store(const PatientSample &sample, const char *wordsContext);
    // Every result of a run that is not stored yet (key: check time, test and machine), each
    // with the control's targets in both unit systems: the run's own when it carries them and
    // `takeRecordTargets`, else those of the first stored run of the lot, panel and test, else
    // the lot's from the target table, else 0. Duplicate when every result was stored before;
    // Ignored when no result of the run measured a value (a result that did not is never
    // stored, but its targets count as those of its test). Counts the result rows written;
    // the keys are the runs they belong to.
    StoreResult store(const QcRun &run, bool takeRecordTargets);

    // A test's target and SD in both unit systems, as every result row of a lot keeps them.
    struct QcTestTargets {
        QString testName;
        QcRun::Targets targets;
    };
    // The operator's targets of a lot: written, exactly as given, into every stored result
    // (every device, every run) of the lot and test on the panel ids. All tests together or
    // none; counts the result rows written, the keys are their runs.
    StoreResult storeQcTargets(const QList<int> &panelIds, const QString &lot,
                               const QVector<QcTestTargets> &targets);
    // The operator's correction of one QC result (key: check time, test and machine). It must
    // match exactly one stored row; else nothing changes (NotOneRow).
    StoreResult storeQcResult(const SampleKey &run, const QString &testName, double result);

    // The operator's edits of one sample (columns by name). It must match exactly one stored
    // row; else nothing changes (NotOneRow). A sample without a unit system is SI.
    StoreResult save(const SampleKey &key, const QVariantMap &fields);
    // A merged sample: its patient row and its tests, together or not at all. The key is the
    // merged sample's.
    StoreResult storeMerged(const PatientRecord &patient, const QVector<SampleTest> &tests);
    // Each sample with its tests, each in its own transaction: a sample that cannot be
    // removed whole stays whole, the others go. The keys are the samples removed; when one
    // refused, the result is the last refusal (naming those removed all the same).
    StoreResult remove(const QVector<SampleKey> &keys);
    // The analyzer or the cloud has the sample ("2" on that road); NotOneRow when no row
    // matched.
    StoreResult markUploaded(UploadRoad road, const SampleKey &key);
    // A test row for the operator to name.
    StoreResult addTest(const SampleKey &key, int testId);
    // Takes back such a row that was never named (none found is no refusal: rows is 0).
    StoreResult removeUnnamedTest(const SampleKey &key, int testId);
    // The sample's added tests that the item dictionary defines (Table_Item.Name_EN, letter
    // case aside) take the item's name as defined, its limits and its unit; an analyzer's own
    // test (GlobalVariable::isAnalyzerTest) keeps what it has, and an item named as an
    // analyzer's test changes no test. One transaction, written only where a test differs;
    // rows counts the test rows changed, the key is the sample's when any changed. Failed
    // when the database refused (the tests stay as they were).
    StoreResult alignTestsWithItems(const SampleKey &key);

    // Row writes of the shared models over Table_PatientInfo and Table_PatientTest (their
    // submit lands here); `where` holds the row's key values, `sample` names the sample the
    // row belongs to. A patient row change must reach exactly one stored row (a removal that
    // finds none is done: the sample is gone). A refusal's databaseError() becomes the
    // model's last error.
    StoreResult writePatientRow(QSqlDriver::StatementType type, const QSqlRecord &values,
                                const QSqlRecord &where, const SampleKey &sample);
    StoreResult writeTestRow(QSqlDriver::StatementType type, const QSqlRecord &values,
                             const QSqlRecord &where, const SampleKey &sample);
    // The same for the shared QC result model over Table_QCResult: a change must reach exactly
    // one stored row (a removal that finds none is done). `run` names the row's run.
    StoreResult writeQcRow(QSqlDriver::StatementType type, const QSqlRecord &values,
                           const QSqlRecord &where, const SampleKey &run);

    // "数据库中有 %1 条该样本的记录, 应为 1 条, 未保存".
    static QString notOneRowText(int rows);

signals:
    void samplesChanged(SampleStore::Change change, const QVector<SampleKey> &keys);
    // QC results newly stored, by check time and machine.
    void qcResultsAdded(const QVector<SampleKey> &keys);
    // Every change of stored QC results (imports as Added too), by the runs' check time and
    // machine, so that a QC list re-reads only when a run it shows changed.
    void qcResultsChanged(SampleStore::Change change, const QVector<SampleKey> &runs);

private:
    SampleStore() = default;

    // What a model's row write did to its sample or run.
    static Change changeOf(QSqlDriver::StatementType type);
    // Why the transaction ended without its commit.
    static StoreResult refused(const StoreTransaction &transaction);

    static bool insertTests(StoreTransaction &transaction, const QString &patientUid,
                            const QVector<SampleTest> &tests);
    static bool insertPatientRow(StoreTransaction &transaction, const PatientRecord &patient);
    // The kept insert of the patient row, bound to `patient`'s members; none (the transaction
    // failed) when the table lacks one of the row's columns.
    static std::optional<BoundStatement> boundPatientInsert(StoreTransaction &transaction,
                                                            const PatientRecord &patient);
    // Whether the sample of `key` is stored; false when the look-up itself failed.
    static bool isStored(StoreTransaction &transaction, const SampleKey &key, bool *known);
    static StoreResult removeOne(const SampleKey &key);
    // One statement on one test row of the sample (its Patient_UID and Test_ID bound).
    StoreResult changeTest(const QString &sql, const SampleKey &key, int testId);
    static bool lookUpTargets(StoreTransaction &transaction, const QcRun &run,
                              bool takeRecordTargets, QHash<QString, QcRun::Targets> *targets);
    static bool changedQcRuns(StoreTransaction &transaction, const QString &condition,
                              const QVariantList &values, QSet<SampleKey> *runs);
    static StoreResult writeRow(const QString &table, QSqlDriver::StatementType type,
                                const QSqlRecord &values, const QSqlRecord &where,
                                bool exactlyOne, const SampleKey &key);
};
