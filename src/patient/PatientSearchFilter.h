#pragma once

#include "patient/DayRange.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the patient search turns the operator's choices into: a filter of the shared patient
// model. Every outside text goes in as a literal; check times and bounds go in as numbers.
class PatientSearchFilter final
{
public:
    PatientSearchFilter() = delete;

    struct Criteria
    {
        DayRange days;
        QString machineId; // empty: every device
        QString name;
        QString patientId;
        // Empty: every sex; else a row holding any of these words (one sex is written in
        // the language the row was stored in).
        QStringList sexWords;
        QString age; // compared as text, as it is stored
        // Empty: every sample; else the samples with a result of this test lying strictly
        // between the bounds, compared in the unit system the sample was stored in.
        QString testName;
        double resultFrom = 0;
        double resultTo = 0;
    };

    // The filter of Table_PatientInfo. A test result belongs to the sample whose own check
    // time and machine number make its Patient_UID, whatever the machine number's length.
    static QString filter(const Criteria &criteria);

    // Every device number of the patient table, each once, the device of the newest sample
    // first, as the patient page lists them (a query of its own, so the page keeps its
    // filter and rows).
    static QStringList machines();
};
