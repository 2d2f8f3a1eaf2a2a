#pragma once

#include "report/ReportPresenter.h"

// The program's report presenter: Qt's print preview and the system's printers.
class ReportPreviewPresenter final : public ReportPresenter
{
public:
    static ReportPreviewPresenter *instance();
    static void install();

    bool preview(const ReportDocument &document, QObject *parent, QString *error) override;
    bool print(const ReportDocument &document, QPagedPaintDevice *device,
               QString *error) override;

private:
    ReportPreviewPresenter() = default;
};
