#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>

#include <functional>

class ReportContext;
class ReportPage;

// Places bands (horizontal strips of a known height) down the pages of a report: a band that
// does not fit above the page footer goes to a new page, which gets the page header first.
// Nothing is ever dropped for want of room.
class ReportBandWriter final
{
public:
    // Draws the header into the page below `top` and answers the height it used;
    // `continued` is true on every page of the same run but the first.
    using HeaderFunction = std::function<qreal(ReportPage &page, qreal top, bool continued)>;
    using FooterFunction = std::function<void(ReportPage &page, const QRectF &area)>;

    ReportBandWriter(ReportContext &context, const QPageLayout &layout, const QMarginsF &margins);

    void setPageHeader(HeaderFunction header) { m_header = std::move(header); }
    void setPageFooter(qreal height, FooterFunction footer);

    // Starts a run (one sample, say) on a fresh page.
    void beginRun();
    // Answers the top of a band of `height`, breaking the page first when it does not fit.
    qreal place(qreal height);
    // Whether a band of `height` still fits on the current page.
    bool fits(qreal height) const;
    // Starts a new page of the same run.
    void breakPage();
    // Closes the current page (draws its footer).
    void endRun();

    ReportPage &page();
    qreal left() const { return m_margins.left(); }
    qreal right() const;
    qreal width() const { return right() - left(); }
    qreal y() const { return m_y; }

private:
    void startPage(bool continued);
    qreal footerTop() const;

    ReportContext &m_context;
    QPageLayout m_layout;
    QMarginsF m_margins;
    HeaderFunction m_header;
    FooterFunction m_footer;
    qreal m_footerHeight = 0;
    qreal m_y = 0;
    bool m_open = false;
};
