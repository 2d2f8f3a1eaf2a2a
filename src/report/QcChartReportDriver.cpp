/*
 * Prepares a report object for printing a QC chart. It first checks that the target and SD can be
 * drawn, then attaches a sink built from the chart's data, loads the template and gives the
 * template's two queries their SQL. The driver owns the sink and the report gets a plain pointer,
 * so the driver must live as long as the report uses it.
 */
#include "report/QcChartReportDriver.h"

#include "report/QcChartReportFunctions.h"
#include "report/PatientReportDriver.h"
#include "report/QcChartReportTemplate.h"
#include "report/ReportObject.h"
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "database/QcChartScale.h"
#include "database/SqlText.h"
#include "database/TableNames.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

QcChartReportDriver::QcChartReportDriver() = default;
QcChartReportDriver::~QcChartReportDriver() = default;

QString QcChartReportDriver::qcSql(const QcChartInfo &info)
{
    // The three values go into one arg() call, which fills all places in a single pass. With
    // chained calls, a test name containing "%3" would be taken for a place to fill.
    return QStringLiteral("select * from Table_QCResult a where a.Sample_ChkDatetime = %1 "
                          "and a.Test_Name = %2 and a.Machine_ID = %3")
        .arg(QString::number(qint64(info.firstChkDatetime)), SqlText::literal(info.test),
             SqlText::literal(info.device));
}

// A failed query and an empty result both give an empty name, which does not stop the setup.
QString QcChartReportDriver::hospitalName(const QString &languageCode)
{
    QSqlQuery query;
    if (!query.exec(PatientReportDriver::hospitalSql(languageCode)) || !query.next())
        return QString();
    return query.value(HospitalTable::Hospital_Name).toString();
}

bool QcChartReportDriver::setupQcChartReport(ReportObject &report)
{
    return setupQcChartReport(report, AccessInterface::instance()->qcChartInfo());
}

bool QcChartReportDriver::setupQcChartReport(ReportObject &report, const QcChartInfo &info)
{
    // What the chart refuses to draw, the report does not print: its SD line would read 0.
    if (!QcChartScale::isChartable(info.targetValue, info.sdValue)) {
        return report.refuse(QCoreApplication::translate(
            "QcChartReportDriver", "质控图的靶值或标准差无法绘制，不能打印质控图报告"));
    }
    const QString language = AppSetting::instance().language();
    m_sink = std::make_unique<QcChartReportFunctions>(info, hospitalName(language));
    report.attachSink(m_sink.get());
    // A refused registration only leaves its text empty; the report is set up all the same.
    QcChartReportFunctions::registerFunctions(report);
    if (!report.loadTemplate(QcChartReportTemplate::name()))
        return false;
    // The queries are looked up after the template is loaded, and a missing one fails the setup
    // before any SQL is set.
    ReportQuery *qc = report.findComponent(QStringLiteral("ADOQuery_QC"));
    ReportQuery *hospital = report.findComponent(QStringLiteral("ADOQuery_Hospital"));
    if (!qc || !hospital)
        return false;
    qc->setSql(qcSql(info));
    hospital->setSql(PatientReportDriver::hospitalSql(language));
    return true;
}
