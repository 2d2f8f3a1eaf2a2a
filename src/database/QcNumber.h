#pragma once

#include <QString>
#include <QStringView>

// What counts as a QC number, wherever it arrives as a text: a result, target or SD in an
// analyzer's record, the same in a cloud document, or what the operator typed on a QC page.
// One rule for every road, so that what the cable stores the cloud stores too, and no
// analyzer sets a target the QC parameters would refuse:
//
// - A number is a C-locale decimal, blanks around it allowed ("5.5", " 5.5 ", "-1", "1e3");
//   "nan", "inf", what a double cannot hold and a thousands separator are no number.
// - A result may also be a ratio "x/1", which stands for x (the analyzers send some results
//   so). A marked result ("≥33.3", ">=33.3", "≤0.1", "---"), any other text and an empty
//   field measured no value: a value at a linearity limit is no measurement of that value.
// - Each kind has its range, the one the QC pages let the operator type: a result within
//   ±kLargestValue, a target from 0 to kLargestValue, an SD from QcChartScale::kSmallestSd
//   to kLargestValue. A typed text beyond it is refused; a sent target or SD beyond it is
//   none sent. A sent result is stored whatever its size: it is what the analyzer measured.
// - Only the operator's typing may use a decimal comma ("5,5"), and an emptied target or SD
//   cell is 0, "not set". An analyzer writes points; from one, "1,234" is no number rather
//   than a thousand times too small.
//
// The table test (tests/qc/tst_qcnumber.cpp) holds the decision for each kind of text.
class QcNumber final
{
public:
    QcNumber() = delete;

    enum class Kind {
        Result,   // -kLargestValue .. kLargestValue, or a ratio "x/1"
        Target,   // 0 .. kLargestValue; an emptied cell is 0, not set
        Sd,       // QcChartScale::kSmallestSd .. kLargestValue; an emptied cell is 0, not set
    };
    // A value beyond it is no measurement (and would push the QC lists' columns away).
    static constexpr double kLargestValue = 999999.0;

    // A value of that kind an analyzer sent as text, in a record or a cloud document; false
    // for a text that holds none.
    static bool readSent(QStringView text, Kind kind, double *value);
    // A value an analyzer sent as a number (a cloud document's): finite, and for a target or
    // SD in its range.
    static bool isValue(double value, Kind kind);
    // What the operator typed into a QC cell: as sent, and besides a decimal comma (one comma,
    // no point) and an emptied target or SD cell (0, not set). An emptied result cell is no
    // result.
    static bool readTyped(const QString &text, Kind kind, double *value);

    static double lowest(Kind kind);
    // Within what the QC pages let the operator type for that kind.
    static bool inRange(double value, Kind kind);
    // The range of a kind as the boxes name it, "0.000001" to "999999".
    static QString lowestText(Kind kind);
    static QString largestText();

    // The value with the decimals the test has in that unit system, or with as many more as
    // it takes for the text to read back as the value (at most kMaxDecimals): an SD of 0.4 of
    // a test shown without decimals reads "0.4", never "0".
    static QString exactText(const QString &test, double value, const QString &unitSystem);
    static constexpr int kMaxDecimals = 6;
};
