/*
 * Writes QC result rows from a struct whose defaults already form a complete row, so a test sets
 * only the fields it cares about. row() fills in the usual fields and leaves machine, lot, panel
 * and panel lot at their defaults; insert() then stores the result on the default connection.
 */
#pragma once

#include "StoredRows.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantList>

// QC results written straight into a test database, as an import leaves them.
namespace QcFixture {

struct Row {
    QString machine = QStringLiteral("000123");
    QString lot = QStringLiteral("QC01");
    qint64 time = 0;
    int panel = 1;
    QString test = QStringLiteral("ALT");
    double result = 40;
    QString unit = QStringLiteral("U/L");
    double targetCommon = 40;
    double sdCommon = 2;
    double targetSi = 40;
    double sdSi = 2;
    QString panelLot = QStringLiteral("P2301");
};

inline bool insert(const Row &row)
{
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "INSERT INTO Table_QCResult (Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, Panel_Lot, "
        "Panel_Index, Test_Name, Test_Result, Test_Unit, Target_Common, SD_Common, Target_SI, "
        "SD_SI, Panel_Info) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, '')"));
    // Twelve values for twelve placeholders, in column order: Panel_Index (1) and Panel_Info
    // (empty) are written in the SQL itself. Time and panel are bound as doubles.
    for (const QVariant &value :
         QVariantList{row.machine, row.lot, double(row.time), double(row.panel), row.panelLot,
                      row.test, row.result, row.unit, row.targetCommon, row.sdCommon,
                      row.targetSi, row.sdSi})
        query.addBindValue(value);
    return query.exec();
}

// A row with its target and SD given in the unit system of its unit.
inline Row row(qint64 time, const QString &test, double result, const QString &unit,
               double target, double sd)
{
    Row r;
    r.time = time;
    r.test = test;
    r.result = result;
    r.unit = unit;
    // Both unit systems get the same numbers, so whichever pair a reader picks for the unit, it
    // finds this target and SD.
    r.targetCommon = r.targetSi = target;
    r.sdCommon = r.sdSi = sd;
    return r;
}

inline qint64 local(const QDate &day, int hour, int minute = 0, int second = 0)
{
    // Seconds since the epoch for a wall-clock time in the zone of the computer running the test,
    // so the number differs between zones.
    return QDateTime(day, QTime(hour, minute, second), Qt::LocalTime).toSecsSinceEpoch();
}

inline QVariant value(const QString &sql, const QVariantList &values = {})
{
    return StoredRows::read(sql, values);
}

} // namespace QcFixture
