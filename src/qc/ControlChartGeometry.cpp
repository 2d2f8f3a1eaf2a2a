/*
 * Works out where the parts of a control chart and its table of runs go, as lines, texts and
 * markers, without painting them. compute() checks the data, lets layOutPlot() place the plot in
 * the upper half of the widget beside the table, then has layOutTable() fill the rows. A result
 * with `drawable` false carries no geometry.
 */
#include "qc/ControlChartGeometry.h"

#include "database/QcChartScale.h"

#include <cmath>

namespace {

// Offsets from the left margin. The date header starts 5 or 10 to the right of the dates below it,
// depending on the language.
constexpr qreal kDateX = 35.0;
constexpr qreal kDateHeaderChinese = 40.0;
constexpr qreal kDateHeaderOther = 45.0;
constexpr qreal kResultX = 90.0;

// `k` counts the lines upwards and the kinds mirror around k = 3, the target: 2 and 4 lie one SD
// from it, 0 and 6 three.
ControlChartGeometry::LineKind kindOf(int k)
{
    switch (k) {
    case 0:
    case 6:
        return ControlChartGeometry::LineKind::ThreeSd;
    case 1:
    case 5:
        return ControlChartGeometry::LineKind::TwoSd;
    case 2:
    case 4:
        return ControlChartGeometry::LineKind::OneSd;
    default:
        return ControlChartGeometry::LineKind::Plain;
    }
}

} // namespace

bool ControlChartGeometry::isDrawable(const Data &data)
{
    return QcChartScale::isDrawable(data.target, data.sd, data.yMin, data.yMax);
}

bool ControlChartGeometry::isBeyondLimits(const Data &data, double value)
{
    // Negated so that NaN, which fails both comparisons, counts as beyond; the limits themselves
    // are within.
    return !(value >= data.yMin && value <= data.yMax);
}

QString ControlChartGeometry::tableResultText(const Data &data, const QcChartPoint &point)
{
    return isBeyondLimits(data, point.value) ? point.text + QStringLiteral(" *") : point.text;
}

ControlChartGeometry ControlChartGeometry::compute(const QSize &widgetSize, const Data &data,
                                                   const Style &style)
{
    ControlChartGeometry g;
    if (!isDrawable(data) || !style.textWidth)
        return g;
    g.layOutPlot(widgetSize, data, style);
    // The plot rectangle is already stored at this point; a fresh value drops it.
    if (!g.drawable)
        return {};
    g.layOutTable(data, style);
    return g;
}

void ControlChartGeometry::layOutTable(const Data &data, const Style &style)
{
    const qreal m = kMargin;
    const qreal h = style.lineHeight;
    tableTexts.append({style.runHeader, QPointF(m, h)});
    tableTexts.append({style.dateHeader,
                       QPointF(m + (style.chineseHeaders ? kDateHeaderChinese : kDateHeaderOther),
                               h)});
    tableTexts.append({style.resultHeader, QPointF(m + kResultX, h)});
    for (int i = 0; i < data.points.size(); ++i) {
        const qreal y = h + kRowPitch * (i + 1);
        tableTexts.append({QString::number(i + 1), QPointF(m, y)});
        tableTexts.append({data.points.at(i).date, QPointF(m + kDateX, y)});
        tableTexts.append({tableResultText(data, data.points.at(i)), QPointF(m + kResultX, y)});
    }
}

qreal ControlChartGeometry::yOfLevel(const Data &data, double sum) const
{
    // `sum` is a distance above yMin, and y grows downwards. With the bottom at 300, a height of
    // 200 and an axis from 60 to 140, a sum of 10 gives 300 - 200 / 80 * 10 = 275.
    return plot.bottom() - plot.height() / (data.yMax - data.yMin) * sum;
}

void ControlChartGeometry::layOutPlot(const QSize &widgetSize, const Data &data,
                                      const Style &style)
{
    const qreal m = kMargin;
    const qreal h = style.lineHeight;
    plot = QRectF(QPointF(m + kTableWidth, m),
                  QPointF(widgetSize.width() - m / 2, widgetSize.height() / 2));
    const double scale = plot.height() / (data.yMax - data.yMin);
    // A widget too small for table and margins ends here, as does a scale that is not finite.
    if (!(plot.width() > 0) || !(plot.height() > 0) || !std::isfinite(scale))
        return;
    drawable = true;

    double sum = 0;
    for (int k = 0; k < kLevels; ++k) {
        sum += data.sd;
        const qreal y = yOfLevel(data, sum);
        const LineKind kind = kindOf(k);
        levels.append({QLineF(plot.left(), y, plot.right(), y), kind, kind != LineKind::Plain});
    }

    const int n = data.points.size();
    // One gap more than runs keeps the first and last run off the borders: 20 runs over a width of
    // 420 stand 21 gaps of 20 apart.
    const qreal step = plot.width() / (n + 1);
    for (int i = 1; i <= n; ++i) {
        const qreal x = plot.left() + step * i;
        runLines.append(QLineF(x, plot.top(), x, plot.bottom()));
        // Twelve runs are labelled 1, 5, 10 and 12.
        if (i == 1 || i == n || i % 5 == 0) {
            const QString number = QString::number(i);
            runLabels.append({number, QPointF(x - style.textWidth(number) / 2, plot.bottom() + h)});
        }
    }

    const QString labels[] = {style.runHeader, QStringLiteral("-3SD"), QStringLiteral("-2SD"),
                              QStringLiteral("-1SD"), style.targetLabel,
                              QStringLiteral("+1SD"), QStringLiteral("+2SD"),
                              QStringLiteral("+3SD")};
    sum = 0;
    // Entry 0 is the run header below the axis. From entry 1 on, `sum` matches the level lines:
    // "-3SD" at one SD above yMin, the target at four.
    for (int q = 0; q < 8; ++q) {
        const qreal x = plot.left() - style.textWidth(labels[q]) - kLabelGap;
        const qreal y = q == 0 ? plot.bottom() + h : yOfLevel(data, sum) + h / 3;
        valueLabels.append({labels[q], QPointF(x, y)});
        sum += data.sd;
    }

    for (int i = 0; i < n; ++i) {
        const double v = data.points.at(i).value;
        const qreal x = plot.left() + step * (i + 1);
        Marker marker;
        // Results at or past an end of the axis are pinned to that edge and flagged, so the
        // polyline stays inside the plot.
        if (v >= data.yMax) {
            marker = {QPointF(x, plot.top()), true};
        } else if (!(v > data.yMin)) {   // at or below the axis, or no number
            marker = {QPointF(x, plot.bottom()), true};
        } else {
            // With the bottom at 300, a scale of 2.5 and yMin 60, a result of 110 lands at 300 -
            // 50 * 2.5 = 175.
            marker = {QPointF(x, plot.bottom() - (v - data.yMin) * scale), false};
        }
        markers.append(marker);
        polyline.append(marker.centre);
    }
}
