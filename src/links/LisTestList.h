#pragma once

#include "database/SampleTest.h"

#include <QByteArray>
#include <QVector>

// A sample's tests travel inside its LisPatientRecord as a 32-bit count followed by the
// tests, each as its name, reference range, unit, linearity range, result and mark in the
// stream's own encoding. Test_ID is not written: the message numbers its results itself.
class LisTestList final
{
public:
    LisTestList() = delete;

    static QByteArray serialize(const QVector<SampleTest> &tests);
    // Reading stops at the first test the bytes do not hold in full.
    static QVector<SampleTest> deserialize(const QByteArray &bytes);
};
