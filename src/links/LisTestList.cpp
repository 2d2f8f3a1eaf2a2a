#include "links/LisTestList.h"

#include <QDataStream>

namespace {

// Not stream operators of SampleTest: this form leaves out Test_ID and the linearity flag,
// which only the LIS message may do.
void write(QDataStream &stream, const SampleTest &test)
{
    stream << test.Test_Name << test.Test_RRLLimit << test.Test_RRULimit << test.Test_Unit
           << test.Test_LRLLimit << test.Test_LRULimit << test.Test_Result << test.Result_Mark;
}

void read(QDataStream &stream, SampleTest *test)
{
    stream >> test->Test_Name >> test->Test_RRLLimit >> test->Test_RRULimit >> test->Test_Unit
        >> test->Test_LRLLimit >> test->Test_LRULimit >> test->Test_Result >> test->Result_Mark;
}

} // namespace

QByteArray LisTestList::serialize(const QVector<SampleTest> &tests)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint32(tests.size());
    for (const SampleTest &test : tests)
        write(stream, test);
    return bytes;
}

QVector<SampleTest> LisTestList::deserialize(const QByteArray &bytes)
{
    // The count is not trusted to reserve room: the bytes may hold fewer tests than it says.
    QVector<SampleTest> tests;
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        SampleTest test;
        read(stream, &test);
        if (stream.status() != QDataStream::Ok)
            break;
        tests.append(test);
    }
    return tests;
}
