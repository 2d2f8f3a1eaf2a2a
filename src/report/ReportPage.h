#pragma once

#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

// How a piece of text is drawn. Sizes are in points.
struct ReportTextStyle
{
    qreal pointSize = 9.0;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;

    static ReportTextStyle of(qreal pointSize, bool bold = false,
                              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
    {
        ReportTextStyle s;
        s.pointSize = pointSize;
        s.bold = bold;
        s.alignment = alignment;
        return s;
    }
};

// One thing drawn on a page. Coordinates are points from the paper's top-left corner.
struct ReportItem
{
    enum Kind { Text, Line, Image };

    Kind kind = Text;
    QRectF rect;
    QLineF line;
    QString text;
    ReportTextStyle style;
    qreal penWidth = 0.5;
    QImage image;
};

// A laid-out page: its paper and the items on it, in drawing order. Pages hold no device, so
// one prepared report can go to the preview, a printer and a PDF file alike.
class ReportPage final
{
public:
    explicit ReportPage(const QPageLayout &layout = QPageLayout());

    QPageLayout pageLayout() const { return m_layout; }
    QSizeF size() const;
    const QVector<ReportItem> &items() const { return m_items; }

    void addText(const QRectF &rect, const QString &text, const ReportTextStyle &style = {});
    void addLine(const QPointF &from, const QPointF &to, qreal penWidth = 0.5);
    // The picture is drawn as large as fits the rectangle, keeping its aspect ratio, centred.
    void addImage(const QRectF &rect, const QImage &image);

    // Every text on the page in drawing order (tests and diagnostics).
    QStringList texts() const;

private:
    QPageLayout m_layout;
    QVector<ReportItem> m_items;
};
