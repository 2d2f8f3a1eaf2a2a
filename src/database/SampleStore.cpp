/*
 * Writes patient samples, their test rows and quality control results to the database and tells
 * listeners what changed. Most methods open a StoreTransaction, run their statements, commit, and
 * only then emit a signal with the affected keys; an early return leaves the work uncommitted and
 * unannounced. The row writers at the end use a savepoint instead, so that they can also run
 * inside a transaction their caller holds. A sample's patient row is found by check time and
 * machine number, its test rows by the Patient_UID built from both, so the two tables have to be
 * changed together.
 */
#include "database/SampleStore.h"

#include "database/BoundStatement.h"
#include "database/ResultText.h"
#include "database/StatementCache.h"
#include "database/StoreTransaction.h"
#include "database/TableNames.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LogCategories.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>

namespace {

// Appended to a statement, hence the leading space. Its two placeholders are filled by bindKey()
// in this order, after any values the statement itself takes.
const char kKeyCondition[] = " WHERE Sample_ChkDatetime = ? AND Machine_ID = ?";

const char kFindSample[] =
    "SELECT 1 FROM Table_PatientInfo WHERE Sample_ChkDatetime = ? AND Machine_ID = ? LIMIT 1";
const char kInsertTests[] =
    "INSERT INTO Table_PatientTest (Patient_UID, Test_ID, Test_Name, Test_Result, "
    "Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark, Test_LRLLimit, Test_LRULimit) "
    "VALUES ";
// A sample's tests go in by one statement of this many rows at most (ten values a row, well
// under the engine's limit of bound values).
constexpr int kTestsPerInsert = 40;
// The oldest stored row decides, so all later runs of the same lot, panel and test keep the
// targets of the first. lookUpTargets() reads the four columns by position.
const char kEarlierRun[] =
    "SELECT Target_Common, Target_SI, SD_Common, SD_SI FROM Table_QCResult "
    "WHERE Lot = ? AND Panel_ID = ? AND Test_Name = ? ORDER BY rowid LIMIT 1";
const char kLotTarget[] =
    "SELECT Target, SD FROM Table_Target_SD WHERE Lot = ? AND Test_Name = ? LIMIT 1";
// The test name stands between the two parts of the key, so storeQcResult() binds the values one
// by one instead of calling bindKey().
const char kSetQcResult[] =
    "UPDATE Table_QCResult SET Test_Result = ? "
    "WHERE Sample_ChkDatetime = ? AND Test_Name = ? AND Machine_ID = ?";
// storeQcTargets() appends the condition. The order here is target then SD for each unit system,
// unlike kEarlierRun, which reads both targets first.
const char kSetQcTargets[] =
    "UPDATE Table_QCResult SET Target_Common = ?, SD_Common = ?, Target_SI = ?, SD_SI = ?";
const char kQcRunsOf[] = "SELECT DISTINCT Sample_ChkDatetime, Machine_ID FROM Table_QCResult";
// The sample's tests whose item differs from them in name (letter case included), limits or
// unit, with the item's values; Table_Item.Name_EN compares without regard to case.
const char kTestsOffTheirItem[] =
    "SELECT t.rowid, t.Test_Name, i.Name_EN, i.LLimit, i.ULimit, i.Unit "
    "FROM Table_PatientTest t JOIN Table_Item i ON i.Name_EN = t.Test_Name COLLATE NOCASE "
    "WHERE t.Patient_UID = ? AND (i.Name_EN IS NOT t.Test_Name COLLATE BINARY "
    "OR i.LLimit IS NOT t.Test_RRLLimit OR i.ULimit IS NOT t.Test_RRULimit "
    "OR i.Unit IS NOT t.Test_Unit COLLATE BINARY) ORDER BY t.rowid";
// The first four placeholders take ItemOfTest::itemValues in its own order, the last one the row's
// rowid.
const char kAlignTest[] =
    "UPDATE Table_PatientTest SET Test_Name = ?, Test_RRLLimit = ?, Test_RRULimit = ?, "
    "Test_Unit = ? WHERE rowid = ?";
// A row whose key is already stored is skipped without an error and counts as no affected row,
// which is how store() recognises a run it has seen before. The fourteen values are bound in this
// column order.
const char kInsertQcRow[] =
    "INSERT OR IGNORE INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
    "Panel_Lot, Panel_Index, Test_Name, Test_Result, Test_Unit, Target_Common, Target_SI, "
    "SD_Common, SD_SI, Panel_Info) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Column names come from callers, not from outside, but only names the table has reach SQL.
bool isColumn(const QString &table, const QString &name)
{
    // The column names of each table are kept after the first look. A name that is not among them
    // makes the list be read again, so a column added while the program runs is found; a name that
    // does not exist costs one read per call.
    static QHash<QString, QStringList> columns;
    QStringList &known = columns[table];
    if (!known.contains(name)) {
        const QSqlRecord record = QSqlDatabase::database().record(table);
        known.clear();
        for (int i = 0; i < record.count(); ++i)
            known.append(record.fieldName(i));
    }
    return known.contains(name);
}

QString identifier(const QString &name)
{
    return QSqlDatabase::database().driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

// Stops at the first unknown name and writes to `error` only then, so the pointer must be valid
// whenever a name might be missing.
bool checkColumns(const QString &table, const QStringList &names, QString *error)
{
    for (const QString &name : names) {
        if (!isColumn(table, name)) {
            *error = QStringLiteral("%1 has no column %2").arg(table, name);
            return false;
        }
    }
    return true;
}

// The insert of a whole patient row, its columns in PatientRecord::forEachColumn's order; made
// (and its names checked) once: every row a road stores has every column. Empty when the table
// lacks one of them.
const QString &patientInsertText(QString *error)
{
    // Filled only after the column check has passed. After a failure it stays empty, so the next
    // call checks the table again instead of remembering the failure.
    static QString made;
    if (made.isEmpty()) {
        QStringList columns;
        const PatientRecord none;
        // Only the column names matter in this pass, so an empty record serves.
        // boundPatientInsert() walks the same function with the real record, which keeps names and
        // values in step.
        PatientRecord::forEachColumn(none, [&columns](QLatin1String column, const auto &) {
            columns.append(column);
        });
        if (!checkColumns(PatientInfoTable::table, columns, error))
            return made;
        QStringList names;
        QStringList marks;
        for (const QString &column : qAsConst(columns)) {
            names.append(identifier(column));
            marks.append(QStringLiteral("?"));
        }
        made = QStringLiteral("INSERT INTO Table_PatientInfo (%1) VALUES (%2)")
                   .arg(names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    }
    return made;
}

// Adds the check time, then the machine number, at the next free positions. Call it after binding
// the values that come earlier in the statement.
void bindKey(QSqlQuery &query, const SampleKey &key)
{
    query.addBindValue(key.chkDatetime);
    query.addBindValue(key.machineId);
}

// The words of a road's language that a stored row keeps.
QString word(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source);
}

QString sexWord(const PatientSample &sample, const char *context)
{
    // A sex that the road gave as free text leaves the switch and is stored as it was written,
    // without translation.
    switch (sample.sex) {
    case PatientSample::Sex::Male:
        return word(context, "男");
    case PatientSample::Sex::Female:
        return word(context, "女");
    case PatientSample::Sex::AsWritten:
        break;
    }
    return sample.sexText;
}

QString ageUnitWord(PatientSample::AgeUnit unit, const char *context)
{
    switch (unit) {
    case PatientSample::AgeUnit::Days:
        return word(context, "天");
    case PatientSample::AgeUnit::Months:
        return word(context, "月");
    case PatientSample::AgeUnit::None:
        return QLatin1String("");
    case PatientSample::AgeUnit::Years:
        break;
    }
    return word(context, "岁");
}

// The row a road's sample is stored as: its words in the road's language, the remark naming
// its interference, nothing completed yet and nothing sent back.
PatientRecord recordOf(const PatientSample &sample, const char *context)
{
    PatientRecord record(sample);
    record.sex = sexWord(sample, context);
    // A null string is not the same as an empty one in Qt; from here on the age is at least an
    // empty text, as the unit is for AgeUnit::None.
    if (record.age.isNull())
        record.age = QLatin1String("");
    record.ageUnit = ageUnitWord(sample.ageUnit, context);
    record.remark = ResultText::errcodeText(sample.errcode, sample.grade);
    record.sendDatetime = 0;
    record.uploadWire = QStringLiteral("0");
    record.uploadWireless = QStringLiteral("0");
    return record;
}

// Oldest first, so listeners and tests see one order whatever the hash did.
QVector<SampleKey> inOrder(const QSet<SampleKey> &keys)
{
    QVector<SampleKey> ordered(keys.cbegin(), keys.cend());
    // The machine number breaks ties between samples checked in the same second, so the order is
    // fully determined by the keys.
    std::sort(ordered.begin(), ordered.end(), [](const SampleKey &a, const SampleKey &b) {
        return a.chkDatetime != b.chkDatetime ? a.chkDatetime < b.chkDatetime
                                              : a.machineId < b.machineId;
    });
    return ordered;
}

// A check time is bound as the whole seconds it is: the column holds doubles, and a double's
// text ("1.7e+09") would match nothing.
QSqlRecord withWholeSeconds(QSqlRecord record)
{
    const int column = record.indexOf(QcResultTable::Sample_ChkDatetime);
    if (column >= 0 && !record.isNull(column))
        record.setValue(column, record.value(column).toLongLong());
    return record;
}

// The insert of `rows` test rows in one statement: one statement for a sample's twenty tests
// instead of twenty, each with its own run through the engine and the driver.
QString testInsertText(int rows)
{
    // Indexed by the number of rows, 1 to kTestsPerInsert, and filled on demand; slot 0 stays
    // unused because insertTests() does not ask for an empty insert. Each size has a text of its
    // own, and so can have its own entry in the statement cache.
    static QVector<QString> made(kTestsPerInsert + 1);
    QString &text = made[rows];
    if (text.isEmpty()) {
        QStringList marks;
        for (int i = 0; i < rows; ++i)
            marks.append(QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        text = QLatin1String(kInsertTests) + marks.join(QLatin1String(", "));
    }
    return text;
}

} // namespace

SampleStore *SampleStore::instance()
{
    // Kept until the process ends. Whoever asks first, the store belongs to the GUI thread,
    // which owns the database.
    static SampleStore *const store = [] {
        // Lists may take the store's news queued.
        qRegisterMetaType<SampleStore::Change>();
        // A queued connection can carry only argument types the meta-type system knows, so this
        // has to happen before a list connects that way.
        qRegisterMetaType<QVector<SampleKey>>();
        auto *created = new SampleStore;
        // The store may be created by a worker thread, so it is moved to the application's thread.
        // Without an application object it stays in the thread that made it.
        if (QCoreApplication *app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return store;
}

QString SampleStore::notOneRowText(int rows)
{
    return tr("数据库中有 %1 条该样本的记录, 应为 1 条, 未保存").arg(rows);
}

StoreResult SampleStore::refused(const StoreTransaction &transaction)
{
    return StoreResult::failed(transaction.error(), transaction.cause());
}

// Stores an arriving sample: one patient row and its test rows in a single transaction, so a
// sample never appears with only part of its tests. `wordsContext` is the translation context for
// the sex and age unit words kept in the row. The stored count is the patient row plus the tests,
// so a sample with 20 tests reports 21.
StoreResult SampleStore::store(const PatientSample &sample, const char *wordsContext)
{
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);

    // The table's key refuses a sample stored before, so a new one, which is what arrives,
    // costs no look-up of its own: the key is looked up only when the row was refused.
    std::optional<BoundStatement> insert =
        boundPatientInsert(transaction, recordOf(sample, wordsContext));
    if (!insert)
        return refused(transaction);
    // Any refusal of the insert arrives here, not just a key that is taken. Only a successful
    // look-up that finds the key makes it a Duplicate; otherwise the insert's own error is
    // reported, even when the look-up failed too.
    if (!transaction.tryExec(*insert)) {
        const QSqlError cause = insert->lastError();
        bool known = false;
        if (isStored(transaction, sample.key(), &known) && known)
            return StoreResult::unchanged(ImportOutcome::Duplicate);
        transaction.fail(cause.text(), cause);
        return refused(transaction);
    }
    if (!insertTests(transaction, sample.key().patientUid(), sample.tests)
        || !transaction.commit())
        return refused(transaction);
    emit samplesChanged(Change::Added, {sample.key()});
    return StoreResult::stored(1 + sample.tests.size(), {sample.key()});
}

// The return value says whether the look-up ran, and `known` holds the answer. The two must be
// read together: after a failure `known` is left untouched.
bool SampleStore::isStored(StoreTransaction &transaction, const SampleKey &key, bool *known)
{
    QSqlQuery &find = StatementCache::query(transaction.database(), QLatin1String(kFindSample));
    bindKey(find, key);
    if (!transaction.tryExec(find))
        return false;
    *known = find.next();
    // The query belongs to the statement cache and will be used again, so its open result is
    // closed before returning.
    find.finish();
    return true;
}

// Binds the record to the cached insert without running it, so that store() can examine a refusal
// itself while insertPatientRow() treats one as a failure. Returns nothing, with the transaction
// marked as failed, when the table lacks a column.
std::optional<BoundStatement> SampleStore::boundPatientInsert(StoreTransaction &transaction,
                                                            const PatientRecord &patient)
{
    QString error;
    const QString &text = patientInsertText(&error);
    if (text.isEmpty()) {
        transaction.fail(error);
        return std::nullopt;
    }
    BoundStatement insert(StatementCache::query(transaction.database(), text));
    int position = 0;
    // Positions count from 1 and follow the column order in which patientInsertText() built the
    // statement.
    PatientRecord::forEachColumn(patient, [&](QLatin1String, const auto &value) {
        insert.bind(++position, value);
    });
    return insert;
}

bool SampleStore::insertPatientRow(StoreTransaction &transaction, const PatientRecord &patient)
{
    std::optional<BoundStatement> insert = boundPatientInsert(transaction, patient);
    return insert && transaction.exec(*insert);
}

// Writes the tests in groups of up to kTestsPerInsert rows: 45 tests become one insert of 40 rows
// and one of 5. An empty list runs no statement and succeeds. A failure in a later group leaves
// earlier groups pending in the transaction, so the caller must not commit after a false return.
bool SampleStore::insertTests(StoreTransaction &transaction, const QString &patientUid,
                              const QVector<SampleTest> &tests)
{
    for (int first = 0; first < tests.size(); first += kTestsPerInsert) {
        const int rows = qMin(kTestsPerInsert, int(tests.size()) - first);
        BoundStatement insert(
            StatementCache::query(transaction.database(), testInsertText(rows)));
        int position = 0;
        for (int i = first; i < first + rows; ++i) {
            const SampleTest &test = tests.at(i);
            insert.bindText(++position, patientUid);
            insert.bindInteger(++position, test.Test_ID);
            insert.bindText(++position, test.Test_Name);
            insert.bindDouble(++position, test.Test_Result);
            insert.bindDouble(++position, test.Test_RRLLimit);
            insert.bindDouble(++position, test.Test_RRULimit);
            insert.bindText(++position, test.Test_Unit);
            // No mark and no linearity range are kept as NULL, not as empty text or zero.
            if (test.Result_Mark.isEmpty())
                insert.bindNull(++position);
            else
                insert.bindText(++position, test.Result_Mark);
            // Both limits are bound in either case, so each row fills exactly the ten placeholders
            // that testInsertText() made for it.
            for (double limit : {test.Test_LRLLimit, test.Test_LRULimit}) {
                if (test.hasLinearity)
                    insert.bindDouble(++position, limit);
                else
                    insert.bindNull(++position);
            }
        }
        if (!transaction.exec(insert))
            return false;
    }
    return true;
}

// Stores the measured results of a quality control run with the targets that lookUpTargets() finds
// for them. Rows stored before are skipped one by one, so a run that arrives again with additional
// tests adds just those. It is a Duplicate only if no row at all was new.
StoreResult SampleStore::store(const QcRun &run, bool takeRecordTargets)
{
    const auto measured = [](const QcRun::Result &result) { return result.measured; };
    // Also true for a run without any results. Such a run is Ignored before a transaction is
    // opened.
    if (std::none_of(run.results.cbegin(), run.results.cend(), measured))
        return StoreResult::unchanged(ImportOutcome::Ignored);
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);
    QHash<QString, QcRun::Targets> targets;
    if (!lookUpTargets(transaction, run, takeRecordTargets, &targets))
        return refused(transaction);

    QSqlQuery insert(transaction.database());
    insert.prepare(QLatin1String(kInsertQcRow));
    QVector<SampleKey> added;
    int rows = 0;
    for (const QcRun::Result &result : run.results) {
        if (!measured(result))
            continue;
        // A test for which no targets were found gets a default-constructed Targets.
        const QcRun::Targets t = targets.value(result.name);
        // The order must match the column list of kInsertQcRow. Executing the query sets its
        // binding position back to the start, so the same prepared insert takes the next row
        // without being prepared again.
        const QVariantList row = {
            run.machineId, result.lot, result.chkDatetime, run.panelId, run.panelLot,
            run.panelIndex, result.name, result.result, result.unit, t.targetCommon,
            t.targetSi, t.sdCommon, t.sdSi, run.panelInfo,
        };
        for (const QVariant &value : row)
            insert.addBindValue(value);
        if (!transaction.exec(insert))
            return refused(transaction);
        const SampleKey key{result.chkDatetime, run.machineId};
        // Zero for a row that was already there. Qt returns -1 when the number cannot be
        // determined, so the sum below takes nothing less than zero.
        const int inserted = insert.numRowsAffected();
        rows += std::max(inserted, 0);
        // The check time belongs to each result, not to the run, so one run can yield several
        // keys; each is listed once.
        if (inserted > 0 && !added.contains(key))
            added.append(key);
    }
    if (!transaction.commit())
        return refused(transaction);
    if (added.isEmpty())
        return StoreResult::unchanged(ImportOutcome::Duplicate);
    // New rows are announced by both signals: the first is for additions alone, the second also
    // reports edits and removals.
    emit qcResultsAdded(added);
    emit qcResultsChanged(Change::Added, added);
    return StoreResult::stored(rows, added);
}

// Finds the targets for each result in three steps: the ones the record carries, if the caller
// accepts them; else those of the oldest stored run with the same lot, panel and test; else the
// lot's entry in Table_Target_SD, converted by fromSi(). False means that a query failed, not that
// targets are missing.
bool SampleStore::lookUpTargets(StoreTransaction &transaction, const QcRun &run,
                                bool takeRecordTargets, QHash<QString, QcRun::Targets> *targets)
{
    // Every test's targets first, a later result of a test taking the place of an earlier.
    QSqlQuery earlier(transaction.database());
    earlier.prepare(QLatin1String(kEarlierRun));
    QSqlQuery lot(transaction.database());
    lot.prepare(QLatin1String(kLotTarget));
    for (const QcRun::Result &result : run.results) {
        // Targets carried by the record win over stored ones, so neither query runs for this
        // result.
        if (takeRecordTargets && result.carriesTarget) {
            targets->insert(result.name, QcRun::targetsOf(result.name, result.unit,
                                                          result.target, result.sd));
            continue;
        }
        earlier.addBindValue(result.lot);
        earlier.addBindValue(run.panelId);
        earlier.addBindValue(result.name);
        if (!transaction.exec(earlier))
            return false;
        // The stored values already exist in both unit systems and are taken over without
        // conversion.
        if (earlier.next()) {
            QcRun::Targets t;
            t.targetCommon = earlier.value(0).toDouble();
            t.targetSi = earlier.value(1).toDouble();
            t.sdCommon = earlier.value(2).toDouble();
            t.sdSi = earlier.value(3).toDouble();
            targets->insert(result.name, t);
            earlier.finish();
            continue;
        }
        // Closes the empty result so that the prepared query can be bound and run again for the
        // next test.
        earlier.finish();
        lot.addBindValue(result.lot);
        lot.addBindValue(result.name);
        if (!transaction.exec(lot))
            return false;
        // If the lot has no entry either, nothing is inserted, and a target found for an earlier
        // result of the same test stays in place.
        if (lot.next()) {
            targets->insert(result.name, QcRun::fromSi(result.name, lot.value(0).toDouble(),
                                                       lot.value(1).toDouble()));
        }
        lot.finish();
    }
    return true;
}

// Replaces targets and SDs in the stored results of one lot, for several panels and tests at once.
// It is all or nothing: an error at any test leaves the earlier ones uncommitted as well. The keys
// returned and announced are those of the runs that the conditions matched, oldest first.
StoreResult SampleStore::storeQcTargets(const QList<int> &panelIds, const QString &lot,
                                        const QVector<QcTestTargets> &targets)
{
    if (panelIds.isEmpty() || targets.isEmpty())
        return StoreResult::stored(0);
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);
    QStringList marks;
    for (int i = 0; i < panelIds.size(); ++i)
        marks.append(QStringLiteral("?"));
    // The number of placeholders follows the number of panels: three panels give "Panel_ID IN
    // (?,?,?)". The same text serves the update and the search for the affected runs, so both
    // select the same rows.
    const QString condition =
        QStringLiteral(" WHERE Panel_ID IN (%1) AND Lot = ? AND Test_Name = ?")
            .arg(marks.join(QLatin1Char(',')));
    QSqlQuery update(transaction.database());
    update.prepare(QLatin1String(kSetQcTargets) + condition);
    QSet<SampleKey> runs;
    int written = 0;
    for (const QcTestTargets &test : targets) {
        // Panels, lot, test name: the order of the placeholders in the condition. In the update
        // they follow the four new values.
        QVariantList where;
        for (int id : panelIds)
            where.append(id);
        where << lot << test.testName;
        // An UPDATE reports only how many rows it touched, not which, so the runs are collected by
        // a separate query in the same transaction.
        if (!changedQcRuns(transaction, condition, where, &runs))
            return refused(transaction);
        const QcRun::Targets &t = test.targets;
        for (const QVariant &value : QVariantList{t.targetCommon, t.sdCommon, t.targetSi, t.sdSi})
            update.addBindValue(value);
        for (const QVariant &value : where)
            update.addBindValue(value);
        // Run directly instead of through the transaction, so that the error text can begin with
        // the name of the test that failed.
        if (!update.exec()) {
            transaction.fail(QStringLiteral("%1: %2").arg(test.testName,
                                                          update.lastError().text()),
                             update.lastError());
            return refused(transaction);
        }
        // Counts result rows, not runs: two tests changed in the same three runs give 6 rows and 3
        // keys.
        written += update.numRowsAffected();
    }
    if (!transaction.commit())
        return refused(transaction);
    const QVector<SampleKey> changed = inOrder(runs);
    if (!changed.isEmpty())
        emit qcResultsChanged(Change::Edited, changed);
    return StoreResult::stored(written, changed);
}

// Adds the runs matched by `condition` to `runs`. The set is shared by the calls for all tests, so
// a run with several changed tests is announced once.
bool SampleStore::changedQcRuns(StoreTransaction &transaction, const QString &condition,
                                const QVariantList &values, QSet<SampleKey> *runs)
{
    QSqlQuery find(transaction.database());
    find.prepare(QLatin1String(kQcRunsOf) + condition);
    for (const QVariant &value : values)
        find.addBindValue(value);
    if (!transaction.exec(find))
        return false;
    while (find.next())
        runs->insert({find.value(0).toLongLong(), find.value(1).toString()});
    return true;
}

// Overwrites the measured value of one test in one run and leaves its targets alone. Exactly one
// row has to match; otherwise nothing is committed and the caller receives the number found.
StoreResult SampleStore::storeQcResult(const SampleKey &run, const QString &testName,
                                       double result)
{
    StoreTransaction transaction;
    QSqlQuery update(transaction.database());
    update.prepare(QLatin1String(kSetQcResult));
    update.addBindValue(result);
    update.addBindValue(run.chkDatetime);
    update.addBindValue(testName);
    update.addBindValue(run.machineId);
    // Preparing and binding change no data, so it is enough to ask here, before the first
    // execution, whether the transaction began.
    if (!transaction.isActive() || !transaction.exec(update))
        return refused(transaction);
    // The key is the table's primary key; a run removed meanwhile matches nothing.
    const int rows = update.numRowsAffected();
    if (rows != 1) {
        transaction.fail(QStringLiteral("%1 stored QC results match, expected 1").arg(rows));
        return StoreResult::notOneRow(rows, transaction.error());
    }
    if (!transaction.commit())
        return refused(transaction);
    emit qcResultsChanged(Change::Edited, {run});
    return StoreResult::stored(rows, {run});
}

// Updates the given columns of one patient row and leaves the others as they are, apart from an
// empty Unit_Type. The map's keys become part of the SQL text, so they are checked against the
// table's columns before the transaction starts. The key itself comes from `key`, and the signal
// carries that same key.
StoreResult SampleStore::save(const SampleKey &key, const QVariantMap &fields)
{
    QString error;
    if (!checkColumns(PatientInfoTable::table, fields.keys(), &error))
        return StoreResult::failed(error);
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);
    QStringList sets;
    // QVariantMap iterates in key order, here and when the values are bound below, so placeholder
    // and value pairs match: fields "A" and "B" give "A = ?, B = ?" and bind A's value first.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        sets.append(identifier(it.key()) + QStringLiteral(" = ?"));
    // A row without a unit system becomes an SI row on its first save, while an existing entry is
    // kept. This also keeps the SET list from being empty when no fields are given.
    if (!fields.contains(PatientInfoTable::Unit_Type)) {
        sets.append(QStringLiteral("Unit_Type = CASE WHEN Unit_Type IS NULL OR Unit_Type = '' "
                                   "THEN 'SI' ELSE Unit_Type END"));
    }
    QSqlQuery update(transaction.database());
    update.prepare(QStringLiteral("UPDATE Table_PatientInfo SET ") + sets.join(QLatin1String(", "))
                   + QLatin1String(kKeyCondition));
    for (const QVariant &value : fields)
        update.addBindValue(value);
    bindKey(update, key);
    if (!transaction.exec(update))
        return refused(transaction);
    // The key is the table's primary key, but a file rebuilt without it may hold a sample
    // twice, and a sample removed or re-keyed elsewhere matches nothing.
    const int rows = update.numRowsAffected();
    if (rows != 1) {
        transaction.fail(notOneRowText(rows));
        return StoreResult::notOneRow(rows, transaction.error());
    }
    if (!transaction.commit())
        return refused(transaction);
    emit samplesChanged(Change::Edited, {key});
    return StoreResult::stored(rows, {key});
}

