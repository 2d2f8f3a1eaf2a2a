/*
 * Shows a growing document as one scrollable column of pages, drawing only those in sight. m_tops,
 * m_width and m_height are in points; pageRect() turns them into viewport pixels with m_scale, the
 * gaps and the scroll bars, and finding and painting pages both rest on it. Drawn pages are kept
 * in a small store that a change of scale empties. A change to the scale, the pages or the
 * viewport size must be followed by updateBars(), since the scroll ranges derive from them.
 */
#include "report/ui/ReportPageView.h"

#include "report/ReportDocument.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Around and between the pages, in pixels.
constexpr int kGap = 14;
constexpr int kShadow = 3;
// The pages the view keeps drawn: those in sight at any size of the window, and a few more.
constexpr int kStoredPages = 8;
constexpr qreal kZoomStep = 1.25;
constexpr qreal kLeastScale = 0.1;
constexpr qreal kMostScale = 8.0;

} // namespace

ReportPageView::ReportPageView(const ReportDocument &document, QWidget *parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    layOutPages(0);
}

// `from` must be 0 or the number of pages already laid out, because m_height is taken as the top
// of the next page. Two pages of 595 points get tops 0 and 595 and leave m_height at 1190; the
// gaps are not counted.
void ReportPageView::layOutPages(int from)
{
    const QVector<ReportPage> &pages = m_document.pages();
    m_tops.resize(from);
    qreal top = from == 0 ? 0 : m_height;
    for (int i = from; i < pages.size(); ++i) {
        const QSizeF size = pages.at(i).size();
        m_tops.append(top);
        top += size.height();
        m_width = std::max(m_width, size.width());
    }
    m_height = top;
}

void ReportPageView::pagesAdded()
{
    const int before = pageCount();
    if (m_document.pageCount() <= before)
        return;
    layOutPages(before);
    // Until the first page came, fitScale() had nothing to measure and left the scale alone.
    if (before == 0)
        fitScale();
    updateBars();
    // Only a new page in sight needs drawing.
    if (pageRect(before).top() < viewport()->height())
        viewport()->update();
    noteCurrentPage();
}

QRect ReportPageView::pageRect(int index) const
{
    const QSizeF size = m_document.pages().at(index).size() * m_scale;
    const int contentWidth = int(std::ceil(m_width * m_scale)) + 2 * kGap;
    // Content that fits is centred page by page; wider content is aligned left and follows the
    // horizontal bar.
    const int x = contentWidth > viewport()->width()
        ? kGap - horizontalScrollBar()->value()
        : (viewport()->width() - int(size.width())) / 2;
    // Page 1 has two gaps above it: with a top of 595 points and a scale of 2 it starts at 28 +
    // 1190 = 1218, less the scroll position.
    const int y = kGap * (index + 1) + int(m_tops.at(index) * m_scale)
        - verticalScrollBar()->value();
    return QRect(x, y, int(size.width()), int(size.height()));
}

