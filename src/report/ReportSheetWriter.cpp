/*
 * Paints a document onto a paged device: begin() once, writeNext() until atEnd(), then end(). One
 * painter stays open across the sheets, and m_next is both the index of the next page and the
 * number written. Document and device are not owned and must outlive the writer.
 */
#include "report/ReportSheetWriter.h"

#include "report/ReportDocument.h"

#include <QCoreApplication>
#include <QPagedPaintDevice>

namespace {

void say(QString *error, const char *text)
{
    if (error)
        *error = QCoreApplication::translate("ReportDocument", text);
}

} // namespace

ReportSheetWriter::ReportSheetWriter(const ReportDocument &document, QPagedPaintDevice *device)
    : m_document(document), m_device(device)
{
}

bool ReportSheetWriter::begin(QString *error)
{
    if (m_document.isEmpty()) {
        say(error, QT_TRANSLATE_NOOP("ReportDocument", "报表没有可输出的页面"));
        return false;
    }
    m_device->setPageLayout(m_document.pages().first().pageLayout());
    if (!m_painter.begin(m_device)) {
        say(error, QT_TRANSLATE_NOOP("ReportDocument", "无法打开输出设备"));
        return false;
    }
    return true;
}

bool ReportSheetWriter::atEnd() const
{
    return m_next >= m_document.pageCount();
}

bool ReportSheetWriter::writeNext(QString *error)
{
    if (atEnd())
        return true;
    // begin() has already opened the first sheet, so three pages need two newPage() calls. The
    // layout is set before newPage() so that the new sheet takes it.
    if (m_next > 0) {
        m_device->setPageLayout(m_document.pages().at(m_next).pageLayout());
        if (!m_device->newPage()) {
            m_painter.end();
            say(error, QT_TRANSLATE_NOOP("ReportDocument", "无法开始新的一页"));
            return false;
        }
    }
    // Read again for each page, since a new layout can change the device's size.
    const QRectF full(QPointF(0, 0), QSizeF(m_device->width(), m_device->height()));
    m_document.renderPage(m_next, &m_painter, full);
    ++m_next;
    return true;
}

bool ReportSheetWriter::end(QString *error)
{
    // A painter already closed by a failed newPage() is reported as a failure here too.
    if (!m_painter.isActive() || !m_painter.end()) {
        say(error, QT_TRANSLATE_NOOP("ReportDocument", "输出未能完成"));
        return false;
    }
    return true;
}
