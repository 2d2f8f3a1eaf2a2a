/*
 * Inserts patient samples and their test results into the test database and reads single values
 * back. insertSample builds its statement from a map of column values, while insertTest has a
 * fixed column list and finds its patient key through SampleKey from time and machine. Both use
 * the default connection, which must be open, and report failure only by returning false.
 */
#pragma once

#include "StoredRows.h"
#include "database/SampleKey.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

// Rows written straight into a test database, as an import would leave them.
namespace PatientFixture {

inline QString testNames()
{
    return QStringLiteral("ALT,AST,CK,CK-MB,GLU,ALB,TP,CRE,TG,UREA,LDH,A/G");
}

inline bool insertSample(qint64 time, const QString &machine, const QVariantMap &extra = {})
{
    QVariantMap fields = {
        {"Patient_Name", "Li Lei"}, {"Patient_Sex", QString::fromUtf8("男")},
        {"Patient_Age", "40"}, {"Age_Unit", QString::fromUtf8("岁")}, {"Panel_ID", 3},
        {"Panel_Lot", "L1"}, {"Panel_Index", 1}, {"Panel_Errcode", 0},
        {"Sample_SendDatetime", 0}, {"Unit_Type", "SI"}, {"Upload_Wire", "0"},
        {"Upload_Wireless", "0"},
    };
    // Inserting an existing key replaces its value, so a caller can override a default such as
    // Panel_ID or add a further column.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        fields.insert(it.key(), it.value());
    // Set after the extras, so the time and machine arguments win over the same keys in `extra`.
    fields.insert("Sample_ChkDatetime", time);
    fields.insert("Machine_ID", machine);
    QStringList marks;
    for (int i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO Table_PatientInfo (%1) VALUES (%2)")
                      .arg(fields.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    // The map iterates in key order, the same order keys() gave for the column list, so each value
    // meets its own column.
    for (const QVariant &value : fields)
        query.addBindValue(value);
    return query.exec();
}

inline bool insertTest(qint64 time, const QString &machine, int id, const QString &name,
                       double result, double low = 0, double high = 0,
                       const QString &unit = QString(), const QString &mark = QString())
{
    QSqlQuery query;
    query.prepare(QStringLiteral("INSERT INTO Table_PatientTest (Patient_UID, Test_ID, "
                                 "Test_Name, Test_Result, Test_RRLLimit, Test_RRULimit, "
                                 "Test_Unit, Result_Mark) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &value :
         QVariantList{SampleKey::patientUid(time, machine), id, name, result, low, high, unit,
                      mark})
        query.addBindValue(value);
    return query.exec();
}

inline QVariant value(const QString &sql, const QVariantList &values = {})
{
    return StoredRows::read(sql, values);
}

inline int count(const QString &sql, const QVariantList &values = {})
{
    // An invalid or NULL value converts to 0, so a failed query looks like a count of zero.
    return value(sql, values).toInt();
}

} // namespace PatientFixture