int ReportPageView::pageAt(int y) const
{
    if (m_tops.isEmpty())
        return -1;
    // The last page whose top is above `y`, found by halves: the tops grow with the pages.
    int low = 0;
    int high = m_tops.size() - 1;
    while (low < high) {
        // Rounded up so that low = middle moves on; rounded down, low 0 and high 1 would give 0
        // again and the loop would not end.
        const int middle = (low + high + 1) / 2;
        if (pageRect(middle).top() <= y)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int ReportPageView::currentPage() const
{
    return pageAt(viewport()->height() / 2);
}

void ReportPageView::showPage(int index)
{
    if (m_tops.isEmpty())
        return;
    // Page Up on the first page asks for -1, so the index is limited before it is used.
    index = std::clamp(index, 0, pageCount() - 1);
    // One gap fewer than pageRect() counts, which leaves a gap in sight above the page.
    verticalScrollBar()->setValue(kGap * index + int(m_tops.at(index) * m_scale));
}

void ReportPageView::setFit(Fit fit)
{
    m_fit = fit;
    fitScale();
}

void ReportPageView::zoomIn()
{
    // Dropping the fit keeps a later resize from undoing the operator's zoom.
    m_fit = Fit::None;
    applyScale(m_scale * kZoomStep);
}

void ReportPageView::zoomOut()
{
    m_fit = Fit::None;
    applyScale(m_scale / kZoomStep);
}

void ReportPageView::fitScale()
{
    if (m_tops.isEmpty() || m_fit == Fit::None)
        return;
    // A viewport 1000 pixels wide and a widest page of 595 points give 972 / 595, about 1.63.
    const qreal wide = (viewport()->width() - 2 * kGap) / std::max<qreal>(1, m_width);
    qreal scale = wide;
    if (m_fit == Fit::Page) {
        const qreal tall = m_document.pages().first().size().height();
        scale = std::min(wide, (viewport()->height() - 2 * kGap) / std::max<qreal>(1, tall));
    }
    applyScale(scale);
}

void ReportPageView::applyScale(qreal scale)
{
    scale = std::clamp(scale, kLeastScale, kMostScale);
    if (qFuzzyCompare(scale, m_scale))
        return;
    // The page in the middle of the view stays there.
    const int page = currentPage();
    qreal within = 0;
    if (page >= 0) {
        const QRect rect = pageRect(page);
        // Where the view's middle falls on the page, as a fraction: top -100, height 800 and a
        // view 600 high give 400 / 800 = 0.5.
        within = (viewport()->height() / 2 - rect.top()) / std::max<qreal>(1, rect.height());
    }
    m_scale = scale;
    m_store.clear();
    m_storeOrder.clear();
    // The ranges come first, since setValue() limits its value to them.
    updateBars();
    if (page >= 0) {
        const QRect rect = pageRect(page);
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top()
                                      + int(within * rect.height()) - viewport()->height() / 2);
    }
    viewport()->update();
}

void ReportPageView::updateBars()
{
    const int contentWidth = int(std::ceil(m_width * m_scale)) + 2 * kGap;
    const int contentHeight = int(std::ceil(m_height * m_scale)) + kGap * (pageCount() + 1);
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

QPixmap ReportPageView::pagePixmap(int index, const QSize &size)
{
    const auto stored = m_store.constFind(index);
    // Sizes are compared in device pixels, so a change of pixel ratio draws the page anew.
    if (stored != m_store.constEnd() && stored->size() == size * devicePixelRatioF())
        return *stored;
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        m_document.renderPage(index, &painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    m_drawn.append(index);
    m_store.insert(index, pixmap);
    // Each index stands once in the order, so the oldest drawing is dropped first; a stored page
    // that is merely reused does not move up.
    m_storeOrder.removeAll(index);
    m_storeOrder.append(index);
    while (m_storeOrder.size() > kStoredPages)
        m_store.remove(m_storeOrder.takeFirst());
    return pixmap;
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (m_tops.isEmpty())
        return;
    const int first = pageAt(0);
    for (int i = first; i < pageCount(); ++i) {
        const QRect rect = pageRect(i);
        if (rect.top() >= viewport()->height())
            break;
        // pageAt(0) may give a page wholly above the view, when only the gap after it is in sight.
        if (rect.bottom() < 0)
            continue;
        painter.fillRect(rect.translated(kShadow, kShadow), QColor(0, 0, 0, 90));
        painter.drawPixmap(rect.topLeft(), pagePixmap(i, rect.size()));
    }
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // fitScale() may leave the scale as it is, so the ranges are matched to the new viewport here.
    updateBars();
    fitScale();
    noteCurrentPage();
}

void ReportPageView::scrollContentsBy(int, int)
{
    // Nothing is shifted on screen: paintEvent() reads the bars' new values and draws the view
    // again.
    viewport()->update();
    noteCurrentPage();
}

void ReportPageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ReportPageView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        showPage(0);
        break;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        break;
    case Qt::Key_PageUp:
        showPage(currentPage() - 1);
        break;
    case Qt::Key_PageDown:
        showPage(currentPage() + 1);
        break;
    default:
        // Other keys, such as the arrows, keep the base class's handling.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void ReportPageView::noteCurrentPage()
{
    const int page = currentPage();
    if (page != m_lastCurrent) {
        // Stored before the signal, so a listener that scrolls within the page does not set it off
        // again.
        m_lastCurrent = page;
        emit currentPageChanged(page);
    }
}
