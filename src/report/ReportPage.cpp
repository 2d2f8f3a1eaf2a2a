/*
 * Collects the items of one page as they are added and hands them back in that same order. Input
 * that would draw nothing (empty text, a null image) is dropped, so a page can hold fewer items
 * than there were calls.
 */
#include "report/ReportPage.h"

#include <QStringList>

ReportPage::ReportPage(const QPageLayout &layout)
    : m_layout(layout)
{
}

// The full rectangle counts the margins in, because item coordinates start at the paper's corner.
QSizeF ReportPage::size() const
{
    return m_layout.fullRect(QPageLayout::Point).size();
}

void ReportPage::addText(const QRectF &rect, const QString &text, const ReportTextStyle &style)
{
    if (text.isEmpty())
        return;
    ReportItem item;
    item.kind = ReportItem::Text;
    item.rect = rect;
    item.text = text;
    item.style = style;
    m_items.append(item);
}

void ReportPage::addLine(const QPointF &from, const QPointF &to, qreal penWidth)
{
    ReportItem item;
    item.kind = ReportItem::Line;
    item.line = QLineF(from, to);
    item.penWidth = penWidth;
    m_items.append(item);
}

void ReportPage::addImage(const QRectF &rect, const QImage &image)
{
    if (image.isNull())
        return;
    ReportItem item;
    item.kind = ReportItem::Image;
    item.rect = rect;
    item.image = image;
    m_items.append(item);
}

QStringList ReportPage::texts() const
{
    QStringList out;
    for (const ReportItem &item : m_items) {
        if (item.kind == ReportItem::Text)
            out << item.text;
    }
    return out;
}
