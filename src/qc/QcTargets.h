#pragma once

#include <QString>

// A test's target and SD in both unit systems, as Table_QCResult keeps them per row. Made
// from the values of one system, the other system's pair is converted and kept unrounded:
// a target or SD is stored as the operator gave it, its decimals are only for showing it.
struct QcTargets
{
    double targetCommon = 0;
    double sdCommon = 0;
    double targetSi = 0;
    double sdSi = 0;

    static QcTargets fromSystem(const QString &test, const QString &unitSystem, double target,
                                double sd);
};
