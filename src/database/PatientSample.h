#pragma once

#include "database/PatientDetails.h"
#include "database/SampleTest.h"

#include <QString>
#include <QVector>

// One patient sample with its test results, as a road received it and before it is stored:
// an analyzer record read by its field rules or a cloud document. The sex and the age unit
// are kept as what they mean; the store writes them in the words of the road's language.
struct PatientSample : PatientDetails
{
    enum class Sex { AsWritten, Male, Female };
    enum class AgeUnit { Years, Months, Days, None }; // None: stored without a unit word

    AgeUnit ageUnit = AgeUnit::Years;
    Sex sex = Sex::AsWritten;
    QString sexText;                // stored as it is when `sex` is AsWritten
    QVector<SampleTest> tests;
};
