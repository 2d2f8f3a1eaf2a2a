#pragma once

#include "report/ReportPresenter.h"

// The program's report presenter: its print preview (ReportPreviewDialog) and the system's
// printers. A long report goes to the printer a few pages a step under a box that says how far
// it is and stops it (StepProgressDialog): the window goes on answering meanwhile. Stopped,
// no further page is sent; a printer that can take back a job is asked to, and a PDF file
// being written is removed.
class ReportPreviewPresenter final : public ReportPresenter
{
public:
    // The pages that go to the printer at a step.
    static constexpr int kPagesPerStep = 4;

    static ReportPreviewPresenter *instance();
    static void install();

    bool preview(const ReportDocument &document, ReportPreparation *preparing, QObject *parent,
                 QString *error) override;
    bool print(const ReportDocument &document, QPagedPaintDevice *device, QObject *parent,
               QString *error) override;

private:
    ReportPreviewPresenter() = default;
};