// Stores a sample whose record the caller has already completed, so no words or remark are filled
// in here. Unlike store(), it does not look for an earlier sample: a key that is already taken is
// a failure, not a Duplicate.
StoreResult SampleStore::storeMerged(const PatientRecord &patient,
                                     const QVector<SampleTest> &tests)
{
    const SampleKey key = patient.key();
    StoreTransaction transaction;
    if (!transaction.isActive() || !insertPatientRow(transaction, patient)
        || !insertTests(transaction, key.patientUid(), tests) || !transaction.commit())
        return refused(transaction);
    emit samplesChanged(Change::Added, {key});
    return StoreResult::stored(1 + tests.size(), {key});
}

// Removes each sample in a transaction of its own, so one that fails does not hold back the rest.
// Listeners get a single signal with all the keys that went. If two of three removals succeed, the
// signal names two, and the result is the failure of the third together with those two keys.
StoreResult SampleStore::remove(const QVector<SampleKey> &keys)
{
    QVector<SampleKey> removed;
    StoreResult outcome = StoreResult::stored(0);
    for (const SampleKey &key : keys) {
        const StoreResult one = removeOne(key);
        if (one.isStored())
            removed.append(key);
        else
            outcome = one;
    }
    if (!removed.isEmpty())
        emit samplesChanged(Change::Removed, removed);
    // `outcome` is replaced only by a removal that did not succeed, so it is still the initial
    // stored(0) here if all went well. With several failures the last one is reported.
    if (outcome.isStored())
        return StoreResult::stored(removed.size(), removed);
    return outcome.withKeys(removed);
}

