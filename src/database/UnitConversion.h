#pragma once

#include <QMap>
#include <QString>

// The one place that knows how SI and conventional ("Common") results of a test relate: the
// fixed factor between them and the unit text that marks a result as conventional. Test
// names are compared as exact, case-sensitive texts.
class UnitConversion final
{
public:
    UnitConversion() = delete;

    static double siToCommon(const QString &test, double value);
    static double commonToSi(const QString &test, double value);
    // "Common" when `unit` is the conventional unit of `test`, else "SI".
    static QString unitSystemOf(const QString &test, const QString &unit);
    // The multiplier m with conventional = SI × m, for the 18 tests that have a factor.
    static QMap<QString, double> factors();
};
