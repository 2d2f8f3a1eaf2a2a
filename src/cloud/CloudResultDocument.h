#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// One result document from the cloud, read and checked before anything is stored. A
// document that lacks a member the rows need, holds a value of the wrong type, or a value
// no analyzer can send (a check time before 1970, a machine number that is not six
// characters, a test array that is not seven elements) is refused with the reason; the
// caller logs it and stores nothing.
class CloudResultDocument final
{
public:
    struct Test
    {
        QString name;
        int id = 0;
        double result = 0;
        double referenceLow = 0;
        double referenceHigh = 0;
        double linearityLow = 0;
        double linearityHigh = 0;
        QString unit;
    };

    enum AgeUnit { Years, Months, Days };

    static bool readSample(const QJsonObject &document, CloudResultDocument *out, QString *why);
    static bool readQc(const QJsonObject &document, CloudResultDocument *out, QString *why);

    // Whole days as text: "" -> ("", years); 730 -> ("2", years); 60 -> ("2", months);
    // 45 -> ("45", days); text that is no number counts as 0.
    static void ageOf(const QString &days, QString *age, AgeUnit *unit);

    // "machine-soft-hardware-panel-lot-index", at most 60 characters. The hardware part is
    // "hw1-hw2", then "-hw3" when hw3 is not empty (for a QC result also not one blank).
    QString panelInfo(bool qc) const;

    QString machineId;
    qint64 chkDatetime = 0;
    int panelId = 0;
    QString panelLot;
    int panelIndex = 0;
    QString softVersion;
    QString hardware1;
    QString hardware2;
    QString hardware3;

    // Sample results.
    int errcode = 0;
    int grade = 0;
    QString sampleType;
    QString age;
    QString division;
    QString patientId;
    QString office;
    QString sex;
    // In the order they are stored: names in descending order, so TG comes before LDL-C.
    QList<Test> tests;

    // QC results.
    QString name;
    QString lot;
    double result = 0;
    QString unit;
    QString target;
    QString targetSd;
};
