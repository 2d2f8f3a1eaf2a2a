#pragma once

#include "report/ReportFunctionHandler.h"
#include "report/ReportFunctionTable.h"
#include "database/QcChartInfo.h"

#include <QString>
#include <QVector>

class ReportObject;

// The sink of the QC chart report: the title, the searched period, the chart's device, panel
// kind, target and SD, and the labels. It answers from the chart information of the last
// chart search and the hospital name it was given.
class QcChartReportFunctions final : public ReportFunctionHandler
{
public:
    QcChartReportFunctions(const QcChartInfo &info, const QString &hospitalName);

    // The 17 functions in the order they are registered.
    static const QVector<ReportFunction> &functions();
    // Registers every function with the report; stops at the first the report refuses.
    static bool registerFunctions(ReportObject &report);

    bool handleUserFunction(const QString &name, const QVariantList &parameters,
                            QVariant *result) override;

    // The answer to one upper-case function name; false for a name it does not know.
    bool answer(const QString &upperName, QString *text) const;
    // A moment on the analyzers' clock (Asia/Shanghai) in the given form. The paper prints
    // its runs' dates so, and the searched period too: the chart page cuts the period at the
    // computer's local midnights, and a UTC computer's day 12 ends on the 13th in Shanghai,
    // the day of a run at 23:00 UTC.
    static QString analyzerTime(qint64 secs, const QString &format);
    // A border of the searched period, "yyyy-MM-dd" on the analyzers' clock.
    static QString dayText(qint64 secs);

private:
    QcChartInfo m_info;
    QString m_hospitalName;
};
