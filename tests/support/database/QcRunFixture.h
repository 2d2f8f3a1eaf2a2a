/*
 * Stores QC results one at a time or as a whole run, on the default connection. Each row carries
 * the same target 40 and SD 2 in both unit systems, and the rows of one run share machine, lot and
 * time, differing in test name and result.
 */
#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariant>

// QC result rows written straight into a test database, as an import leaves them.
namespace QcRunFixture {

inline bool insertResult(const QString &machine, const QString &lot, double time,
                         const QString &test, double result, const QString &unit = "U/L",
                         int panel = 3)
{
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, "
        "Panel_Lot, Panel_Index, Test_Name, Test_Result, Test_Unit, Target_Common, "
        "SD_Common, Target_SI, SD_SI, Panel_Info) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (const QVariant &value :
         QVariantList{machine, lot, time, panel, "P7", 1, test, result, unit, 40, 2, 40, 2,
                      "P7-0001"})
        query.addBindValue(value);
    return query.exec();
}

// `tests` tests T01, T02, ... of one run.
inline bool insertRun(const QString &machine, const QString &lot, double time, int tests = 3)
{
    for (int i = 1; i <= tests; ++i) {
        // With three tests this stores T01 = 10, T02 = 20 and T03 = 30. The first failure ends the
        // run, and rows already inserted stay.
        if (!insertResult(machine, lot, time, QStringLiteral("T%1").arg(i, 2, 10, QChar('0')),
                          10.0 * i))
            return false;
    }
    return true;
}

} // namespace QcRunFixture
