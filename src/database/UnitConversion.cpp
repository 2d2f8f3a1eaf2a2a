#include "database/UnitConversion.h"

#include <algorithm>
#include <iterator>

namespace {

// How a test's SI value becomes its conventional value. Divisor rows divide by the constant
// rather than multiplying by a rounded reciprocal, so both directions stay exact inverses.
struct Factor {
    const char *tests[3];
    double constant;
    bool siDivides; // SI to conventional divides by the constant
};

const Factor kFactors[] = {
    {{"ALB"}, 10, true},
    {{"GLO"}, 10, true},
    {{"TP"}, 10, true},
    {{"UREA"}, 6.006, false},
    {{"Ca2+"}, 4, false},
    {{"CHOL"}, 38.7, false},
    {{"CRE"}, 88.402, true},
    {{"GLU"}, 18, false},
    {{"Mg2+"}, 2.431, false},
    {{"P"}, 3.1, false},
    {{"TBIL", "DBIL", "IBIL"}, 0.0585, false},
    {{"UA"}, 59.48, true},
    {{"TG"}, 88.5, false},
    {{"HDL-C", "LDL-C"}, 38.46, false},
    {{"NH3"}, 1.7, false},
};

const Factor *factorOf(const QString &test)
{
    for (const Factor &factor : kFactors) {
        for (const char *name : factor.tests) {
            if (name && test == QLatin1String(name))
                return &factor;
        }
    }
    return nullptr;
}

} // namespace

double UnitConversion::siToCommon(const QString &test, double value)
{
    const Factor *f = factorOf(test);
    if (!f)
        return value;
    return f->siDivides ? value / f->constant : value * f->constant;
}

double UnitConversion::commonToSi(const QString &test, double value)
{
    const Factor *f = factorOf(test);
    if (!f)
        return value;
    return f->siDivides ? value * f->constant : value / f->constant;
}

QString UnitConversion::unitSystemOf(const QString &test, const QString &unit)
{
    static const QLatin1String gramsPerDl[] = {QLatin1String("ALB"), QLatin1String("GLO"),
                                               QLatin1String("TP")};
    static const QLatin1String mgPerDl[] = {
        QLatin1String("Ca2+"), QLatin1String("CHOL"),  QLatin1String("CRE"),
        QLatin1String("DBIL"), QLatin1String("GLU"),   QLatin1String("HDL-C"),
        QLatin1String("IBIL"), QLatin1String("LDL-C"), QLatin1String("Mg2+"),
        QLatin1String("P"),    QLatin1String("TBIL"),  QLatin1String("TG"),
        QLatin1String("UA"),   QLatin1String("UREA")};
    // Most results carry an SI unit: the unit is looked at before the test names.
    auto conventionalFor = [&test](const QLatin1String *begin, const QLatin1String *end) {
        return std::any_of(begin, end, [&test](QLatin1String name) { return test == name; });
    };
    const bool common =
        (unit == QLatin1String("g/dL") && conventionalFor(std::begin(gramsPerDl),
                                                          std::end(gramsPerDl)))
        || (unit == QLatin1String("mg/dL") && conventionalFor(std::begin(mgPerDl),
                                                              std::end(mgPerDl)));
    return common ? QStringLiteral("Common") : QStringLiteral("SI");
}

QMap<QString, double> UnitConversion::factors()
{
    // The order the editors were built with; a QMap sorts them anyway.
    const char *const order[] = {"ALB",  "Ca2+", "CHOL", "CRE",  "GLO",  "GLU",
                                 "Mg2+", "P",    "TBIL", "TP",   "UA",   "DBIL",
                                 "IBIL", "UREA", "TG",   "HDL-C", "LDL-C", "NH3"};
    QMap<QString, double> out;
    for (const char *name : order)
        out.insert(QLatin1String(name), siToCommon(QLatin1String(name), 1.0));
    return out;
}
