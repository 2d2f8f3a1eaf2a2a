#pragma once

// The value axis of a control chart, target ± 4 SD, and the one rule by which a target and SD
// can be charted at all: the chart page draws, the chart paints and the chart report prints
// only what passes it, so a report never states an SD the chart refused.
class QcChartScale final
{
public:
    static constexpr double kAxisSds = 4.0;
    static constexpr int kLevels = 8; // -3, -2, -1 SD, target, +1, +2, +3 SD, top edge
    static constexpr double kMinTarget = 0.5;
    // The smallest SD the QC pages write (six decimals): a smaller one would be shown, and
    // printed, as an SD of 0.
    static constexpr double kSmallestSd = 1e-6;

    QcChartScale(double target, double sd);

    double yMin() const { return m_yMin; }
    double yMax() const { return m_yMax; }

    // The axis from yMin to yMax can carry the SD lines: every value finite, the SD at least
    // kSmallestSd, yMax above yMin and the eight SD steps fitting between them as far as
    // doubles can tell.
    static bool isDrawable(double target, double sd, double yMin, double yMax);
    // A chart of this target and SD: the target at least kMinTarget and its axis drawable.
    static bool isChartable(double target, double sd);

private:
    double m_yMin;
    double m_yMax;
};
