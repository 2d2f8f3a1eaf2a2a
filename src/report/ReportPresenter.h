#pragma once

#include <QString>

class QObject;
class QPagedPaintDevice;
class ReportDocument;

// Where a prepared report goes to be seen or printed. The preview window and the system's
// printers belong to the report windows above the cores; the program installs their presenter
// once (main()), tests install the same or their own.
class ReportPresenter
{
public:
    virtual ~ReportPresenter() = default;

    // Shows the pages in the print preview, modal, over `parent` (a widget, or null).
    virtual bool preview(const ReportDocument &document, QObject *parent, QString *error) = 0;
    // Prints the pages on `device` (a printer the caller set up), or on the system's default
    // printer when it is null.
    virtual bool print(const ReportDocument &document, QPagedPaintDevice *device,
                       QString *error) = 0;

    static ReportPresenter *current();
    static void setCurrent(ReportPresenter *presenter);
};
