#pragma once

#include <QMap>
#include <QPair>
#include <QString>

// The texts results leave the program in: a test's decimals per unit system, the linearity
// marks with the LDL-C rule, and the interference text of a sample. Every model, report,
// importer and the LIS builder reach them through AccessInterface, so a result reads the
// same everywhere.
class ResultText final
{
public:
    ResultText() = delete;

    using LimitMap = QMap<QString, QPair<double, double>>; // SI first, conventional second
    struct LinearityMaps {
        const LimitMap &high;
        const LimitMap &low;
        const LimitMap &threshold;
    };

    static QString formatResult(const QString &test, double value, const QString &unitSystem);
    static int decimals(const QString &test, double value, const QString &unitSystem);

    // `lastTg` is the TG of the sample being formatted; every TG value sets it, and LDL-C is
    // withheld ("---") when the flag is set and that TG is at or above 4.52 mmol/L
    // (400.02 mg/dL). Limits 0 and 0 ask for the linearity maps' limits.
    static QString formatResultMark(const QString &test, double value, const QString &unitSystem,
                                    bool ldlRule, double lowLimit, double highLimit,
                                    const LinearityMaps &maps, double &lastTg);

    static QString errcodeText(int code, int grade);

    // Six significant digits, trailing zeros dropped ("100000", "1e+06", "0.5").
    static QString general(double value);
};
