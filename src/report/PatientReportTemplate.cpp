/*
 * Lays out the patient report sample by sample: layOut() cuts the patient rows into groups of
 * equal Patient_UID, and printSample() prints each group as its own run of pages. The sample's
 * data, title and alert are stored in members first, because the head and foot callbacks given to
 * the band writer read them from there. Labels and formatted values come from the report functions
 * through ReportContext::call. layout() does the whole job in one go, while start() hands out the
 * run so that blocks of samples can be laid out in turn.
 */
#include "report/PatientReportTemplate.h"

#include "database/PatientRecord.h"
#include "database/TableNames.h"
#include "foundation/Clock.h"
#include "report/ReportBandWriter.h"
#include "report/ReportHospitalHead.h"
#include "report/ReportContext.h"
#include "report/ReportPaper.h"

#include <QCoreApplication>
#include <QVector>

namespace {

const QString kPatient = QStringLiteral("ADOQuery_Patient");
const QString kHospital = QStringLiteral("ADOQuery_Hospital");

// Sizes in points, chosen per paper so that a half sheet holds 13 test lines comfortably
// between its head and its foot.
struct Metrics {
    QMarginsF margins;
    qreal hospitalSize;
    qreal titleSize;
    qreal textSize;
    qreal tableSize;
    qreal footSize;
    qreal infoLine;
    qreal tableLine;
    qreal footLine;
};

// Every type other than "A4" gets the smaller set, so a new paper size prints with half-sheet
// metrics until it has a branch here.
Metrics metricsFor(const QString &type)
{
    if (type == QLatin1String("A4"))
        return {QMarginsF(36, 30, 36, 30), 16, 13, 9.5, 9, 8.5, 17, 15, 14};
    return {QMarginsF(24, 18, 24, 18), 14, 11, 8, 8, 7.5, 14, 13, 12};
}

// One test as it is printed.
struct TestLine {
    QString name;
    QString chinese;
    QString result;
    QString tip;
    QString range;
    QString unit;
};

// One table column. The share is a fraction of the table's width, so the shares of a set must add
// up to 1; a larger sum would push the last column past the edge.
struct Column {
    qreal share;
    Qt::Alignment alignment;
};

ReportTextStyle style(qreal size, bool bold = false,
                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    return ReportTextStyle::of(size, bold, alignment);
}

// The layout of one run of pages, block after block of samples: each sample starts on a page
// of its own, so a block ends where a sample does.
class Layout final : public ReportLayoutRun
{
public:
    // Members are initialised in the order of their declaration: m_metrics has to stay declared
    // before m_writer, which takes its margins. The hospital data set is fetched here, once, so it
    // must be in the context before the run is created.
    Layout(ReportContext &context, const QString &type, bool twoColumns)
        : m_context(context), m_type(type), m_two(twoColumns), m_metrics(metricsFor(type)),
          m_writer(context, ReportPaper::layoutOf(type), m_metrics.margins),
          m_chinese(context.parameter(QStringLiteral("ChineseNames")).toBool()),
          m_head(context.dataSet(kHospital))
    {
        const Qt::Alignment centre = Qt::AlignCenter;
        // Half a page is narrow: the flag column gets room for its heading there.
        if (m_chinese && m_two) {
            // The order is name, Chinese name, result, flag, range, unit. headings() and
            // drawTest() build their cells in the same order, and a column added or moved here
            // must change there too.
            m_columns = {{0.15, centre}, {0.21, centre}, {0.15, centre},
                         {0.13, centre}, {0.20, centre}, {0.16, centre}};
        } else if (m_chinese) {
            m_columns = {{0.17, centre}, {0.19, centre}, {0.17, centre},
                         {0.09, centre}, {0.21, centre}, {0.17, centre}};
        } else if (m_two) {
            m_columns = {{0.22, centre}, {0.19, centre}, {0.13, centre},
                         {0.25, centre}, {0.21, centre}};
        } else {
            m_columns = {{0.24, centre}, {0.20, centre}, {0.08, centre},
                         {0.26, centre}, {0.22, centre}};
        }
        // The callbacks run later and read m_patient, m_title and m_alert at that time, so these
        // must already belong to the sample whose page is being drawn.
        m_writer.setPageHeader([this](ReportPage &page, qreal top, bool) {
            return drawHead(page, top);
        });
        // Five text lines: state with alert, remark, times, people, response. The extra 6 points
        // hold the rule and its spacing, of which drawFoot() uses 5. On A4 this reserves 14 * 5 +
        // 6 = 76 points. A further foot line needs a larger factor.
        m_writer.setPageFooter(m_metrics.footLine * 5 + 6, [this](ReportPage &page,
                                                                  const QRectF &area) {
            drawFoot(page, area);
        });
    }

