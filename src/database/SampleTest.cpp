#include "database/SampleTest.h"

#include <QSqlRecord>
#include <QVariant>

namespace {

// Null (an empty column) and absent both read as the default.
QVariant column(const QSqlRecord &row, const char *name)
{
    const int index = row.indexOf(QLatin1String(name));
    return index < 0 ? QVariant() : row.value(index);
}

} // namespace

SampleTest SampleTest::fromRow(const QSqlRecord &row)
{
    SampleTest test;
    test.Test_ID = column(row, "Test_ID").toInt();
    test.Test_Name = column(row, "Test_Name").toString();
    test.Test_Result = column(row, "Test_Result").toDouble();
    test.Test_RRLLimit = column(row, "Test_RRLLimit").toDouble();
    test.Test_RRULimit = column(row, "Test_RRULimit").toDouble();
    test.Test_Unit = column(row, "Test_Unit").toString();
    test.Result_Mark = column(row, "Result_Mark").toString();
    const QVariant low = column(row, "Test_LRLLimit");
    const QVariant high = column(row, "Test_LRULimit");
    test.hasLinearity = !low.isNull() || !high.isNull();
    test.Test_LRLLimit = low.toDouble();
    test.Test_LRULimit = high.toDouble();
    return test;
}
