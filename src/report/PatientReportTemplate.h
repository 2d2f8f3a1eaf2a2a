#pragma once

#include "report/ReportTemplate.h"

#include <QPageLayout>
#include <QString>

// The patient result report: one run of pages per sample, the hospital and the report title
// at the head of each page, the patient's data, the tests in one column or in two columns
// (test k on the left beside test k + 13 on the right), and the remarks, times and names at
// the foot. A sample with more tests than a page holds continues on further pages.
//
// Data sets: "ADOQuery_Patient" (the rows of Table_temp, ordered by sample and test, in the
// two-column form with the right-hand test in the fields prefixed "R_") and
// "ADOQuery_Hospital" (the hospital's name and logo). The sample rows may come a block of
// samples at a time, in page order. The report parameter "ChineseNames"
// adds the column of Chinese test names.
class PatientReportTemplate final : public ReportTemplate
{
public:
    PatientReportTemplate(const QString &reportType, bool twoColumns);

    QStringList components() const override;
    bool layout(ReportContext &context, QString *error) override;
    std::unique_ptr<ReportLayoutRun> start(ReportContext &context) override;

    // Tests one page of a two-column run holds on each side.
    static constexpr int kLinesPerTwoColumnPage = 13;
    // Prefix of the right-hand test's fields in the two-column data set.
    static QString rightPrefix() { return QStringLiteral("R_"); }

private:
    QString m_reportType;
    bool m_twoColumns;
};
