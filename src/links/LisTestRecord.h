#pragma once

#include "database/SampleTest.h"

#include <QByteArray>
#include <QVector>

class QDataStream;

// One test result on its way to the LIS: the sample test every road stores.
using LisTestRecord = SampleTest;

// A sample's tests travel inside its LisPatientRecord as a 32-bit count followed by the
// records.
class LisTestList final
{
public:
    LisTestList() = delete;

    static QByteArray serialize(const QVector<LisTestRecord> &tests);
    // Reading stops at the first record the bytes do not hold in full.
    static QVector<LisTestRecord> deserialize(const QByteArray &bytes);
};

// Test_ID is not written: the message numbers its results itself.
QDataStream &operator<<(QDataStream &stream, const LisTestRecord &record);
QDataStream &operator>>(QDataStream &stream, LisTestRecord &record);
