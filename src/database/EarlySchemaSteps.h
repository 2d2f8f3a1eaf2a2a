#pragma once

#include "database/SchemaSteps.h"

#include <QVector>

// The ten steps of the files made before the schema had a version number: the test tables
// and their data sets, the English dictionaries, the item table, the version and log-in
// tables, the hospital logo, the QC table, the result mark and some tests' limits. Each
// looks for the table or column it makes and does nothing on a file that has it, but for the
// two that put rows back (the "Other" sex and three tests' linearity limits), which run at
// every start.
class EarlySchemaSteps final
{
public:
    EarlySchemaSteps() = delete;

    // The ten in their order.
    static QVector<SchemaSteps::Step> steps();
};
