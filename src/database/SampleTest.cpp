/*
 * Rebuilds a SampleTest from a database row, finding each column by name, so the order of a
 * query's columns does not matter.
 */
#include "database/SampleTest.h"

#include "database/TableNames.h"

#include <QSqlRecord>
#include <QVariant>

namespace {

namespace Tests = PatientTestTable;

// Null (an empty column) and absent both read as the default.
QVariant column(const QSqlRecord &row, QLatin1String name)
{
    const int index = row.indexOf(name);
    // indexOf gives -1 for a missing column; the invalid QVariant returned then converts to 0 or
    // an empty string and also counts as null, which the linearity check in fromRow relies on.
    return index < 0 ? QVariant() : row.value(index);
}

} // namespace

SampleTest SampleTest::fromRow(const QSqlRecord &row)
{
    SampleTest test;
    test.Test_ID = column(row, Tests::Test_ID).toInt();
    test.Test_Name = column(row, Tests::Test_Name).toString();
    test.Test_Result = column(row, Tests::Test_Result).toDouble();
    test.Test_RRLLimit = column(row, Tests::Test_RRLLimit).toDouble();
    test.Test_RRULimit = column(row, Tests::Test_RRULimit).toDouble();
    test.Test_Unit = column(row, Tests::Test_Unit).toString();
    test.Result_Mark = column(row, Tests::Result_Mark).toString();
    const QVariant low = column(row, Tests::Test_LRLLimit);
    const QVariant high = column(row, Tests::Test_LRULimit);
    test.hasLinearity = !low.isNull() || !high.isNull();
    test.Test_LRLLimit = low.toDouble();
    test.Test_LRULimit = high.toDouble();
    return test;
}
