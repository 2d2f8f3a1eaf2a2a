#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// Reads a PDF file the way a person checks a report: poppler's pdfinfo for the pages and their
// sizes, pdftotext for the text of each page (laid out as on paper, normalised to NFKC) and
// pdfimages for the pictures.
class PdfProbe final
{
public:
    explicit PdfProbe(const QString &fileName);

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    int pageCount() const { return m_pageSizes.size(); }
    // Page sizes in points, in page order.
    QVector<QSizeF> pageSizes() const { return m_pageSizes; }
    // The text of one page (0-based), lines as they stand on the paper.
    QString pageText(int page) const;
    QStringList pageLines(int page) const;
    QString allText() const;
    int imageCount() const;

private:
    static QString run(const QString &program, const QStringList &arguments, bool *ok);

    QString m_fileName;
    bool m_valid = false;
    QString m_error;
    QVector<QSizeF> m_pageSizes;
    QStringList m_pageTexts;
};
