/*
 * Shows documents of HA5 pages in a real ReportPageView window, moves or zooms the view, and reads
 * back which pages were drawn, the current page, the scale and the scroll position. The view reads
 * its pages from the document it was built on, so each test declares the document first and the
 * view is destroyed before it. Page indexes count from 0, while the texts on the pages count from
 * 1.
 */
#include "report/ReportDocument.h"
#include "report/ReportPaper.h"
#include "report/ui/ReportPageView.h"

#include <QScrollBar>

#include <memory>
#include <QtTest>

// The preview's pages: only those in sight are drawn, whatever the document's length, and a
// document that grows while it is shown keeps the view where the operator has it.
class tst_ReportPageView : public QObject
{
    Q_OBJECT
private slots:
    void onlyThePagesInSightAreDrawn();
    void pagesAddedLeaveTheViewWhereItStands();
    void zoomKeepsThePageInTheMiddle_data();
    void zoomKeepsThePageInTheMiddle();

private:
    static void addPages(ReportDocument &document, int count);
    // The view of `document` shown at `size`.
    static std::unique_ptr<ReportPageView> shown(const ReportDocument &document,
                                                 const QSize &size);
};

// Returns a null pointer when the window is not exposed in time, so callers check the result
// before they use it. The caller owns the view.
std::unique_ptr<ReportPageView> tst_ReportPageView::shown(const ReportDocument &document,
                                                          const QSize &size)
{
    auto view = std::make_unique<ReportPageView>(document);
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

void tst_ReportPageView::addPages(ReportDocument &document, int count)
{
    for (int i = 0; i < count; ++i) {
        ReportPage &page = document.addPage(ReportPaper::layoutOf(QStringLiteral("HA5")));
        // The number is taken from the document after the page was added, so a later call goes on
        // counting: after 3 pages the next one reads "page 4".
        page.addText(QRectF(40, 40, 300, 30), QStringLiteral("page %1").arg(document.pageCount()));
    }
}

void tst_ReportPageView::onlyThePagesInSightAreDrawn()
{
    ReportDocument document;
    addPages(document, 500);
    const auto shownView = shown(document, QSize(700, 900));
    QVERIFY(shownView);
    ReportPageView &view = *shownView;
    // Painting happens in the event loop, so the test waits for the first drawn page instead of
    // reading the list at once.
    QTRY_VERIFY(!view.drawnPages().isEmpty());
    QCOMPARE(view.drawnPages().first(), 0);
    // Fitted to a width of 700 pixels, an HA5 page is about 700 * 420 / 595 = 494 pixels high. A
    // 900 pixel window then touches two or three pages, and four leaves a little room.
    QVERIFY2(view.drawnPages().size() <= 4,
             qPrintable(QString::number(view.drawnPages().size())));
    view.showPage(499);
    QTRY_VERIFY(view.drawnPages().contains(499));
    QCOMPARE(view.currentPage(), 499);
    // Twice the first limit, which leaves room for pages from both ends of the document. Page 250
    // lies between them and must not be drawn by the jump.
    QVERIFY2(view.drawnPages().size() <= 8,
             qPrintable(QString::number(view.drawnPages().size())));
    QVERIFY(!view.drawnPages().contains(250));
}

void tst_ReportPageView::pagesAddedLeaveTheViewWhereItStands()
{
    ReportDocument document;
    addPages(document, 3);
    const auto shownView = shown(document, QSize(700, 500));
    QVERIFY(shownView);
    ReportPageView &view = *shownView;
    view.showPage(1);
    // Position and scale are noted after the move to page 1 and before the document grows, and
    // both have to come back unchanged.
    const int top = view.verticalScrollBar()->value();
    const qreal scale = view.scale();
    QCOMPARE(view.currentPage(), 1);
    addPages(document, 40);
    // The pages go into the document first; this call then tells the view to take them in.
    view.pagesAdded();
    QCOMPARE(view.pageCount(), 43);
    QCOMPARE(view.verticalScrollBar()->value(), top);
    QCOMPARE(view.scale(), scale);
    QCOMPARE(view.currentPage(), 1);
    // Index 42 is the last of the 43 pages, so it can be reached only if the scroll range grew
    // with the document.
    view.showPage(42);
    QCOMPARE(view.currentPage(), 42);
}

void tst_ReportPageView::zoomKeepsThePageInTheMiddle_data()
{
    QTest::addColumn<bool>("in");
    QTest::newRow("zoom in") << true;
    QTest::newRow("zoom out") << false;
}

void tst_ReportPageView::zoomKeepsThePageInTheMiddle()
{
    QFETCH(bool, in);
    ReportDocument document;
    addPages(document, 30);
    const auto shownView = shown(document, QSize(700, 700));
    QVERIFY(shownView);
    ReportPageView &view = *shownView;
    // Page 10 of 30 is far from both ends, so the limits of the scroll range cannot shift the page
    // in the middle.
    view.showPage(10);
    const qreal scale = view.scale();
    in ? view.zoomIn() : view.zoomOut();
    // Zooming by hand ends the automatic fit. Setting the width fit again below has to bring back
    // the scale the view started with.
    QCOMPARE(view.fit(), ReportPageView::Fit::None);
    QVERIFY(in ? view.scale() > scale : view.scale() < scale);
    QCOMPARE(view.currentPage(), 10);
    view.setFit(ReportPageView::Fit::Width);
    QVERIFY(qAbs(view.scale() - scale) < 0.01);
}

QTEST_MAIN(tst_ReportPageView)
#include "tst_reportpageview.moc"
