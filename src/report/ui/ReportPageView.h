#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>
#include <QVector>

class ReportDocument;

// The pages of a report one below the other on grey, each drawn only while it is in sight
// (ReportDocument::renderPage), so that a report of thousands of pages costs the preview no
// more than the few pages the operator sees. A document still being laid out grows under the
// view: pagesAdded() takes the new pages in, and the view stays where it stands.
class ReportPageView final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Fit { Width, Page, None };

    explicit ReportPageView(const ReportDocument &document, QWidget *parent = nullptr);

    // The document holds more pages than the view has laid out.
    void pagesAdded();
    int pageCount() const { return m_tops.size(); }
    // The page in the middle of the view (0-based).
    int currentPage() const;
    void showPage(int index);

    void setFit(Fit fit);
    Fit fit() const { return m_fit; }
    void zoomIn();
    void zoomOut();
    // Device pixels per point of paper.
    qreal scale() const { return m_scale; }
    // The pages drawn since the view was made, in the order they were drawn (each drawing
    // once: a page drawn again from the view's store is not counted).
    const QVector<int> &drawnPages() const { return m_drawn; }

signals:
    void currentPageChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Where each page stands, in points from the top of the first, and how wide the widest is.
    void layOutPages(int from);
    void applyScale(qreal scale);
    void fitScale();
    void updateBars();
    QRect pageRect(int index) const;
    int pageAt(int y) const;
    QPixmap pagePixmap(int index, const QSize &size);
    void noteCurrentPage();

    const ReportDocument &m_document;
    QVector<qreal> m_tops;
    qreal m_height = 0; // of every page with the gaps, in points
    qreal m_width = 0;  // of the widest page, in points
    qreal m_scale = 1;
    Fit m_fit = Fit::Width;
    int m_lastCurrent = -1;
    // The pages last drawn at the present scale; a few, whatever the document's length.
    QHash<int, QPixmap> m_store;
    QVector<int> m_storeOrder;
    QVector<int> m_drawn;
};
