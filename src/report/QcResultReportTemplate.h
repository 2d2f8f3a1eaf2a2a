#pragma once

#include "report/ReportTemplate.h"

#include <QString>

// The QC result report: each QC run on a page of its own (continued on further pages when its
// tests do not fit), headed by the hospital, the report title and the run's device, lot,
// check time and panel lot, then one line per test with its name, result and unit, and the
// remark and print time at the foot.
//
// Data sets: "ADOQuery_QCTest" (rows of Table_QCResult, the rows of one run next to each
// other) and "ADOQuery_Hospital". The report parameter "ChineseNames" adds the column of
// Chinese test names.
class QcResultReportTemplate final : public ReportTemplate
{
public:
    explicit QcResultReportTemplate(const QString &reportType);

    QStringList components() const override;
    bool layout(ReportContext &context, QString *error) override;

private:
    QString m_reportType;
};