    // Can be called once per block of samples. A missing patient data set is an error, but one
    // without rows succeeds and prints nothing. The error pointer may be null.
    bool layOut(QString *error) override
    {
        if (!m_context.hasDataSet(kPatient)) {
            if (error) {
                *error = QCoreApplication::translate("PatientReportTemplate",
                                                     "报表没有病人数据");
            }
            return false;
        }
        m_patients = m_context.dataSet(kPatient);
        int row = 0;
        while (row < m_patients.rowCount()) {
            const QString uid = m_patients.text(row, PatientTestTable::Patient_UID);
            // Only neighbouring rows are grouped, and end is one past the last row of the sample.
            // Keys A, A, B give the ranges 0 to 2 and 2 to 3. Rows of one sample must therefore
            // stand together, or it would be printed as several samples.
            int end = row + 1;
            while (end < m_patients.rowCount()
                   && m_patients.text(end, PatientTestTable::Patient_UID) == uid)
                ++end;
            printSample(row, end);
            row = end;
        }
        return true;
    }

    void finish() override { m_writer.endRun(); }

private:
    QString label(const char *function) { return m_context.call(QLatin1String(function)); }

    // Prints the rows from first up to, but not including, end. The patient fields are taken from
    // the first row alone, as the rows of a sample differ only in their tests.
    void printSample(int first, int end)
    {
        m_patient = PatientRecord::fromFields(m_patients.fieldsOf(first));
        // The title is asked once per sample, at the head of its first page: the sink takes
        // the sample's entry off the print queue.
        m_title = m_context.call(QStringLiteral("SetReportName"),
                                 {m_patients.text(first, PatientTestTable::Patient_UID)});
        // Asked before beginRun() and kept, so the foot of each page of the sample shows the same
        // alert.
        m_alert = m_context.call(QStringLiteral("AddItemAlert"), {QString()});
        m_writer.beginRun();
        int line = 0;
        for (int row = first; row < end; ++row, ++line) {
            if (m_two && line > 0 && line % PatientReportTemplate::kLinesPerTwoColumnPage == 0)
                m_writer.breakPage();
            const qreal top = m_writer.place(m_metrics.tableLine);
            // Fetched after place(), so that it is the page on which the line was given its
            // position.
            ReportPage &page = m_writer.page();
            if (m_two) {
                // Two halves with a gap of 12 points: a width of 500 gives halves of 244, the
                // right one starting at 256. drawHead() repeats this sum for the headings, and
                // both must change together to stay aligned.
                const qreal half = (m_writer.width() - 12) / 2;
                drawTest(page, testAt(row, QString()), m_writer.left(), top, half);
                const QString right = PatientReportTemplate::rightPrefix();
                // A null ID on the right means that this row has no second test, as happens when
                // the last page is not full; the right half then stays blank.
                if (!m_patients.value(row, right + QStringLiteral("ID")).isNull()) {
                    drawTest(page, testAt(row, right), m_writer.left() + half + 12, top,
                             half);
                }
            } else {
                drawTest(page, testAt(row, QString()), m_writer.left(), top,
                         m_writer.width());
            }
        }
        m_writer.endRun();
    }

    // Reads one test from a row and turns its values into printable text. An empty prefix selects
    // the left-hand or only test, "R_" the right-hand one, so the same code serves both sides.
    TestLine testAt(int row, const QString &prefix)
    {
        namespace Tests = PatientTestTable;
        const auto v = [&](QLatin1String field) {
            return m_patients.value(row, prefix + field);
        };
        const QString name = v(Tests::Test_Name).toString();
        const double result = v(Tests::Test_Result).toDouble();
        const double low = v(Tests::Test_RRLLimit).toDouble();
        const double high = v(Tests::Test_RRULimit).toDouble();
        const QString &unitSystem = m_patient.unitType;
        TestLine line;
        line.name = m_context.call(QStringLiteral("TestEnglishName"), {name});
        if (m_chinese)
            line.chinese = m_context.call(QStringLiteral("TestChineseName"), {name});
        // The unit system is the patient's, so m_patient must be filled before the first test is
        // read. The raw number is passed on here, and again to the flag and the range below, so
        // that these work on the unrounded value.
        line.result = m_context.call(QStringLiteral("ResultFormat"),
                                     {result, name, unitSystem, v(Tests::Result_Mark).toString()});
        line.tip = m_context.call(QStringLiteral("TestTips"), {result, low, high, QString()});
        line.range = m_context.call(QStringLiteral("Referenceranges"), {name, low, high, result});
        line.unit = v(Tests::Test_Unit).toString();
        return line;
    }