// Deletes the patient row and the test rows together and emits nothing; remove() announces the
// whole batch.
StoreResult SampleStore::removeOne(const SampleKey &key)
{
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);
    QSqlQuery patient(transaction.database());
    patient.prepare(QStringLiteral("DELETE FROM Table_PatientInfo")
                    + QLatin1String(kKeyCondition));
    bindKey(patient, key);
    if (!transaction.exec(patient))
        return refused(transaction);
    // A sample already gone is removed as asked; one stored twice is not this sample alone.
    const int rows = patient.numRowsAffected();
    if (rows > 1) {
        transaction.fail(notOneRowText(rows));
        return StoreResult::notOneRow(rows, transaction.error());
    }
    // Runs even if no patient row was found, so test rows left behind under this UID are cleared
    // too.
    QSqlQuery tests(transaction.database());
    tests.prepare(QStringLiteral("DELETE FROM Table_PatientTest WHERE Patient_UID = ?"));
    tests.addBindValue(key.patientUid());
    if (!transaction.exec(tests) || !transaction.commit())
        return refused(transaction);
    // Reports 1 for the sample, however many test rows went with it and even if it was already
    // gone.
    return StoreResult::stored(1, {key});
}

// Records in the patient row that the sample was sent over the given road. Each road has its own
// column, so marking one leaves the other as it was.
StoreResult SampleStore::markUploaded(UploadRoad road, const SampleKey &key)
{
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);
    QSqlQuery mark(transaction.database());
    // A column name cannot be a bound value, so it is put into the text; it is one of two
    // constants, chosen by the road.
    mark.prepare(QStringLiteral("UPDATE Table_PatientInfo SET %1 = '2'")
                     .arg(road == UploadRoad::Wire ? PatientInfoTable::Upload_Wire
                                                   : PatientInfoTable::Upload_Wireless)
                 + QLatin1String(kKeyCondition));
    bindKey(mark, key);
    if (!transaction.exec(mark))
        return refused(transaction);
    // An acknowledgement for a sample removed meanwhile marks nothing: no fault of the
    // database, so nothing is logged; the caller hears NotOneRow.
    const int rows = mark.numRowsAffected();
    // Only a missing row is turned away here. Unlike in save(), more than one match is accepted,
    // and all of them are marked.
    if (rows < 1)
        return StoreResult::notOneRow(rows, notOneRowText(rows));
    if (!transaction.commit())
        return refused(transaction);
    emit samplesChanged(Change::Edited, {key});
    return StoreResult::stored(rows, {key});
}

