/*
 * Turns each default-data struct into one list of values for StepStatements::insert(). The values
 * carry no column names, so their order in each list is what ties a field to its column.
 */
#include "database/DefaultRows.h"

#include "database/StepStatements.h"
#include "database/TableNames.h"

void DefaultRows::insertLinearity(StepStatements &s, const DefaultData::Linearity &r)
{
    s.insert(LinearityTable::table,
             {r.test, r.thresholdSi, r.lowSi, r.highSi, r.thresholdCommon, r.lowCommon,
              r.highCommon});
}

void DefaultRows::insertTestPara(StepStatements &s, const DefaultData::TestPara &r)
{
    s.insert(TestParaTable::table,
             {r.test, r.lowSi, r.highSi, r.unitSi, r.lowCommon, r.highCommon, r.unitCommon});
}

void DefaultRows::insertEntries(StepStatements &s, const QString &table,
                                const QVector<DefaultData::Entry> &rows)
{
    // Rows go in list order; an empty list inserts nothing.
    for (const auto &row : rows)
        s.insert(table, {row.entry, row.memonic});
}
