/*
 * Gives a template its way back to the report: parameters are read and script functions called
 * through the report object, so later parameter changes are seen too.
 */
#include "report/ReportContext.h"

#include "report/ReportObject.h"

ReportContext::ReportContext(ReportObject &report, ReportDocument &document,
                             const QHash<QString, ReportDataSet> &dataSets)
    : m_report(report), m_document(document), m_dataSets(dataSets)
{
}

QVariant ReportContext::parameter(const QString &key) const
{
    return m_report.parameter(key);
}

QString ReportContext::call(const QString &function, const QVariantList &arguments)
{
    return m_report.callFunction(function, arguments).toString();
}