// Adds a row with nothing but the UID and the test number. Until it is given a name,
// removeUnnamedTest() can take it out again, and alignTestsWithItems() passes it over because its
// join needs a name.
StoreResult SampleStore::addTest(const SampleKey &key, int testId)
{
    return changeTest(QStringLiteral("INSERT INTO Table_PatientTest (Patient_UID, Test_ID) "
                                     "VALUES (?, ?)"),
                      key, testId);
}

// The condition on the name protects rows that are filled in: a test with the same number and a
// name stays.
StoreResult SampleStore::removeUnnamedTest(const SampleKey &key, int testId)
{
    return changeTest(QStringLiteral("DELETE FROM Table_PatientTest WHERE Patient_UID = ? "
                                     "AND Test_ID = ? AND (Test_Name IS NULL OR Test_Name = '')"),
                      key, testId);
}

namespace {

// An added test and the name, limits and unit its item gives it.
struct ItemOfTest {
    // The rowid in Table_PatientTest, which identifies the row even when the sample has two tests
    // of the same name.
    qint64 testRow = 0;
    // Name, lower limit, upper limit and unit, in the order in which kAlignTest takes them.
    QVariantList itemValues;
};

// The rows kTestsOffTheirItem read that the dictionary may change. An analyzer's own test
// stays as the analyzer reported it, and no item may give an added test an analyzer's name
// (it would pass for a measured one from then on).
QVector<ItemOfTest> addedTestsOffTheirItem(QSqlQuery &read)
{
    QVector<ItemOfTest> tests;
    while (read.next()) {
        // Column 1 is the name stored with the test, column 2 the item's name. They can differ in
        // letter case, so both are asked.
        if (GlobalVariable::isAnalyzerTest(read.value(1).toString())
            || GlobalVariable::isAnalyzerTest(read.value(2).toString()))
            continue;
        tests.append({read.value(0).toLongLong(),
                      {read.value(2), read.value(3), read.value(4), read.value(5)}});
    }
    return tests;
}

} // namespace