    // Must yield the Chinese heading under the same condition as the constructor and drawTest(),
    // since cells are matched to columns by position.
    QStringList headings()
    {
        QStringList h{label("SetLabelItemName")};
        if (m_chinese)
            h << QCoreApplication::translate("QObject", "中文名称");
        h << label("SetLabelResult") << label("SetLabelIndicator") << label("SetLabelRanges")
          << label("SetLabelUnit");
        return h;
    }

    // Draws one table line, for headings and tests alike. Cells and columns are paired by index
    // and the shorter list ends the loop, so a surplus cell is dropped without notice.
    void drawCells(ReportPage &page, const QStringList &cells, qreal x, qreal top, qreal width,
                   qreal height, const ReportTextStyle &base)
    {
        qreal cx = x;
        for (int i = 0; i < m_columns.size() && i < cells.size(); ++i) {
            const qreal w = width * m_columns.at(i).share;
            ReportTextStyle s = base;
            s.alignment = m_columns.at(i).alignment;
            // One point is left free on each side, which keeps the texts of neighbouring columns
            // apart.
            page.addText(QRectF(cx + 1, top, w - 2, height), cells.at(i), s);
            cx += w;
        }
    }

    void drawTest(ReportPage &page, const TestLine &t, qreal x, qreal top, qreal width)
    {
        QStringList cells{t.name};
        if (m_chinese)
            cells << t.chinese;
        cells << t.result << t.tip << t.range << t.unit;
        drawCells(page, cells, x, top, width, m_metrics.tableLine, style(m_metrics.tableSize));
    }


    // Draws the head from top downwards and returns the height used, not the final position: y is
    // a page coordinate, hence the subtraction at the end. The writer gets this height through the
    // header callback.
    qreal drawHead(ReportPage &page, qreal top)
    {
        const qreal left = m_writer.left();
        const qreal width = m_writer.width();
        qreal y = top + m_head.draw(page, left, top, width, m_title, m_metrics.hospitalSize,
                                    m_metrics.titleSize);

        const PatientRecord &p = m_patient;
        // The unit is added only to an age that is present; otherwise a lone unit would be
        // printed.
        QString age = p.age.trimmed();
        if (!age.isEmpty())
            age += p.ageUnit.trimmed();
        // The panel's lot stands in when there is no panel information.
        QString panel = p.panelInfo.trimmed();
        if (panel.isEmpty())
            panel = p.panelLot.trimmed();
        const QVector<QPair<QString, QString>> info = {
            {label("SetLabelName"), p.name.trimmed()},
            {label("SetLabelSex"), p.sex.trimmed()},
            {label("SetLabelAge"), age},
            {label("SetLabelID"), p.patientId.trimmed()},
            {label("SetLabelDepartment"), p.office.trimmed()},
            {label("SetLabelPatientType"), p.patientType.trimmed()},
            {label("SetLabelBedNo"), p.bedId.trimmed()},
            {label("SetLabelSampleType"), p.sampleType.trimmed()},
            {label("SetLabelPanelInfo"), panel},
            {label("SetLabelClinicalDiagnosis"), p.diagnosis.trimmed()},
        };
        const qreal cell = width / 4;
        const ReportTextStyle text = style(m_metrics.textSize);
        for (int i = 0; i < info.size(); ++i) {
            const int line = i / 4;
            const int column = i % 4;
            // The diagnosis takes the rest of the last line: it is often long.
            const qreal w = (i == info.size() - 1) ? width - column * cell : cell;
            page.addText(QRectF(left + column * cell, y + line * m_metrics.infoLine, w - 2,
                                m_metrics.infoLine),
                         info.at(i).first + QStringLiteral(": ") + info.at(i).second, text);
        }
        // Rounds up to whole lines: ten entries give (10 + 3) / 4 = 3.
        y += ((info.size() + 3) / 4) * m_metrics.infoLine + 2;
        page.addLine(QPointF(left, y), QPointF(left + width, y), 0.8);
        y += 1;

        const ReportTextStyle heading = style(m_metrics.tableSize, true);
        if (m_two) {
            const qreal half = (width - 12) / 2;
            drawCells(page, headings(), left, y, half, m_metrics.tableLine, heading);
            drawCells(page, headings(), left + half + 12, y, half, m_metrics.tableLine, heading);
        } else {
            drawCells(page, headings(), left, y, width, m_metrics.tableLine, heading);
        }
        y += m_metrics.tableLine;
        page.addLine(QPointF(left, y), QPointF(left + width, y), 0.5);
        y += 1;
        return y - top;
    }

