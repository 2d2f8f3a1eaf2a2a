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
    // A day of the searched period as the operator picked it ("yyyy-MM-dd"). The chart page
    // makes the period's borders from the computer's local days, so they are read back in
    // the local zone: on the analyzers' clock a UTC computer's day 16 would end on the 17th.
    static QString dayText(qint64 secs);

private:
    QcChartInfo m_info;
    QString m_hospitalName;
};
