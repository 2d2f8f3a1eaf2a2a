#pragma once

#include <QString>

class QObject;
class QPagedPaintDevice;
class ReportDocument;
class ReportPreparation;

// Where a prepared report goes to be seen or printed. The preview window and the system's
// printers belong to the report windows above the cores; the program installs their presenter
// once (main()), tests install the same or their own.
class ReportPresenter
{
public:
    virtual ~ReportPresenter() = default;

    // Shows the pages in the print preview, modal, over `parent` (a widget, or null). With
    // `preparing`, the document is still being laid out: the preview shows the pages there
    // are, takes the others as they come, and says how far the preparation is; closing it
    // leaves the preparation to its caller.
    virtual bool preview(const ReportDocument &document, ReportPreparation *preparing,
                         QObject *parent, QString *error) = 0;
    // Prints the pages on `device` (a printer the caller set up), or on the system's default
    // printer when it is null; over `parent` (a widget, or null) while it takes time.
    virtual bool print(const ReportDocument &document, QPagedPaintDevice *device,
                       QObject *parent, QString *error) = 0;

    static ReportPresenter *current();
    static void setCurrent(ReportPresenter *presenter);
};
