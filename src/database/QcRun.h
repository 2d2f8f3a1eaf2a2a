#pragma once

#include <QString>
#include <QVector>

// One QC run as a road received it: the panel the control ran on and one result per test.
struct QcRun
{
    struct Result {
        QString lot;            // the control material's lot
        QString name;
        // False for a result that states no measured value (a marked or text result): such a
        // result is not stored, since a chart would take its 0 for a measurement.
        bool measured = true;
        double result = 0;
        QString unit;
        qint64 chkDatetime = -1;
        bool carriesTarget = false;   // the run sent a target and an SD, in the result's unit
        double target = 0;
        double sd = 0;
    };

    QString machineId;
    int panelId = 0;
    QString panelLot;
    int panelIndex = 0;
    QString panelInfo;
    QVector<Result> results;

    struct Targets {
        double targetCommon = 0;
        double targetSi = 0;
        double sdCommon = 0;
        double sdSi = 0;
    };

    // A target and SD in the unit system of `unit`, with the values of the other system
    // converted and rounded to that system's decimals.
    static Targets targetsOf(const QString &test, const QString &unit, double target, double sd);
    // SI values with their conventional counterparts.
    static Targets fromSi(const QString &test, double target, double sd);
};
