#pragma once

#include "database/QcChartScale.h"
#include "qc/QcChartPoint.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

// What the control chart draws, worked out without a painter: the side table of runs, the
// plot frame, the lines at the target and at ±1, ±2 and ±3 SD, the run grid, the axis labels
// and the points. All positions are widget pixels; a text position is the left end of its
// baseline. The widget only paints what this says, so tests can check the geometry itself.
class ControlChartGeometry final
{
public:
    struct Data {
        double target = 0;
        double sd = 0;
        double yMin = 0;
        double yMax = 0;
        QVector<QcChartPoint> points; // oldest first
    };

    // The texts the widget translates, and the metrics of the font it paints with.
    struct Style {
        QString runHeader;    // also the caption of the run axis
        QString dateHeader;
        QString resultHeader;
        QString targetLabel;  // the value axis' label of the target line
        bool chineseHeaders = false; // the date header starts 5 pixels further left
        qreal lineHeight = 0;
        std::function<qreal(const QString &)> textWidth;
    };

    enum class LineKind { ThreeSd, TwoSd, OneSd, Plain };
    struct Level {
        QLineF line;
        LineKind kind = LineKind::Plain;
        bool dashed = false;
    };
    struct Text {
        QString text;
        QPointF baseline;
    };
    struct Marker {
        QPointF centre;
        bool clamped = false; // drawn hollow on the edge of the plot
    };

    static constexpr qreal kMargin = 4.0;
    static constexpr qreal kRowPitch = 20.0;
    static constexpr qreal kLabelGap = 5.0;
    static constexpr qreal kMarkerRadius = 4.0;
    static constexpr qreal kTableWidth = 190.0;
    static constexpr int kLevels = QcChartScale::kLevels;

    // Whether the data can be drawn at all (QcChartScale::isDrawable: finite values, an SD of
    // at least QcChartScale::kSmallestSd, eight SDs between the axis ends as far as doubles
    // can tell). Anything else is drawn as the empty chart.
    static bool isDrawable(const Data &data);

    // A result beyond ±4 SD, the one the side table marks with " *"; so is a value that is no
    // finite number, which the plot puts on its bottom edge.
    static bool isBeyondLimits(const Data &data, double value);
    static QString tableResultText(const Data &data, const QcChartPoint &point);

    static ControlChartGeometry compute(const QSize &widgetSize, const Data &data,
                                        const Style &style);

    bool drawable = false;
    QRectF plot;
    QVector<Text> tableTexts;   // headers, then run number, date and result of each row
    QVector<Level> levels;      // in the order k = 0 .. 7
    QVector<QLineF> runLines;   // one dashed vertical line per run
    QVector<Text> valueLabels;  // the run-axis caption, then -3SD .. +3SD
    QVector<Text> runLabels;    // 1, every fifth run and the last
    QVector<QPointF> polyline;
    QVector<Marker> markers;

private:
    void layOutTable(const Data &data, const Style &style);
    void layOutPlot(const QSize &widgetSize, const Data &data, const Style &style);
    qreal yOfLevel(const Data &data, double sum) const;
};
