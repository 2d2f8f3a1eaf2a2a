/*
 * Reads and changes sample rows with bound SQL, and maps between rows of a table model and sample
 * keys. The SQL functions hold no state and each runs a single statement, so a caller that needs
 * several of them to succeed together must provide the transaction. keyOf() and rowOf() work on
 * the model's own rows instead, so they see only what its current filter lets through.
 */
#include "patient/PatientSampleStore.h"

#include "database/BoundQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVariant>

namespace {

QSqlQuery run(const QString &sql, const QVariantList &values)
{
    return BoundQuery::run(sql, values, "patient store:");
}

} // namespace

bool PatientSampleStore::exists(qint64 chkDatetime, const QString &machineId)
{
    QSqlQuery query = run(QStringLiteral("SELECT 1 FROM Table_PatientInfo "
                                         "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?"),
                          {chkDatetime, machineId});
    return query.next();
}

QStringList PatientSampleStore::machinesWithCheckTime(qint64 chkDatetime)
{
    QSqlQuery query = run(QStringLiteral("SELECT Machine_ID FROM Table_PatientInfo "
                                         "WHERE Sample_ChkDatetime = ?"),
                          {chkDatetime});
    QStringList machines;
    while (query.next())
        machines.append(query.value(0).toString());
    // A check time shared by two samples gives two entries; an unknown one gives an empty list.
    return machines;
}

bool PatientSampleStore::markUploaded(UploadRoad road, qint64 chkDatetime,
                                      const QString &machineId)
{
    // A column name cannot be bound as a value, so it is put into the text. It comes from these
    // two literals alone; outside values stay bound.
    const QString column = road == UploadRoad::Wire ? QStringLiteral("Upload_Wire")
                                                    : QStringLiteral("Upload_Wireless");
    QSqlQuery query = run(QStringLiteral("UPDATE Table_PatientInfo SET %1 = '2' "
                                         "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?")
                              .arg(column),
                          {chkDatetime, machineId});
    // SQLite counts matched rows even when the value does not change, so acknowledging a sample
    // already at '2' still returns true. A failed statement reports -1 and gives false.
    return query.numRowsAffected() > 0;
}

PatientSampleStore::SampleInfo PatientSampleStore::sampleInfo(const SampleKey &key)
{
    SampleInfo info;
    // An invalid key returns the defaults without running a query.
    if (!key.isValid())
        return info;
    QSqlQuery query = run(QStringLiteral("SELECT Patient_Age, Patient_Sex, Unit_Type "
                                         "FROM Table_PatientInfo "
                                         "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?"),
                          {key.chkDatetime, key.machineId});
    if (!query.next())
        return info;
    info.found = true;
    info.age = query.value(0).toDouble();
    info.sex = query.value(1).toString();
    info.unitType = query.value(2).toString();
    return info;
}

QList<MergeTestRecord> PatientSampleStore::tests(const QString &patientUid)
{
    QSqlQuery query = run(QStringLiteral("SELECT Test_ID, Test_Name, Test_Result, "
                                         "Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark "
                                         "FROM Table_PatientTest WHERE Patient_UID = ? "
                                         "ORDER BY Test_ID, rowid"),
                          {patientUid});
    QList<MergeTestRecord> records;
    while (query.next()) {
        MergeTestRecord record;
        // Values are read by position, so these indexes must follow the SELECT list: a column
        // added in its middle shifts all that come after it.
        record.testNumber = query.value(0).toInt();
        record.testName = query.value(1).toString();
        record.result = query.value(2).toDouble();
        record.rrLow = query.value(3).toDouble();
        record.rrHigh = query.value(4).toDouble();
        record.unit = query.value(5).toString();
        record.mark = query.value(6).toString();
        records.append(record);
    }
    return records;
}

bool PatientSampleStore::removeTests(const QString &patientUid)
{
    QSqlQuery query = run(QStringLiteral("DELETE FROM Table_PatientTest WHERE Patient_UID = ?"),
                          {patientUid});
    // Success means the statement ran without error, not that rows went: a sample with no tests
    // also gives true.
    return query.lastError().type() == QSqlError::NoError;
}

SampleKey PatientSampleStore::keyOf(QSqlTableModel *model, int row)
{
    // A missing model or a row outside the loaded range, such as -1 for no selection, gives a
    // default key.
    if (!model || row < 0 || row >= model->rowCount())
        return {};
    const QSqlRecord record = model->record(row);
    return {record.value(QStringLiteral("Sample_ChkDatetime")).toLongLong(),
            record.value(QStringLiteral("Machine_ID")).toString()};
}

int PatientSampleStore::rowOf(QSqlTableModel *model, const SampleKey &key)
{
    if (!model || !key.isValid())
        return -1;
    // Rows not yet fetched are missing from rowCount(), so the search would give -1 for a sample
    // further down. Fetching everything can be slow on a large table.
    while (model->canFetchMore())
        model->fetchMore();
    for (int row = 0; row < model->rowCount(); ++row) {
        // keyOf() builds the key from both columns, so a row sharing only the check time is passed
        // over.
        if (keyOf(model, row) == key)
            return row;
    }
    return -1;
}