    // Draws the foot in the area reserved by setPageFooter(). Each step moves y down by one line
    // height, and nothing here checks that the text stays within the area.
    void drawFoot(ReportPage &page, const QRectF &area)
    {
        const qreal left = area.left();
        const qreal width = area.width();
        qreal y = area.top() + 3;
        page.addLine(QPointF(left, y), QPointF(left + width, y), 0.8);
        y += 2;
        const qreal h = m_metrics.footLine;
        const ReportTextStyle text = style(m_metrics.footSize);

        const PatientRecord &p = m_patient;
        // Built from the sample's code and grade each time a foot is drawn, unlike the alert,
        // which is asked once per sample.
        const QString state =
            m_context.call(QStringLiteral("ErrcodeToString"), {p.errcode, p.grade});
        page.addText(QRectF(left, y, width / 2, h), state.trimmed(), text);
        ReportTextStyle alert = text;
        alert.alignment = Qt::AlignRight | Qt::AlignVCenter;
        page.addText(QRectF(left + width / 2, y, width / 2, h), m_alert, alert);
        y += h;
        page.addText(QRectF(left, y, width, h),
                     label("SetLabelRemark") + QStringLiteral(": ") + p.remark.trimmed(),
                     text);
        y += h;

        const qint64 checked = p.chkDatetime;
        const qint64 sent = p.sendDatetime;
        // Each time is passed with a second value: the check time for the first two, 0 for the
        // print time, which belongs to no sample. The print time is read from the clock as the
        // foot is drawn.
        const auto time = [this](qint64 first, qint64 second) {
            return m_context.call(QStringLiteral("TimeStampToDatetime"), {first, second});
        };
        const QStringList times = {
            label("SetLabelSubmitDatetime") + QStringLiteral(": ") + time(sent, checked),
            label("SetLabelAnalysisDatetime") + QStringLiteral(": ") + time(checked, checked),
            label("SetLabelPrintDatetime") + QStringLiteral(": ")
                + time(Clock::currentSecs(), 0),
        };
        const QStringList people = {
            label("SetLabelSubmitter") + QStringLiteral(": ") + p.submitter.trimmed(),
            label("SetLabelOperator") + QStringLiteral(": ") + p.operatorName.trimmed(),
            label("SetLabelReviewer") + QStringLiteral(": ") + p.reviewer.trimmed(),
        };
        // Both lists hold three texts, each given a third of the width less a gap of 2 points. A
        // fourth text would fall outside the area.
        for (const QStringList &line : {times, people}) {
            for (int i = 0; i < line.size(); ++i)
                page.addText(QRectF(left + i * width / 3, y, width / 3 - 2, h), line.at(i), text);
            y += h;
        }
        page.addText(QRectF(left, y, width, h), label("SetLabelResponse"), text);
    }

    // Held by reference: the context must outlive the run, also when start() has handed the run to
    // a caller.
    ReportContext &m_context;
    QString m_type;
    bool m_two;
    Metrics m_metrics;
    ReportBandWriter m_writer;
    bool m_chinese;
    ReportDataSet m_patients; // the block laid out now
    ReportHospitalHead m_head;
    QVector<Column> m_columns;
    PatientRecord m_patient; // the patient part of the sample's rows
    // Title and alert of the current sample, kept for its further pages.
    QString m_title;
    QString m_alert;
};

} // namespace

PatientReportTemplate::PatientReportTemplate(const QString &reportType, bool twoColumns)
    : m_reportType(reportType), m_twoColumns(twoColumns)
{
}

QStringList PatientReportTemplate::components() const
{
    return {kPatient, kHospital};
}

// Lays out all rows now in the context in one call. On failure it returns before finish(), with
// the reason in error.
bool PatientReportTemplate::layout(ReportContext &context, QString *error)
{
    Layout pages(context, m_reportType, m_twoColumns);
    if (!pages.layOut(error))
        return false;
    pages.finish();
    return true;
}

// The caller owns the run and drives it: layOut() for each block of samples, then finish() once
// after the last.
std::unique_ptr<ReportLayoutRun> PatientReportTemplate::start(ReportContext &context)
{
    return std::make_unique<Layout>(context, m_reportType, m_twoColumns);
}
