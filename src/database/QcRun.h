#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// One QC run as a road received it: the panel the control ran on and one result per test.
struct QcRun
{
    // What a target and SD an analyzer sent with a result count as.
    enum class SentTargets {
        Taken,           // both are values a control can have
        NoneSent,        // one or both texts empty
        TargetUnusable,  // the target text is no target a control can have ("N/A", "-1", "0")
        SdUnusable,      // the same of the SD text (the target was usable)
    };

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

        // The target and SD texts the analyzer sent with the result, as readSentTargets
        // takes them; a result that carries none has them looked up by the store.
        SentTargets takeSentTargets(QStringView targetText, QStringView sdText);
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

    // The one rule of both roads that send targets (the cable and the cloud): a pair is taken
    // only when both texts are numbers a control can have (QcNumber's Target and Sd, with a
    // target of 0, the QC parameters' "not set", counted as none). A text that is no number
    // ("N/A") counts as none sent, so the earlier run's or the lot table's values apply
    // rather than a target of 0, which the chart would call not set. Both values are 0 unless
    // taken.
    static SentTargets readSentTargets(QStringView targetText, QStringView sdText,
                                       double *target, double *sd);

    // A target and SD in the unit system of `unit`, with the values of the other system
    // converted and rounded to that system's decimals.
    static Targets targetsOf(const QString &test, const QString &unit, double target, double sd);
    // SI values with their conventional counterparts.
    static Targets fromSi(const QString &test, double target, double sd);
};
