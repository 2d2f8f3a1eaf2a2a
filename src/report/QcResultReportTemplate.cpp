/*
 * Lays out the ticked QC results as a table, grouped into runs of one machine, lot and check time.
 * layout() checks for the test rows and hands over to a short-lived Layout object, whose run()
 * finds the groups and asks a ReportBandWriter for the place of each row. The writer calls back
 * into drawHead and drawFoot for the page header and footer. These callbacks learn which run they
 * belong to from m_run, so it has to be set before the writer starts that run.
 */
#include "report/QcResultReportTemplate.h"

#include "database/TableNames.h"
#include "foundation/Clock.h"
#include "report/ReportBandWriter.h"
#include "report/ReportHospitalHead.h"
#include "report/ReportContext.h"
#include "report/ReportPaper.h"

#include <QCoreApplication>
#include <QVector>

namespace {

namespace Results = QcResultTable;

const QString kTests = QStringLiteral("ADOQuery_QCTest");
const QString kHospital = QStringLiteral("ADOQuery_Hospital");

// Sizes that depend on the paper: the first three are text sizes, the last three are heights of
// one line. The member order matters, since metricsFor fills the struct by position.
struct Metrics {
    QMarginsF margins;
    qreal hospitalSize;
    qreal titleSize;
    qreal textSize;
    qreal infoLine;
    qreal tableLine;
    qreal footLine;
};

Metrics metricsFor(const QString &type)
{
    if (type == QLatin1String("A4"))
        return {QMarginsF(36, 30, 36, 30), 16, 13, 9.5, 17, 16, 14};
    // Any type other than "A4" gets these smaller sizes, which covers both A5 formats.
    return {QMarginsF(24, 18, 24, 18), 14, 11, 8.5, 14, 14, 12};
}

ReportTextStyle style(qreal size, bool bold = false,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ReportTextStyle::of(size, bold, alignment);
}

// Draws one report and is then thrown away. It keeps a reference to the context, which must
// outlive it, and takes both data sets from it when constructed.
class Layout
{
public:
    Layout(ReportContext &context, const QString &type)
        : m_context(context), m_type(type), m_metrics(metricsFor(type)),
          m_chinese(context.parameter(QStringLiteral("ChineseNames")).toBool()),
          m_tests(context.dataSet(kTests)), m_head(context.dataSet(kHospital))
    {
        // Column widths as parts of the full width, adding up to 1 in both cases. There must be as
        // many as drawTest and drawHead supply cells: four with the Chinese name, three without.
        m_shares = m_chinese ? QVector<qreal>{0.26, 0.30, 0.22, 0.22}
                             : QVector<qreal>{0.38, 0.31, 0.31};
    }

    void run()
    {
        ReportBandWriter writer(m_context, ReportPaper::layoutOf(m_type), m_metrics.margins);
        m_writer = &writer;
        // The header callback returns the height it has used, which tells the writer where the
        // rows may begin.
        writer.setPageHeader([this](ReportPage &page, qreal top, bool) {
            return drawHead(page, top);
        });
        // The reserved height must cover what drawFoot draws: 3 + 2 + two lines. For A4 that is 33
        // of the 34 reserved, for the smaller papers 29 of 30.
        writer.setPageFooter(m_metrics.footLine * 2 + 6, [this](ReportPage &page,
                                                                const QRectF &area) {
            drawFoot(page, area);
        });
        int row = 0;
        // Collects neighbouring rows that match the first row of the group. If rows 0 to 2 match
        // and row 3 differs, the runs are 0-2 and 3. Rows of one run must therefore be adjacent,
        // which the sorting in the tests query provides.
        while (row < m_tests.rowCount()) {
            int end = row + 1;
            while (end < m_tests.rowCount() && sameRun(row, end))
                ++end;
            // Set before beginRun so that a header drawn for this run shows its machine, lot and
            // time, not those of the previous one.
            m_run = row;
            writer.beginRun();
            // place() is evaluated before drawTest is entered, so when drawTest asks the writer
            // for its page, it gets the one on which this position was reserved.
            for (int test = row; test < end; ++test)
                drawTest(test, writer.place(m_metrics.tableLine));
            writer.endRun();
            row = end;
        }
        m_writer = nullptr;
    }

private:
    QString label(const char *function) { return m_context.call(QLatin1String(function)); }
    QString text(int row, QLatin1String field) const
    {
        // Trimmed so that padding around a stored machine number or lot does not split a run in
        // sameRun.
        return m_tests.text(row, field).trimmed();
    }

    bool sameRun(int a, int b) const
    {
        // The lot counts as well as the machine, because the header names a single lot. Two lots
        // measured on one machine at the same time become two runs.
        for (const QLatin1String field : {Results::Machine_ID, Results::Lot}) {
            if (text(a, field) != text(b, field))
                return false;
        }
        const QLatin1String time = Results::Sample_ChkDatetime;
        // Compared as numbers, so the same second matches whether it is stored as an integer or as
        // a real.
        return m_tests.value(a, time).toDouble() == m_tests.value(b, time).toDouble();
    }

    // Headings and test rows both pass through here, which keeps their columns aligned. Each cell
    // is inset by 1 on either side so that neighbouring texts do not touch.
    void drawCells(ReportPage &page, const QStringList &cells, qreal top, bool bold)
    {
        qreal x = m_writer->left();
        const qreal width = m_writer->width();
        for (int i = 0; i < m_shares.size() && i < cells.size(); ++i) {
            const qreal w = width * m_shares.at(i);
            page.addText(QRectF(x + 1, top, w - 2, m_metrics.tableLine), cells.at(i),
                         style(m_metrics.textSize, bold, Qt::AlignCenter));
            x += w;
        }
    }

