#pragma once

#include <QString>
#include <QtGlobal>

// One stored QC result (a row of Table_QCResult) as the QC pages read it. A run is the rows
// that share machine, lot and check time; for one test a run is one row.
struct QcResultRow
{
    QString machineId;
    QString lot;
    qint64 chkDatetime = 0;
    int panelId = 0;
    QString panelLot;
    QString testName;
    double result = 0;
    QString unit;
    double targetCommon = 0;
    double sdCommon = 0;
    double targetSi = 0;
    double sdSi = 0;

    // "Common" or "SI": the unit system of the result's own unit.
    QString unitSystem() const;
    double target(const QString &system) const;
    double sd(const QString &system) const;
};
