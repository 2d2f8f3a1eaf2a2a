/*
 * Draws the chart report on one page from top to bottom, with y as the cursor that each block
 * moves down. Labels, title, period, target and SD come from the sink through context.call, while
 * device, lots, test and unit come from row 0 of the QC data set and the logo from the hospital
 * data set. The chart picture takes whatever height is left at the end, so a change to any block
 * above resizes it.
 */
#include "report/QcChartReportTemplate.h"

#include "database/TableNames.h"
#include "report/QcChartReportFunctions.h"
#include "report/ReportContext.h"
#include "report/ReportPaper.h"

#include <QCoreApplication>
#include <QImage>

namespace {

const QString kQc = QStringLiteral("ADOQuery_QC");
const QString kHospital = QStringLiteral("ADOQuery_Hospital");

constexpr qreal kMargin = 36;
constexpr qreal kLine = 20;

} // namespace

QcChartReportTemplate::QcChartReportTemplate(const QString &pictureFile)
    : m_pictureFile(pictureFile)
{
}

QStringList QcChartReportTemplate::components() const
{
    return {kQc, kHospital};
}

bool QcChartReportTemplate::layout(ReportContext &context, QString *error)
{
    // The picture is loaded before a page is opened, so an unreadable file ends the layout without
    // leaving a half-drawn page.
    const QImage chart(m_pictureFile);
    if (chart.isNull()) {
        *error = QCoreApplication::translate("QObject", "无法读取质控图图片 %1")
                     .arg(m_pictureFile);
        return false;
    }
    const ReportDataSet qc = context.dataSet(kQc);
    const ReportDataSet hospital = context.dataSet(kHospital);
    // The functions are registered with one string parameter, so an empty string fills that place;
    // the sink does not read it.
    const auto call = [&context](const char *function) {
        return context.call(QLatin1String(function), {QString()});
    };

    const QPageLayout paper = ReportPaper::layoutOf(QStringLiteral("A4"));
    ReportPage &page = context.newPage(paper);
    const QSizeF size = page.size();
    const qreal left = kMargin;
    const qreal width = size.width() - 2 * kMargin;
    qreal y = kMargin;

    const QString logoPath = hospital.text(0, HospitalTable::Logo_Path).trimmed();
    // A blank path or an unreadable logo file gives a null image, and the logo is then left out.
    // The title keeps its place either way, as it is centred over the full width and not beside
    // the logo.
    const QImage logo = logoPath.isEmpty() ? QImage() : QImage(logoPath);
    if (!logo.isNull())
        page.addImage(QRectF(left, y, 60, 30), logo);
    page.addText(QRectF(left, y, width, 30), call("SetReportNameQC"),
                 ReportTextStyle::of(16, true, Qt::AlignCenter));
    y += 38;
    page.addLine(QPointF(left, y), QPointF(left + width, y), 0.8);
    y += 8;

    const qreal half = width / 2;
    // Captures y by reference and does not move it. Two pairs drawn before the next y += kLine
    // therefore share a row, one in each half.
    const auto pair = [&](qreal x, qreal w, const QString &label, const QString &value) {
        page.addText(QRectF(x, y, w, kLine), label + QStringLiteral(": ") + value,
                     ReportTextStyle::of(10));
    };
    pair(left, width, call("SetLabelQualityControlDate"),
         call("SetDateFrom") + QLatin1Char(' ') + call("SetLabelTo") + QLatin1Char(' ')
             + call("SetDateTo"));
    y += kLine;
    pair(left, half, call("SetLabelDevice"), qc.text(0, QcResultTable::Machine_ID));
    pair(left + half, half, call("SetLabelDiscType"), call("SetPanleID"));
    y += kLine;
    pair(left, half, call("SetLabelPanelInfo"), qc.text(0, QcResultTable::Panel_Lot));
    pair(left + half, half, call("SetLabelBatchNumber"), qc.text(0, QcResultTable::Lot));
    y += kLine;
    pair(left, half, call("SetLabelItem"), qc.text(0, QcResultTable::Test_Name));
    pair(left + half, half, call("SetLabelUnit"), qc.text(0, QcResultTable::Test_Unit));
    y += kLine;
    pair(left, half, call("SetLabelTargetValue"), call("SetTarget"));
    pair(left + half, half, call("SetLabelSD"), call("SetSD"));
    y += kLine;
    const QVariant checked = qc.value(0, QcResultTable::Sample_ChkDatetime);
    // Without a valid check time the row is skipped and y stays put, so no gap appears and the
    // chart starts 20 higher.
    if (checked.isValid()) {
        pair(left, width, call("SetLabelDate"),
             QcChartReportFunctions::analyzerTime(qint64(checked.toDouble()),
                                                  QStringLiteral("yyyy-MM-dd HH:mm")));
        y += kLine;
    }
    y += 6;
    page.addLine(QPointF(left, y), QPointF(left + width, y), 0.8);
    y += 10;

    // The steps above bring y to 218 when the check time is printed (36 + 38 + 8 + 6 * 20 + 6 +
    // 10) and to 198 when it is not. On a page 842 high the first case leaves 842 - 36 - 218 = 588
    // for the chart.
    const QRectF chartArea(left, y, width, size.height() - kMargin - y);
    page.addImage(chartArea, chart);
    return true;
}
