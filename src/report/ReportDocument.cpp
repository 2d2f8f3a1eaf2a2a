/*
 * Holds the prepared pages and draws them on a painter, scaling page coordinates to the target
 * rectangle. Preview, printer and PDF share renderPage(), so a page keeps its proportions on each
 * of them. For a paged device, renderTo() hands the pages to a sheet writer one step at a time,
 * and exportPdf() wraps that around a PDF file. Text goes through a shrinking step before it is
 * drawn.
 */
#include "report/ReportDocument.h"

#include "report/ReportSheetWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

// A text that is wider (or, wrapped, taller) than its box is drawn smaller rather than cut:
// a report must never lose part of a result or a name.
constexpr qreal kMinimumShrink = 0.4;

QFont fontFor(const ReportTextStyle &style, qreal pointSize)
{
    QFont font(ReportDocument::fontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(style.bold);
    return font;
}

// Tries the font at full size and shrinks it by 8 percent a step until the text fits: 10 points
// become 9.2, then about 8.46, and so on down to a floor of 4. At the floor the text is drawn even
// if it still does not fit, which also ends the loop.
void drawText(QPainter *painter, const ReportItem &item, const QRectF &box, qreal scale)
{
    const int flags = int(item.style.alignment) | (item.style.wordWrap ? Qt::TextWordWrap : 0);
    qreal size = item.style.pointSize;
    const qreal floor = item.style.pointSize * kMinimumShrink;
    QFont font = fontFor(item.style, size);
    for (;;) {
        const QFontMetricsF metrics(font, painter->device());
        const QRectF needed = metrics.boundingRect(box, flags, item.text);
        // Wrapped text can grow only downwards, so its height decides; unwrapped text is judged by
        // its width. Half a page unit of slack absorbs rounding in the font metrics.
        const bool fits = item.style.wordWrap
            ? needed.height() <= box.height() + scale * 0.5
            : needed.width() <= box.width() + scale * 0.5;
        if (fits || size <= floor)
            break;
        size = qMax(floor, size * 0.92);
        font = fontFor(item.style, size);
    }
    painter->setFont(font);
    painter->drawText(box, flags, item.text);
}

} // namespace

QString ReportDocument::fontFamily()
{
    static const QString family = [] {
        const QString name = QStringLiteral("Microsoft YaHei");
        // Substitutes already set for the family are kept; the fallbacks go in only when there are
        // none.
        if (QFont::substitutes(name).isEmpty()) {
            QFont::insertSubstitutions(name, {QStringLiteral("WenQuanYi Micro Hei"),
                                              QStringLiteral("Noto Sans CJK SC")});
        }
        return name;
    }();
    return family;
}

// The reference points into the page vector, so adding another page may invalidate it; fetch it
// again through lastPage() after each addition.
ReportPage &ReportDocument::addPage(const QPageLayout &layout)
{
    m_pages.append(ReportPage(layout));
    return m_pages.last();
}

void ReportDocument::append(const ReportDocument &other)
{
    m_pages += other.m_pages;
}

void ReportDocument::renderPage(int index, QPainter *painter, const QRectF &target) const
{
    if (index < 0 || index >= m_pages.size())
        return;
    const ReportPage &page = m_pages.at(index);
    const QSizeF paper = page.size();
    // An empty paper size would make the scale factors below divide by zero.
    if (paper.isEmpty())
        return;
    const qreal sx = target.width() / paper.width();
    const qreal sy = target.height() / paper.height();
    const auto map = [&](const QRectF &r) {
        return QRectF(target.x() + r.x() * sx, target.y() + r.y() * sy, r.width() * sx,
                      r.height() * sy);
    };
    const auto mapPoint = [&](const QPointF &p) {
        return QPointF(target.x() + p.x() * sx, target.y() + p.y() * sy);
    };

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::black);
    for (const ReportItem &item : page.items()) {
        switch (item.kind) {
        case ReportItem::Text:
            // Point sizes are scaled with the page, so a shrunk preview keeps its proportions.
            {
                ReportItem scaled = item;
                const qreal dpi = painter->device()->logicalDpiY();
                // Converts page units to device pixels and back to points at the device's
                // resolution. With sy 0.5 on a 96 dpi device, a 10 point text becomes 3.75 points,
                // which is 5 pixels.
                scaled.style.pointSize = item.style.pointSize * sy * 72.0 / dpi;
                drawText(painter, scaled, map(item.rect), sy);
            }
            break;
        case ReportItem::Line:
            painter->setPen(QPen(Qt::black, item.penWidth * sy));
            painter->drawLine(mapPoint(item.line.p1()), mapPoint(item.line.p2()));
            break;
        case ReportItem::Image: {
            const QRectF box = map(item.rect);
            // The image keeps its aspect ratio and is centred in its box: 200 by 100 in a box of
            // 100 by 100 is drawn 100 by 50, moved down by 25.
            QSizeF fitted = QSizeF(item.image.size()).scaled(box.size(), Qt::KeepAspectRatio);
            const QRectF drawn(box.x() + (box.width() - fitted.width()) / 2,
                               box.y() + (box.height() - fitted.height()) / 2, fitted.width(),
                               fitted.height());
            painter->drawImage(drawn, item.image);
            break;
        }
        }
    }
    painter->restore();
}

bool ReportDocument::renderTo(QPagedPaintDevice *device, QString *error) const
{
    ReportSheetWriter writer(*this, device);
    if (!writer.begin(error))
        return false;
    while (!writer.atEnd()) {
        if (!writer.writeNext(error))
            return false;
    }
    return writer.end(error);
}

bool ReportDocument::exportPdf(const QString &fileName, QString *error) const
{
    const QFileInfo info(fileName);
    // A missing folder is reported before a PDF writer is created for the file.
    if (fileName.isEmpty() || !info.absoluteDir().exists()) {
        if (error) {
            *error = QCoreApplication::translate("ReportDocument", "无法写入文件 %1")
                         .arg(QDir::toNativeSeparators(fileName));
        }
        return false;
    }
    QPdfWriter writer(fileName);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Vexaline"));
    if (!renderTo(&writer, error)) {
        // Replaces the renderer's own message with one that names the file.
        if (error) {
            *error = QCoreApplication::translate("ReportDocument", "无法写入文件 %1")
                         .arg(QDir::toNativeSeparators(fileName));
        }
        return false;
    }
    return true;
}
