#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

class QDataStream;

// One test result on its way to the LIS, named after the Table_PatientTest columns.
struct LisTestRecord
{
    qint32 Test_ID = 0;
    QString Test_Name;
    double Test_Result = 0;
    double Test_RRLLimit = 0;
    double Test_RRULimit = 0;
    QString Test_Unit;
    QString Result_Mark;
    double Test_LRLLimit = 0;
    double Test_LRULimit = 0;

    // A sample's tests travel inside its LisPatientRecord as a 32-bit count followed by the
    // records. Reading stops at the first record the bytes do not hold in full.
    static QByteArray serialize(const QVector<LisTestRecord> &tests);
    static QVector<LisTestRecord> deserialize(const QByteArray &bytes);
};

// Test_ID is not written: the message numbers its results itself.
QDataStream &operator<<(QDataStream &stream, const LisTestRecord &record);
QDataStream &operator>>(QDataStream &stream, LisTestRecord &record);
