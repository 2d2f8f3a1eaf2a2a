#pragma once

#include "report/ReportPage.h"

#include <QString>
#include <QVector>

class QPagedPaintDevice;
class QPainter;

// The prepared pages of a report and the one renderer that draws them on any device: the
// print preview, a printer or a PDF file. A printer must be set to full page (the pages carry
// their own margins).
class ReportDocument final
{
public:
    // The family every report text asks for; where the machine lacks it, a CJK family that
    // covers the same characters stands in.
    static QString fontFamily();

    bool isEmpty() const { return m_pages.isEmpty(); }
    int pageCount() const { return m_pages.size(); }
    const QVector<ReportPage> &pages() const { return m_pages; }
    ReportPage &addPage(const QPageLayout &layout);
    ReportPage &lastPage() { return m_pages.last(); }
    void append(const ReportDocument &other);
    void clear() { m_pages.clear(); }

    // Draws one page so that its paper fills `target` (device coordinates).
    void renderPage(int index, QPainter *painter, const QRectF &target) const;

    // Draws every page on a paged device, starting a new sheet for each page. The device must
    // not be painted on yet. Returns false with `error` set when the device cannot be opened.
    bool renderTo(QPagedPaintDevice *device, QString *error) const;
    bool exportPdf(const QString &fileName, QString *error) const;

private:
    QVector<ReportPage> m_pages;
};