// Brings the name, limits and unit of a sample's added tests in line with the item dictionary. The
// first read runs without a transaction and only decides whether there is work to do; the second,
// inside the transaction, supplies the values written. Results are not touched. Having nothing to
// change counts as stored with 0 rows and sends no signal.
StoreResult SampleStore::alignTestsWithItems(const SampleKey &key)
{
    // Showing a sample asks this every time; one that agrees with the dictionary takes no
    // write lock.
    QSqlQuery differs;
    differs.prepare(QLatin1String(kTestsOffTheirItem));
    differs.addBindValue(key.patientUid());
    if (!differs.exec()) {
        const QSqlError cause = differs.lastError();
        qCWarning(lcDatabase).noquote() << "sample store: tests of" << key.patientUid()
                                        << "not compared with their items:" << cause.text();
        return StoreResult::failed(cause.text(), cause);
    }
    // Asks the filtered list, not the query: a sample whose only differences are in the analyzer's
    // own tests would otherwise open a transaction at every display.
    const bool anyOff = !addedTestsOffTheirItem(differs).isEmpty();
    differs.finish();
    if (!anyOff)
        return StoreResult::stored(0);
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);
    // Read again because the rows or the dictionary may have changed since the first look, which
    // was outside this transaction.
    QSqlQuery read(transaction.database());
    read.prepare(QLatin1String(kTestsOffTheirItem));
    read.addBindValue(key.patientUid());
    if (!transaction.exec(read))
        return refused(transaction);
    // The whole result is gathered and the query closed before the updates start, because they
    // write to the table it reads from.
    const QVector<ItemOfTest> tests = addedTestsOffTheirItem(read);
    read.finish();
    QSqlQuery align(transaction.database());
    align.prepare(QLatin1String(kAlignTest));
    for (const ItemOfTest &test : tests) {
        for (const QVariant &value : test.itemValues)
            align.addBindValue(value);
        align.addBindValue(test.testRow);
        if (!transaction.exec(align))
            return refused(transaction);
    }
    if (!transaction.commit())
        return refused(transaction);
    // Possible when the differences vanished between the two reads; no row was written, so
    // listeners are not disturbed.
    if (tests.isEmpty())
        return StoreResult::stored(0);
    emit samplesChanged(Change::TestsEdited, {key});
    return StoreResult::stored(tests.size(), {key});
}

