/*
 * Answers questions about stored samples with bound SELECTs, all passed through run() so they
 * share one log prefix. A sample row is found by check time and machine number together, its tests
 * by the Patient_UID text. Finding nothing gives false, an empty list or found == false.
 */
#include "patient/PatientSampleLookup.h"

#include "database/BoundQuery.h"
#include "database/TableNames.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

QSqlQuery run(const QString &sql, const QVariantList &values)
{
    return BoundQuery::run(sql, values, "patient lookup:");
}

} // namespace

bool PatientSampleLookup::exists(qint64 chkDatetime, const QString &machineId)
{
    QSqlQuery query = run(QStringLiteral("SELECT 1 FROM Table_PatientInfo "
                                         "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?"),
                          {chkDatetime, machineId});
    return query.next();
}

QStringList PatientSampleLookup::machinesWithCheckTime(qint64 chkDatetime)
{
    QSqlQuery query = run(QStringLiteral("SELECT Machine_ID FROM Table_PatientInfo "
                                         "WHERE Sample_ChkDatetime = ?"),
                          {chkDatetime});
    QStringList machines;
    // One entry per matching row, with no DISTINCT, so the list's size tells a caller whether the
    // check time names a single sample.
    while (query.next())
        machines.append(query.value(0).toString());
    return machines;
}

PatientSampleLookup::SampleInfo PatientSampleLookup::sampleInfo(const SampleKey &key)
{
    SampleInfo info;
    if (!key.isValid())
        return info;
    QSqlQuery query = run(QStringLiteral("SELECT Patient_Age, Patient_Sex, Unit_Type "
                                         "FROM Table_PatientInfo "
                                         "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?"),
                          {key.chkDatetime, key.machineId});
    // Returning before found is set lets a caller tell a missing sample from one whose age is
    // stored as 0.
    if (!query.next())
        return info;
    info.found = true;
    info.age = query.value(0).toDouble();
    info.sex = query.value(1).toString();
    info.unitType = query.value(2).toString();
    return info;
}

// Callers take the last element as the highest Test_ID, so the ORDER BY must stay; rowid settles
// the order of equal numbers.
QVector<SampleTest> PatientSampleLookup::tests(const QString &patientUid)
{
    // Without the linearity range: a merged sample's tests keep those columns empty.
    QSqlQuery query = run(QStringLiteral("SELECT Test_ID, Test_Name, Test_Result, "
                                         "Test_RRLLimit, Test_RRULimit, Test_Unit, Result_Mark "
                                         "FROM Table_PatientTest WHERE Patient_UID = ? "
                                         "ORDER BY Test_ID, rowid"),
                          {patientUid});
    QVector<SampleTest> tests;
    while (query.next())
        tests.append(SampleTest::fromRow(query.record()));
    return tests;
}
