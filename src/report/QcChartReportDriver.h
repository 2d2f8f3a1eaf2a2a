#pragma once

#include "database/QcChartInfo.h"

#include <QString>

#include <memory>

class QcChartReportFunctions;
class ReportObject;

// Sets the QC chart report up from the last chart search: the sink with its 17 functions,
// the A4 layout whatever the paper setting says, the charted test's row of the newest run
// and the hospital of the language setting. The caller prepares, shows or prints it; the
// driver must outlive that, since it owns the sink.
class QcChartReportDriver final
{
public:
    QcChartReportDriver();
    ~QcChartReportDriver();

    // False, with the report's error text, when the layout or a component is missing, or
    // when the chart information holds a target and SD the chart could not draw.
    bool setupQcChartReport(ReportObject &report);
    // The same from a given chart search (tests).
    bool setupQcChartReport(ReportObject &report, const QcChartInfo &info);

    // The charted test's row of the newest run, of the device that was charted.
    static QString qcSql(const QcChartInfo &info);
    static QString hospitalName(const QString &languageCode);

private:
    std::unique_ptr<QcChartReportFunctions> m_sink;
};