// Shared by adding and removing a test. `sql` must take the UID as its first placeholder and the
// test number as its second. The number of rows is passed on without a check, so a removal that
// matches nothing is still stored, with 0 rows, and still announced.
StoreResult SampleStore::changeTest(const QString &sql, const SampleKey &key, int testId)
{
    StoreTransaction transaction;
    if (!transaction.isActive())
        return refused(transaction);
    QSqlQuery change(transaction.database());
    change.prepare(sql);
    change.addBindValue(key.patientUid());
    change.addBindValue(testId);
    if (!transaction.exec(change))
        return refused(transaction);
    const int rows = change.numRowsAffected();
    if (!transaction.commit())
        return refused(transaction);
    emit samplesChanged(Change::TestsEdited, {key});
    return StoreResult::stored(rows, {key});
}

// Writes one patient row from records that describe the new values and the row to find. `sample`
// does not select the row; it is the key returned and announced, so the caller must pass the one
// that belongs to `where`.
StoreResult SampleStore::writePatientRow(QSqlDriver::StatementType type,
                                         const QSqlRecord &values, const QSqlRecord &where,
                                         const SampleKey &sample)
{
    const StoreResult result =
        writeRow(PatientInfoTable::table, type, values, where, true, sample);
    if (result.isStored())
        emit samplesChanged(changeOf(type), {sample});
    return result;
}

