#pragma once

#include "report/ReportTemplate.h"

#include <QString>

// The QC chart report, always on A4 portrait: the hospital's title, the period, device,
// panel kind and lots, the test with its unit, target and SD, and the chart picture the chart
// page saved. Data sets: "ADOQuery_QC" (the charted test's row of the newest run) and
// "ADOQuery_Hospital" (the hospital's name and logo).
class QcChartReportTemplate final : public ReportTemplate
{
public:
    explicit QcChartReportTemplate(const QString &pictureFile = defaultPictureFile());

    static QString name() { return QStringLiteral("A4_QC"); }
    static QString defaultPictureFile() { return QStringLiteral("./QCChart.png"); }

    QStringList components() const override;
    bool layout(ReportContext &context, QString *error) override;

private:
    QString m_pictureFile;
};
