/*
 * Builds a database file in the shape of an earlier schema, on a separate named connection.
 * build() owns that connection from opening to removal, while fill() creates the keyless sample
 * table, runs the requested schema steps and then the extra statements, stopping at the first
 * failure.
 */
#include "OlderDatabaseFile.h"

#include "database/SchemaSteps.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The sample table of every earlier installation: the shipped columns and no key.
const char kKeylessSampleTable[] =
    "CREATE TABLE Table_PatientInfo(Patient_Name varchar(255),Patient_Sex varchar(255),"
    "Patient_Age varchar(255),Age_Unit varchar(255),Patient_ID varchar(255),"
    "Sample_ChkDatetime int,Patient_BedID varchar(255),Patient_Office varchar(255),"
    "Patient_Type varchar(255),Sample_Type varchar(255),Panel_ID int,Panel_Lot varchar(255),"
    "Panel_Index int,Panel_Errcode int,Machine_ID varchar(255),Patient_Diagnosis varchar(255),"
    "Patient_Remark varchar(255),Sample_SendDatetime int,Submitter varchar(255),"
    "Operator varchar(255),Reviewer varchar(255));";

const char kConnection[] = "older";

bool fill(QSqlDatabase &older, int steps, const QStringList &extraSql)
{
    if (!older.open()) {
        qWarning() << "older file:" << older.lastError().text();
        return false;
    }
    QSqlQuery q(older);
    // There is no IF NOT EXISTS in the statement, so a file that already has this table makes the
    // build fail.
    if (!q.exec(QLatin1String(kKeylessSampleTable))) {
        qWarning() << "older file:" << q.lastError().text();
        return false;
    }
    SchemaSteps schema(older);
    if (!schema.runFirstSteps(steps)) {
        qWarning() << "older file:" << schema.error();
        return false;
    }
    // Statements run in list order after the schema steps, so they can rely on the tables those
    // made. fill() opens no transaction: a failure may leave earlier changes in the file.
    for (const QString &sql : extraSql) {
        if (!q.exec(sql)) {
            qWarning() << "older file:" << sql << q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

namespace OlderDatabaseFile {

bool build(const QString &path, int steps, const QStringList &extraSql)
{
    bool built = false;
    {
        QSqlDatabase older = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                       QLatin1String(kConnection));
        older.setDatabaseName(path);
        built = fill(older, steps, extraSql);
        older.close();
    }
    // Qt wants no handle or query left on a connection when it is removed. The block above ends
    // the handle's life first, and fill()'s query is gone once it returns, so the name can be used
    // again.
    QSqlDatabase::removeDatabase(QLatin1String(kConnection));
    return built;
}

} // namespace OlderDatabaseFile