// Does not insist on exactly one row, so a condition that matches no test row or several is
// accepted. To listeners any kind of write here is an edit of the sample's tests, even an insert
// or a delete.
StoreResult SampleStore::writeTestRow(QSqlDriver::StatementType type, const QSqlRecord &values,
                                      const QSqlRecord &where, const SampleKey &sample)
{
    const StoreResult result =
        writeRow(PatientTestTable::table, type, values, where, false, sample);
    if (result.isStored())
        emit samplesChanged(Change::TestsEdited, {sample});
    return result;
}

// Both records pass through withWholeSeconds(): the values so that the time is stored as an
// integer, the condition so that it finds the row. An insert is announced by both signals, as in
// store().
StoreResult SampleStore::writeQcRow(QSqlDriver::StatementType type, const QSqlRecord &values,
                                    const QSqlRecord &where, const SampleKey &run)
{
    const StoreResult result = writeRow(QcResultTable::table, type, withWholeSeconds(values),
                                        withWholeSeconds(where), true, run);
    if (!result.isStored())
        return result;
    if (type == QSqlDriver::InsertStatement)
        emit qcResultsAdded({run});
    emit qcResultsChanged(changeOf(type), {run});
    return result;
}

SampleStore::Change SampleStore::changeOf(QSqlDriver::StatementType type)
{
    switch (type) {
    case QSqlDriver::InsertStatement:
        return Change::Added;
    case QSqlDriver::DeleteStatement:
        return Change::Removed;
    default:
        return Change::Edited;
    }
}

