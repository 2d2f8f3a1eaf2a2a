#pragma once

#include <QPainter>
#include <QString>

class QPagedPaintDevice;
class ReportDocument;

// Draws a document's pages on a paged device (a printer, a PDF file), a sheet for each page,
// one page at a time: a caller that keeps the window answering writes a few pages a step.
// The device must not be painted on yet, and a printer must be set to full page (the pages
// carry their own margins).
class ReportSheetWriter final
{
public:
    ReportSheetWriter(const ReportDocument &document, QPagedPaintDevice *device);

    // Opens the device on the first page's paper; false with `error` set when it cannot.
    bool begin(QString *error);
    // The next page on a sheet of its own.
    bool writeNext(QString *error);
    bool atEnd() const;
    int written() const { return m_next; }
    // Ends the output (the device writes out what it was given).
    bool end(QString *error);

private:
    const ReportDocument &m_document;
    QPagedPaintDevice *m_device;
    QPainter m_painter;
    int m_next = 0;
};
