#pragma once

#include "database/QcRun.h"

#include <QString>

// A test's target and SD in both unit systems, as Table_QCResult keeps them per row. Made
// from the values of one system, the other system's pair is converted and kept unrounded:
// a target or SD is stored as the operator gave it, its decimals are only for showing it.
struct QcTargets : QcRun::Targets
{
    static QcTargets fromSystem(const QString &test, const QString &unitSystem, double target,
                                double sd);
};
