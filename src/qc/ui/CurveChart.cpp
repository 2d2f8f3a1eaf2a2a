/*
 * Paints a control chart from a target, an SD and a list of points. setData() stores them with the
 * y range that QcChartScale derives and requests a repaint; paintEvent() then has geometryFor()
 * turn the stored state into lines, texts and markers for the current size and draws the result.
 * The layout is computed afresh at each paint, so a new size, font or language needs no cached
 * layout to be updated.
 */
#include "qc/ui/CurveChart.h"

#include "foundation/AppSetting.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace {

QPen levelPen(const QColor &colour, bool dashed)
{
    QPen pen(QBrush(colour, Qt::SolidPattern), 1.0, dashed ? Qt::DashLine : Qt::SolidLine,
             Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

} // namespace

CurveChart::CurveChart(QWidget *parent) : QWidget(parent)
{
}

QSize CurveChart::sizeHint() const
{
    return QSize(750, 830);
}

QColor CurveChart::levelColour(ControlChartGeometry::LineKind kind)
{
    switch (kind) {
    case ControlChartGeometry::LineKind::ThreeSd:
        return QColor(255, 50, 50);
    case ControlChartGeometry::LineKind::TwoSd:
        return QColor(100, 100, 255);
    case ControlChartGeometry::LineKind::OneSd:
    case ControlChartGeometry::LineKind::Plain:
        // One-SD and plain lines leave the switch for the grey below. There is no default label,
        // so a compiler can warn when a new kind is not handled.
        break;
    }
    return QColor(150, 150, 150);
}

void CurveChart::setData(double targetValue, double sdValue, QVector<QcChartPoint> dataVector)
{
    const QcChartScale scale(targetValue, sdValue);
    m_target = targetValue;
    m_yMax = scale.yMax();
    m_yMin = scale.yMin();
    m_sd = sdValue;
    // The parameter is this call's own copy, so it can be moved from; it must not be read after
    // this.
    m_points = std::move(dataVector);
    update();
}

void CurveChart::clearData()
{
    m_points.clear();
    // A target of 0 also tells QcChartDialog::clearChart() that there is nothing left to clear.
    m_target = 0;
    m_yMin = 0;
    m_yMax = 0;
    update();
}

ControlChartGeometry::Data CurveChart::data() const
{
    ControlChartGeometry::Data d;
    d.target = m_target;
    d.sd = m_sd;
    d.yMin = m_yMin;
    d.yMax = m_yMax;
    d.points = m_points;
    return d;
}

ControlChartGeometry CurveChart::geometryFor(const QSize &size) const
{
    const QFontMetricsF metrics(font());
    ControlChartGeometry::Style style;
    style.runHeader = tr("批次");
    style.dateHeader = tr("日期");
    style.resultHeader = tr("结果");
    style.targetLabel = tr("靶值");
    style.chineseHeaders = AppSetting::instance().language() == QLatin1String("zh");
    style.lineHeight = metrics.height();
    // The metrics are captured by value, so the callback does not depend on the local variable.
    style.textWidth = [metrics](const QString &text) { return metrics.horizontalAdvance(text); };
    return ControlChartGeometry::compute(size, data(), style);
}

void CurveChart::paintEvent(QPaintEvent *)
{
    const ControlChartGeometry g = geometryFor(size());
    // Emptied before the early return, so a chart that cannot be drawn keeps no marker indices
    // from the paint before.
    m_clamped.clear();
    if (!g.drawable)
        return;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(QColor(255, 255, 255), Qt::SolidPattern));
    painter.drawRect(rect());

    painter.setPen(m_lineColour);
    painter.setBrush(Qt::NoBrush);
    for (const ControlChartGeometry::Text &text : g.tableTexts)
        painter.drawText(text.baseline, text.text);

    m_plot = g.plot;
    painter.drawRect(m_plot);

    for (const ControlChartGeometry::Level &level : g.levels) {
        painter.setPen(levelPen(levelColour(level.kind), level.dashed));
        painter.drawLine(level.line);
    }
    painter.setPen(levelPen(QColor(150, 150, 150), true));
    for (const QLineF &line : g.runLines)
        painter.drawLine(line);

    painter.setPen(m_lineColour);
    for (const ControlChartGeometry::Text &text : g.valueLabels)
        painter.drawText(text.baseline, text.text);
    for (const ControlChartGeometry::Text &text : g.runLabels)
        painter.drawText(text.baseline, text.text);

    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(g.polyline.constData(), g.polyline.size());
    for (int i = 0; i < g.markers.size(); ++i) {
        const ControlChartGeometry::Marker &marker = g.markers.at(i);
        if (marker.clamped)
            m_clamped.append(i);
        // Clamped markers are hollow, the others filled black. The brush is set anew for each
        // marker because the one before may have been of the other kind.
        painter.setBrush(marker.clamped ? QBrush(Qt::NoBrush)
                                        : QBrush(QColor(0, 0, 0), Qt::SolidPattern));
        painter.drawEllipse(marker.centre, ControlChartGeometry::kMarkerRadius,
                            ControlChartGeometry::kMarkerRadius);
    }
}
