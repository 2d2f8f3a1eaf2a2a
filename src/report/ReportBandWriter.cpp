/*
 * Turns a sequence of band heights into page positions, keeping a vertical cursor that starts
 * under the page header and moves down with each place(). When a band does not reach the footer,
 * the current page is closed with its footer and a continued one opens. The caller must end the
 * last run itself, since a footer is drawn only when its page closes.
 */
#include "report/ReportBandWriter.h"

#include "report/ReportContext.h"

ReportBandWriter::ReportBandWriter(ReportContext &context, const QPageLayout &layout,
                                   const QMarginsF &margins)
    : m_context(context), m_layout(layout), m_margins(margins)
{
}

void ReportBandWriter::setPageFooter(qreal height, FooterFunction footer)
{
    m_footerHeight = height;
    m_footer = std::move(footer);
}

void ReportBandWriter::beginRun()
{
    if (m_open)
        endRun();
    startPage(false);
}

qreal ReportBandWriter::place(qreal height)
{
    // The page breaks at most once per band, so a band taller than a whole page is still placed
    // instead of looping.
    if (!m_open)
        startPage(false);
    else if (!fits(height))
        breakPage();
    const qreal top = m_y;
    m_y += height;
    return top;
}

bool ReportBandWriter::fits(qreal height) const
{
    // The small tolerance keeps rounding in summed heights from forcing a page break.
    return m_y + height <= footerTop() + 0.01;
}

void ReportBandWriter::breakPage()
{
    endRun();
    startPage(true);
}

void ReportBandWriter::endRun()
{
    if (!m_open)
        return;
    if (m_footer) {
        const QRectF area(left(), footerTop(), width(), m_footerHeight);
        m_footer(page(), area);
    }
    m_open = false;
}

ReportPage &ReportBandWriter::page()
{
    if (m_context.document().isEmpty())
        return m_context.newPage(m_layout);
    return m_context.document().lastPage();
}

qreal ReportBandWriter::right() const
{
    return m_layout.fullRect(QPageLayout::Point).width() - m_margins.right();
}

void ReportBandWriter::startPage(bool continued)
{
    m_context.newPage(m_layout);
    m_open = true;
    m_y = m_margins.top();
    if (m_header)
        m_y += m_header(page(), m_y, continued);
}

qreal ReportBandWriter::footerTop() const
{
    return m_layout.fullRect(QPageLayout::Point).height() - m_margins.bottom() - m_footerHeight;
}
