/*
 * Reads a PDF through poppler's command line tools. The constructor runs pdfinfo and then
 * pdftotext, and the page getters answer from what it stored. imageCount() starts pdfimages on
 * each call, so the file must still be there then.
 */
#include "PdfProbe.h"

#include <QProcess>
#include <QRegularExpression>

PdfProbe::PdfProbe(const QString &fileName)
    : m_fileName(fileName)
{
    bool ok = false;
    // The page range makes pdfinfo print one size line for each page, which the pattern below
    // needs; the large upper bound takes in the whole file.
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                              QStringLiteral("100000"), fileName},
                             &ok);
    if (!ok) {
        m_error = QStringLiteral("pdfinfo failed: ") + info;
        return;
    }
    static const QRegularExpression size(
        QStringLiteral("^Page\\s+\\d+\\s+size:\\s+([0-9.]+)\\s+x\\s+([0-9.]+)\\s+pts"),
        QRegularExpression::MultilineOption);
    // "Page 1 size: 595 x 842 pts" gives a size of 595 by 842; matches come in page order.
    auto it = size.globalMatch(info);
    while (it.hasNext()) {
        const auto m = it.next();
        m_pageSizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    m_valid = !m_pageSizes.isEmpty();
    if (!m_valid) {
        m_error = QStringLiteral("no pages in: ") + info;
        return;
    }
    // One run for the whole file: pdftotext ends every page with a form feed.
    m_pageTexts = run(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                       fileName, QStringLiteral("-")},
                      &ok)
                      .normalized(QString::NormalizationForm_KC)
                      .split(QLatin1Char('\f'));
}

QString PdfProbe::pageText(int page) const
{
    // value() gives an empty string for a page out of range. The form feed after the last page
    // leaves one extra empty entry, so two pages make three texts and the page count is taken from
    // the sizes.
    return m_pageTexts.value(page);
}

QStringList PdfProbe::pageLines(int page) const
{
    return pageText(page).split(QLatin1Char('\n'));
}

QString PdfProbe::allText() const
{
    return m_pageTexts.join(QLatin1Char('\n'));
}

int PdfProbe::imageCount() const
{
    bool ok = false;
    const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), m_fileName},
                             &ok);
    // Two heading lines, then one line a picture (its soft mask counts as one more).
    int count = 0;
    for (const QString &line : list.split(QLatin1Char('\n')).mid(2)) {
        // The spaces keep the match to rows with the separate word "image"; a row of type smask
        // adds nothing.
        if (line.contains(QLatin1String(" image ")))
            ++count;
    }
    return count;
}

// On failure the result holds both output streams, which lets the constructor put the tool's own
// message into m_error.
QString PdfProbe::run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    const QByteArray out = process.readAllStandardOutput();
    if (!*ok)
        return QString::fromUtf8(out + process.readAllStandardError());
    return QString::fromUtf8(out);
}
