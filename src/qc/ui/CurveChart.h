#pragma once

#include "qc/ControlChartGeometry.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>

// The Levey-Jennings chart of one test of one QC lot: the runs oldest first from left to
// right against the target and ±1, ±2, ±3 SD, with a table of the runs at the left. It paints
// only what setData() gave it; data it cannot scale (an SD that is not positive, values that
// are not finite) leave it empty, as a new chart is.
class CurveChart : public QWidget
{
    Q_OBJECT
public:
    explicit CurveChart(QWidget *parent = nullptr);

    QSize sizeHint() const override;

    double targetValue() const { return m_target; }
    QVector<QcChartPoint> dataVector() const { return m_points; }
    double sdValue() const { return m_sd; }
    double yMinimum() const { return m_yMin; }
    double yMaximum() const { return m_yMax; }

    // The geometry the next paint uses (tests compare it with the pixels).
    ControlChartGeometry geometryFor(const QSize &size) const;

    static QColor levelColour(ControlChartGeometry::LineKind kind);

public slots:
    void clearData();
    void setData(double targetValue, double sdValue, QVector<QcChartPoint> dataVector);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ControlChartGeometry::Data data() const;

    QRectF m_plot;
    double m_target = 0;
    double m_yMin = 0;
    double m_yMax = 0;
    const double m_margin = ControlChartGeometry::kMargin;
    double m_sd = 0;
    QColor m_lineColour = QColor(0, 0, 0, 255);
    QList<int> m_clamped;
    QVector<QcChartPoint> m_points;
};