    void drawTest(int row, qreal top)
    {
        const QString name = text(row, Results::Test_Name);
        const QString unit = text(row, Results::Test_Unit);
        QStringList cells{name};
        // The cells must follow the order of the headings in drawHead: name, Chinese name if
        // shown, result, unit.
        if (m_chinese)
            cells << m_context.call(QStringLiteral("TestChineseName"), {name});
        cells << m_context.call(QStringLiteral("ResultFormat"),
                                {m_tests.value(row, Results::Test_Result).toDouble(),
                                 name, unit})
              << unit;
        drawCells(m_writer->page(), cells, top, false);
    }

    // Works with absolute positions in y and returns the height used, measured from top. Below the
    // hospital head that is 54 on A4 (2 * 17 + 2 + 1 + 16 + 1) and 46 on the smaller papers.
    qreal drawHead(ReportPage &page, qreal top)
    {
        const qreal left = m_writer->left();
        const qreal width = m_writer->width();
        qreal y = top + m_head.draw(page, left, top, width,
                                    label("SetLabelQualityControlInspectionReport"),
                                    m_metrics.hospitalSize, m_metrics.titleSize);

        QString panel = text(m_run, Results::Panel_Info);
        // The panel information is preferred; the lot stands in when it is blank.
        if (panel.isEmpty())
            panel = text(m_run, Results::Panel_Lot);
        const QString checked = m_context.call(
            QStringLiteral("TimeStampToDatetime"),
            {m_tests.value(m_run, Results::Sample_ChkDatetime).toDouble()});
        const QVector<QPair<QString, QString>> info = {
            {label("SetLabelDeviceNumber"), text(m_run, Results::Machine_ID)},
            {label("SetLabelQClot"), text(m_run, Results::Lot)},
            {label("SetLabelAnalysisDatetime"), checked},
            {label("SetLabelPanelInfo"), panel},
        };
        const qreal cell = width / 2;
        // Fills two columns row by row: i % 2 picks the column and i / 2 the row, so entry 3 lands
        // on the right of the second row. Four entries make two rows, the 2 * infoLine added
        // below; a fifth would need that step enlarged.
        for (int i = 0; i < info.size(); ++i) {
            page.addText(QRectF(left + (i % 2) * cell, y + (i / 2) * m_metrics.infoLine,
                                cell - 2, m_metrics.infoLine),
                         info.at(i).first + QStringLiteral(": ") + info.at(i).second,
                         style(m_metrics.textSize));
        }
        y += 2 * m_metrics.infoLine + 2;
        page.addLine(QPointF(left, y), QPointF(left + width, y), 0.8);
        y += 1;
        QStringList headings{label("SetLabelItemName")};
        if (m_chinese)
            headings << QCoreApplication::translate("QObject", "中文名称");
        headings << label("SetLabelResult") << label("SetLabelUnit");
        drawCells(page, headings, y, true);
        y += m_metrics.tableLine;
        page.addLine(QPointF(left, y), QPointF(left + width, y), 0.5);
        return y + 1 - top;
    }

    void drawFoot(ReportPage &page, const QRectF &area)
    {
        const qreal left = area.left();
        const qreal width = area.width();
        qreal y = area.top() + 3;
        page.addLine(QPointF(left, y), QPointF(left + width, y), 0.8);
        y += 2;
        const ReportTextStyle foot = style(m_metrics.textSize);
        page.addText(QRectF(left, y, width, m_metrics.footLine),
                     label("SetLabelRemark") + QStringLiteral(": "), foot);
        y += m_metrics.footLine;
        // The clock is read anew for each footer, so pages drawn on either side of a full minute
        // can show different print times.
        const QString printed = m_context.call(QStringLiteral("TimeStampToDatetime"),
                                               {double(Clock::currentSecs())});
        page.addText(QRectF(left, y, width, m_metrics.footLine),
                     label("SetLabelPrintDatetime") + QStringLiteral(": ") + printed, foot);
    }

    ReportContext &m_context;
    QString m_type;
    Metrics m_metrics;
    bool m_chinese;
    ReportDataSet m_tests;
    ReportHospitalHead m_head;
    QVector<qreal> m_shares;
    // Points to a local variable of run() and is null outside it. The drawing methods use it
    // unchecked, so they may be called only while run() is active.
    ReportBandWriter *m_writer = nullptr;
    // The first row of the current run. Machine, lot, time and panel are taken from this row for
    // the header, as the run's rows share the first three.
    int m_run = 0;
};

} // namespace

QcResultReportTemplate::QcResultReportTemplate(const QString &reportType)
    : m_reportType(reportType)
{
}

QStringList QcResultReportTemplate::components() const
{
    return {kTests, kHospital};
}

bool QcResultReportTemplate::layout(ReportContext &context, QString *error)
{
    // Tests for the presence of the data set, not for rows in it. With zero rows the layout still
    // succeeds, but no run is begun.
    if (!context.hasDataSet(kTests)) {
        if (error)
            *error = QCoreApplication::translate("QcResultReportTemplate", "报表没有质控数据");
        return false;
    }
    Layout(context, m_reportType).run();
    return true;
}
