/*
 * Turns test values and interference codes into the text that users read. A table lookup picks a
 * rule for the test and unit system, and the rule and the value's size together give the decimals
 * for the plain format. The marked format instead starts from six significant digits, then
 * replaces that text when the value reaches a limit or an LDL-C value must be withheld. It carries
 * the sample's TG between calls through the caller's variable, so TG has to be formatted before
 * LDL-C.
 */
#include "database/ResultText.h"

#include <QCoreApplication>

namespace {

// The limits are compared with the unrounded value: under OneBelow10, 9.97 still gets one decimal
// and reads "10.0".
enum class Rule {
    Zero,          // 0 decimals
    OneBelow10,    // 1 below 10, else 0
    OneBelow100,   // 1 below 100, else 0
    TwoBelow10,    // 2 below 10, else 1
    Steps,         // 2 below 10, 1 below 100, else 0
    Two,           // 2
};

// Unused slots of the array are null pointers, which ruleOf() skips.
struct RuleRow {
    Rule rule;
    const char *tests[10];
};

const RuleRow kSiRules[] = {
    {Rule::Zero, {"a-HBDH", "AG", "ALP", "AMY", "CHE", "CRE", "LDH", "Na+", "UA"}},
    {Rule::OneBelow10, {"ALT", "AST", "CK", "CK-MB", "GGT"}},
    {Rule::OneBelow100, {"Cl-", "DBIL", "Hb", "TBIL"}},
    {Rule::TwoBelow10, {"CHOL", "GLU", "GSP", "HCY", "HDL-C", "TG", "UREA"}},
    {Rule::Steps, {"TBA"}},
};

// A test missing here gets two decimals even if the SI table lists it, as with CRE and UA. Both
// tables need exactly five rows, because ruleOf() binds either one to the same array reference.
const RuleRow kCommonRules[] = {
    {Rule::Zero, {"a-HBDH", "AG", "ALP", "AMY", "CHE", "LDH", "Na+", "TG"}},
    {Rule::OneBelow10, {"ALT", "AST", "CK", "CK-MB", "GGT"}},
    {Rule::OneBelow100, {"CHOL", "Cl-", "GLU", "Hb"}},
    {Rule::TwoBelow10, {"GSP", "HCY", "UREA"}},
    {Rule::Steps, {"TBA"}},
};

Rule ruleOf(const QString &test, const QString &unitSystem)
{
    // Any unit system other than "Common", an empty one included, uses the SI table.
    const bool common = unitSystem == QLatin1String("Common");
    const RuleRow(&rules)[5] = common ? kCommonRules : kSiRules;
    for (const RuleRow &row : rules) {
        for (const char *name : row.tests) {
            if (name && test == QLatin1String(name))
                return row.rule;
        }
    }
    return Rule::Two;
}

const double kNoUpperLimit = 100000;
const double kTgLimitSi = 4.52;
const double kTgLimitCommon = 400.02;

QString tr(const char *text)
{
    return QCoreApplication::translate("AccessInterface", text);
}

} // namespace

int ResultText::decimals(const QString &test, double value, const QString &unitSystem)
{
    switch (ruleOf(test, unitSystem)) {
    case Rule::Zero:
        return 0;
    case Rule::OneBelow10:
        return value < 10 ? 1 : 0;
    case Rule::OneBelow100:
        return value < 100 ? 1 : 0;
    case Rule::TwoBelow10:
        return value < 10 ? 2 : 1;
    case Rule::Steps:
        return value < 10 ? 2 : (value < 100 ? 1 : 0);
    case Rule::Two:
        break;
    }
    return 2;
}

QString ResultText::formatResult(const QString &test, double value, const QString &unitSystem)
{
    return QString::number(value, 'f', decimals(test, value, unitSystem));
}

QString ResultText::general(double value)
{
    return QString::number(value, 'g', 6);
}

QString ResultText::formatResultMark(const QString &test, double value,
                                     const QString &unitSystem, bool ldlRule, double lowLimit,
                                     double highLimit, const LinearityMaps &maps,
                                     double &lastTg)
{
    const QString text = general(value);
    // A sample's TG decides its LDL-C whether or not the TG itself carries a mark.
    if (test == QLatin1String("TG"))
        lastTg = value;

    double low = lowLimit;
    double high = highLimit;
    double threshold = 0;
    const bool si = unitSystem == QLatin1String("SI");
    const bool common = unitSystem == QLatin1String("Common");
    if (si || common) {
        auto pick = [si](const QPair<double, double> &pair) {
            return si ? pair.first : pair.second;
        };
        // A test without an upper limit in the maps gets 100000, and one without a lower limit
        // keeps 0. If the caller gives either limit, both are taken from the caller.
        if (low == 0 && high == 0) {
            high = maps.high.contains(test) ? pick(maps.high.value(test)) : kNoUpperLimit;
            if (maps.low.contains(test))
                low = pick(maps.low.value(test));
        }
        if (maps.threshold.contains(test))
            threshold = pick(maps.threshold.value(test));
    }

    if (value >= high)
        return QStringLiteral("≥") + general(high);
    // With a lower limit of 5 and a threshold of 2, a value of 3 reads "≤5" and a value of 1 reads
    // "---". CK-MB keeps its number.
    if (value <= low) {
        if (test == QLatin1String("CK-MB"))
            return text;
        return value >= threshold ? QStringLiteral("≤") + general(low) : QStringLiteral("---");
    }
    // Reached only by values strictly between the limits. In SI with the flag set, a TG of 4.6
    // turns LDL-C 2.1 into "---", while a TG of 1.2 leaves "2.10".
    if (test == QLatin1String("LDL-C")) {
        if (common)
            return lastTg >= kTgLimitCommon && ldlRule ? QStringLiteral("---")
                                                       : QString::number(value, 'f', 0);
        return lastTg >= kTgLimitSi && ldlRule ? QStringLiteral("---")
                                               : QString::number(value, 'f', 2);
    }
    return text;
}

QString ResultText::errcodeText(int code, int grade)
{
    if (code <= 0 || code > 7)
        return QStringLiteral(" ");
    struct Kind {
        int codeBit;
        int grades[3]; // 3+, 2+, 1+
        const char *name;
    };
    static const Kind kinds[] = {
        {1, {4, 2, 1}, QT_TRANSLATE_NOOP("AccessInterface", "黄疸")},
        {2, {32, 16, 8}, QT_TRANSLATE_NOOP("AccessInterface", "溶血")},
        {4, {256, 128, 64}, QT_TRANSLATE_NOOP("AccessInterface", "脂血")},
    };
    static const char *const levels[] = {"3+", "2+", "1+"};
    QString out;
    bool first = true;
    // Code 5 with grade 258 (256 + 2) gives "黄疸 2+ 脂血 3+"; with grade 0 it gives the two names
    // alone.
    for (const Kind &kind : kinds) {
        if (!(code & kind.codeBit))
            continue;
        if (grade == 0) {
            if (!first)
                out += QLatin1Char(' ');
            out += tr(kind.name);
        } else {
            // Grades are tried from the strongest down, so the highest bit set wins.
            for (int level = 0; level < 3; ++level) {
                if (grade & kind.grades[level]) {
                    if (!first)
                        out += QLatin1Char(' ');
                    out += tr(kind.name) + QLatin1Char(' ') + QLatin1String(levels[level]);
                    break;
                }
            }
        }
        first = false;
    }
    return out;
}
