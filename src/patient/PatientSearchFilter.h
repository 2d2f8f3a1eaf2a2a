#pragma once

#include "patient/DayRange.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the patient search turns the operator's choices into: a filter of the shared patient
// model. Every outside text goes in as a literal; check times go in as integers.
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
        QString sex; // empty: every sex
        QString age; // compared as text, as it is stored
        // With a test chosen, the check times of its matching results; without one, null.
        bool testChosen = false;
        QList<qint64> testCheckTimes;
    };

    // The filter of Table_PatientInfo. A chosen test that matched no result gives "1=0", so
    // the page lists nothing rather than meeting an empty "in ()".
    static QString filter(const Criteria &criteria);

    struct TestRow
    {
        QString patientUid;
        double result = 0;
    };
    // The check times of the rows whose result lies strictly between the bounds (a bound
    // reached is no match), read from the sample key each UID begins with; each time once,
    // in the order of the rows. A UID that holds no readable time is skipped.
    static QList<qint64> matchingCheckTimes(const QList<TestRow> &rows, double from, double to);

    // The stored results of one test, with the UIDs of their samples (a bound query; the
    // shared test model keeps its filter).
    static QList<TestRow> resultsOf(const QString &testName);
    // Every device number of the patient table, each once, the device of the newest sample
    // first, as the patient page lists them (a query of its own, so the patient page keeps its
    // filter and rows).
    static QStringList machines();
};
