#pragma once

#include "database/SampleKey.h"
#include "database/SampleTest.h"

#include <QString>
#include <QVector>

// One patient sample with its test results, as a road received it and before it is stored:
// an analyzer record read by its field rules or a cloud document. The sex and the age unit
// are kept as what they mean; the store writes them in the words of the road's language.
struct PatientSample
{
    enum class Sex { AsWritten, Male, Female };
    enum class AgeUnit { Years, Months, Days, None }; // None: stored without a unit word

    QString name;
    QString patientId;
    QString age;                    // decimal text, empty when unknown or impossible
    AgeUnit ageUnit = AgeUnit::Years;
    Sex sex = Sex::AsWritten;
    QString sexText;                // stored as it is when `sex` is AsWritten
    qint64 chkDatetime = -1;
    QString office;
    QString patientType;
    QString sampleType;
    int panelId = 0;
    QString panelLot;
    int panelIndex = 0;
    int errcode = 0;
    int grade = 0;
    QString machineId;
    QString idCard;
    QString panelInfo;
    QString unitType = QStringLiteral("SI"); // "Common" when a test was in conventional units
    QVector<SampleTest> tests;

    SampleKey key() const { return {chkDatetime, machineId}; }
};
