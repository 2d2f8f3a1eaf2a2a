#pragma once

#include "database/PatientRecord.h"
#include "database/SampleTest.h"

#include <QList>
#include <QString>
#include <QVector>

// The rules by which several samples of one patient become one new sample: patient fields on
// which all agree, the newest sample's key and panel fields, and one test per name whose
// result is the mean of that test's results in the new sample's unit system and whose range
// spans all of theirs. Pure: the database, the conversion factors and the test parameters
// come in through the environment.
class ResultMerger final
{
public:
    class Environment
    {
    public:
        virtual ~Environment() = default;
        // Whether the test has an SI/conventional factor; tests without one read the same in
        // both systems.
        virtual bool hasFactor(const QString &test) const = 0;
        virtual double siToCommon(const QString &test, double value) const = 0;
        virtual double commonToSi(const QString &test, double value) const = 0;
        // The test's unit in that system from the test parameters; empty without a row.
        virtual QString parameterUnit(const QString &test, bool common) const = 0;
        // Whether a sample with this check time and machine number is already stored.
        virtual bool sampleExists(qint64 chkDatetime, const QString &machineId) const = 0;
    };

    struct Sample
    {
        PatientRecord patient;      // as stored
        QVector<SampleTest> tests;  // in Test_ID order
    };

    struct Result
    {
        bool valid = false;
        PatientRecord patient; // the new row; its key is the merged sample's
        QVector<SampleTest> tests;
    };

    static bool isQualitative(double result) { return result >= 100001; }
    // A linearity or detection mark, in the analyzers' or the plain-text spelling.
    static bool isLimitMark(const QString &mark);

    // Fewer than two samples give an invalid result.
    static Result merge(const QList<Sample> &samples, const Environment &environment);

private:
    // The one test of that name from every sample's tests of that name.
    static SampleTest mergeTest(const QList<Sample> &samples, const QString &name,
                                bool targetCommon, const Environment &environment);
};
