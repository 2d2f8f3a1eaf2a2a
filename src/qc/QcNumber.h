#pragma once

#include <QString>

// How the QC pages read a number the operator typed or a page wrote as text, and how they
// write a stored target or SD so that the text still says the stored value.
class QcNumber final
{
public:
    QcNumber() = delete;

    // A text that is not a finite number ("nan" and "inf" included) reads 0.
    static double readOrZero(const QString &text);

    // What the operator typed into a target or SD cell: blanks around it are ignored, a
    // decimal comma counts as a decimal point, an empty cell is 0. False for anything that
    // is not a finite number.
    static bool readTyped(const QString &text, double *value);

    // What an operator may type for a QC value. A value beyond kLargestValue is no
    // measurement (and would push the list's columns away with its digits).
    enum class Kind {
        Result,   // -kLargestValue .. kLargestValue; an emptied cell is no result
        Target,   // 0 .. kLargestValue; an emptied cell is 0, not set
        Sd,       // QcChartScale::kSmallestSd .. kLargestValue; an emptied cell is 0, not set
    };
    static constexpr double kLargestValue = 999999.0;
    // The typed text as a value of that kind in its range; false for anything else.
    static bool readTyped(const QString &text, Kind kind, double *value);
    static double lowest(Kind kind);
    // The range of a kind as the boxes name it, "0.000001" to "999999".
    static QString lowestText(Kind kind);
    static QString largestText();

    // The value with the decimals the test has in that unit system, or with as many more as
    // it takes for the text to read back as the value (at most kMaxDecimals): an SD of 0.4 of
    // a test shown without decimals reads "0.4", never "0".
    static QString exactText(const QString &test, double value, const QString &unitSystem);
    static constexpr int kMaxDecimals = 6;
};