// Builds and runs one insert, update or delete from records, using the driver's own statement
// builder. The work is wrapped in a savepoint: a failed or unexpected result is rolled back to it
// without disturbing what the caller did before. With `exactlyOne`, an update must hit one row and
// a delete at most one. No signal is sent here; the callers do that once the result is known.
StoreResult SampleStore::writeRow(const QString &table, QSqlDriver::StatementType type,
                                  const QSqlRecord &values, const QSqlRecord &where,
                                  bool exactlyOne, const SampleKey &key)
{
    QSqlDatabase db = QSqlDatabase::database();
    const QSqlDriver *driver = db.driver();
    const bool insert = type == QSqlDriver::InsertStatement;
    // The driver writes a placeholder for each field marked as generated. A delete has no values,
    // so it is given an empty record.
    const QString statement = driver->sqlStatement(
        type, table, type == QSqlDriver::DeleteStatement ? QSqlRecord() : values, true);
    const QString condition =
        insert ? QString() : driver->sqlStatement(QSqlDriver::WhereStatement, table, where, true);
    // Refusing an empty condition matters most: without it, an update or delete would apply to
    // every row of the table.
    if (statement.isEmpty() || (!insert && condition.isEmpty()))
        return StoreResult::failed(QStringLiteral("No Fields to update"));
    // A savepoint works inside a caller's transaction and outside one alike.
    QSqlQuery guard(db);
    if (!guard.exec(QStringLiteral("SAVEPOINT sample_row")))
        return StoreResult::failed(guard.lastError().text(), guard.lastError());
    QSqlQuery change(db);
    change.prepare(insert ? statement : statement + QLatin1Char(' ') + condition);
    // Values come before the condition, as in the statement text. Fields not marked as generated
    // have no placeholder, and binding them would shift all that follow.
    if (type != QSqlDriver::DeleteStatement) {
        for (int i = 0; i < values.count(); ++i) {
            if (values.isGenerated(i))
                change.addBindValue(values.value(i));
        }
    }
    // The condition says IS NULL for a null value and binds no value for it.
    for (int i = 0; i < where.count(); ++i) {
        if (!insert && where.isGenerated(i) && !where.isNull(i))
            change.addBindValue(where.value(i));
    }
    const bool executed = change.exec();
    const int affected = change.numRowsAffected();
    StoreResult result = executed
                             ? StoreResult::stored(affected, {key})
                             : StoreResult::failed(change.lastError().text(), change.lastError());
    // The engine reports an UPDATE that matched nothing (the sample was removed or re-keyed
    // elsewhere) as a success, and a file that still held a sample twice would change both
    // copies. A removal that finds nothing leaves what was asked for: the sample is gone.
    if (executed && exactlyOne && !insert
        && (affected > 1 || (affected == 0 && type != QSqlDriver::DeleteStatement)))
        result = StoreResult::notOneRow(affected, notOneRowText(affected));
    // Ends the statement before the savepoint is rolled back or released, so that it does not
    // stand open across either.
    change.finish();
    if (!result.isStored()) {
        qCWarning(lcDatabase).noquote() << "sample store:" << table << "row not written:"
                                        << result.databaseError().text();
        // This undoes the change but leaves the savepoint itself open, so the RELEASE below is
        // needed after a failure too.
        guard.exec(QStringLiteral("ROLLBACK TO sample_row"));
    }
    // Outside a transaction, releasing the outermost savepoint is what commits, so a failure here
    // means the row was not stored. An earlier error is kept and not replaced by this one.
    if (!guard.exec(QStringLiteral("RELEASE sample_row")) && result.isStored())
        result = StoreResult::failed(guard.lastError().text(), guard.lastError());
    return result;
}
