/*
 * Packs a sample's test results into one byte array and reads them back, both ways through the two
 * stream operators, whose eight fields must keep the same order or later values are read from the
 * wrong bytes.
 */
#include "links/LisTestRecord.h"

#include <QDataStream>

QDataStream &operator<<(QDataStream &stream, const LisTestRecord &record)
{
    return stream << record.Test_Name << record.Test_RRLLimit << record.Test_RRULimit
                  << record.Test_Unit << record.Test_LRLLimit << record.Test_LRULimit
                  << record.Test_Result << record.Result_Mark;
}

QDataStream &operator>>(QDataStream &stream, LisTestRecord &record)
{
    return stream >> record.Test_Name >> record.Test_RRLLimit >> record.Test_RRULimit
                  >> record.Test_Unit >> record.Test_LRLLimit >> record.Test_LRULimit
                  >> record.Test_Result >> record.Result_Mark;
}

QByteArray LisTestList::serialize(const QVector<LisTestRecord> &tests)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::ReadWrite);
    // The vector's operator writes the count and then calls the operator above for each test, the
    // layout deserialize walks by hand.
    stream << tests;
    return bytes;
}

QVector<LisTestRecord> LisTestList::deserialize(const QByteArray &bytes)
{
    // Read by hand rather than with the container operator, which reserves the count it
    // reads before it knows whether the bytes hold that many records.
    QVector<LisTestRecord> tests;
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    // A count of 3 with bytes for two tests returns those two; with empty bytes the count itself
    // fails and the loop is not entered.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        LisTestRecord record;
        stream >> record;
        if (stream.status() != QDataStream::Ok)
            break;
        tests.append(record);
    }
    return tests;
}
