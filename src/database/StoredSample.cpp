/*
 * Reads one sample's patient row and test rows with bound queries and converts them to records.
 * patient() answers false both for a missing row and for a refused read, while tests() tells the
 * two apart.
 */
#include "database/StoredSample.h"

#include "database/BoundQuery.h"

#include <QSqlRecord>

bool StoredSample::patient(const SampleKey &key, PatientRecord *record)
{
    QSqlQuery query = BoundQuery::run(QStringLiteral("SELECT * FROM Table_PatientInfo "
                                                     "WHERE Sample_ChkDatetime = ? "
                                                     "AND Machine_ID = ?"),
                                      {key.chkDatetime, key.machineId}, "stored sample:");
    // On false the caller's record is left untouched.
    if (!query.next())
        return false;
    *record = PatientRecord::fromRow(query.record());
    return true;
}

bool StoredSample::tests(const SampleKey &key, QVector<SampleTest> *tests)
{
    // In the test list's order: by number, tests that share one as they were stored.
    QSqlQuery query = BoundQuery::run(QStringLiteral("SELECT * FROM Table_PatientTest "
                                                     "WHERE Patient_UID = ? "
                                                     "ORDER BY Test_ID, rowid"),
                                      {key.patientUid()}, "stored sample:");
    // An inactive query means the read was refused. A sample without tests passes this check and
    // returns true with nothing added.
    if (!query.isActive())
        return false;
    // Rows are appended, so whatever the list already held stays in front.
    while (query.next())
        tests->append(SampleTest::fromRow(query.record()));
    return true;
}
