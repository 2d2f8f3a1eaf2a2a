#pragma once

#include "database/SchemaSteps.h"

#include <QVector>

// The numbered steps, one a version from 2 to 9. Each runs only on a file below its version
// and records its number in Table_Versions together with its changes, in one transaction.
class VersionSteps final
{
public:
    VersionSteps() = delete;

    // Versions 2 to 9 in their order.
    static QVector<SchemaSteps::Step> steps();
};
