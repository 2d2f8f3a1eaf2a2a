/*
 * Runs one print or preview of the ticked samples from start to end. printTicked splits the
 * samples into one-column and two-column parts, prepare lays them out behind a progress box in a
 * nested event loop, and show prints the result, hands it to the preview hook or opens the
 * preview. The driver, the guard, the report object and the preparation all live on printTicked's
 * stack, so their order of declaration decides the order of cleanup. Failures that have a text go
 * through report, which keeps it for lastError and shows it.
 */
#include "patient/ui/PatientOutputController.h"

#include "report/PatientReportDriver.h"
#include "report/ReportObject.h"
#include "report/ReportPreparation.h"
#include "widgets/StepProgressDialog.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QMessageBox>

#include <algorithm>

namespace {

// Puts the page back to normal on every way out of a print run, and drops the run's scratch
// tables.
class PrintRunGuard final
{
public:
    // The buttons are off for the whole run because the nested event loop goes on delivering
    // events, and a second run could otherwise begin inside the first.
    PrintRunGuard(const PatientOutputController::Page &page, PatientReportDriver &driver)
        : m_page(page), m_driver(driver)
    {
        if (m_page.setPrintButtonsEnabled)
            m_page.setPrintButtonsEnabled(false);
    }
    ~PrintRunGuard()
    {
        m_driver.removeScratchTables();
        // The page is asked again here, not at the start, so the form returns to whatever sample
        // is current when the run ends. An invalid key selects nothing.
        const SampleKey current = m_page.currentSample ? m_page.currentSample() : SampleKey();
        if (m_page.selectSample && current.isValid())
            m_page.selectSample(current);
        if (m_page.setPrintButtonsEnabled)
            m_page.setPrintButtonsEnabled(true);
    }

private:
    const PatientOutputController::Page &m_page;
    PatientReportDriver &m_driver;
};

} // namespace

PatientOutputController::PatientOutputController(const Page &page, QObject *parent)
    : QObject(parent), m_page(page)
{
}

void PatientOutputController::setPreviewHook(std::function<void(ReportObject &)> hook)
{
    m_previewHook = std::move(hook);
}

void PatientOutputController::setPreparationHook(std::function<void(ReportPreparation &)> hook)
{
    m_preparationHook = std::move(hook);
}

void PatientOutputController::report(const QString &text)
{
    // Stored before the modal box opens, so lastError already answers while the message is up.
    m_lastError = text;
    QMessageBox::warning(m_page.widget, tr("警告"), text, QMessageBox::Ok);
}

bool PatientOutputController::prepare(ReportPreparation &preparation, bool untilFirstPage)
{
    StepProgressDialog progress(m_page.widget);
    progress.setWindowTitle(tr("打印"));
    progress.setText(tr("正在准备 %1 个样本的报表").arg(preparation.units()));
    progress.setProgress(0, preparation.units());
    QEventLoop loop;
    // The box and the loop are locals. With untilFirstPage the preparation outlives them, and Qt
    // drops these connections when either end is destroyed, so later signals reach nothing stale.
    connect(&progress, &StepProgressDialog::cancelled, &preparation,
            &ReportPreparation::cancel);
    connect(&preparation, &ReportPreparation::progressed, &progress,
            &StepProgressDialog::setProgress);
    connect(&preparation, &ReportPreparation::finished, &loop, &QEventLoop::quit);
    if (untilFirstPage)
        connect(&preparation, &ReportPreparation::pagesAdded, &loop, &QEventLoop::quit);
    progress.showOver();
    if (preparation.state() == ReportPreparation::State::Waiting)
        preparation.start();
    // Runs after the start but before the loop, so a hook that cancels here is seen by the
    // isRunning check below.
    if (m_preparationHook)
        m_preparationHook(preparation);
    // A quit sent before exec has no effect, so the loop is entered only while there is still
    // something to wait for. A preparation that has already ended, or already has the page asked
    // for, would otherwise leave it waiting for a signal that has gone by.
    if (preparation.isRunning() && !(untilFirstPage && !preparation.document().isEmpty()))
        loop.exec();
    progress.hide();
    switch (preparation.state()) {
    case ReportPreparation::State::Failed:
        report(tr("报表准备失败：%1").arg(preparation.report().errorString()));
        return false;
    case ReportPreparation::State::Cancelled:
        return false;
    // Also reached while the preparation is still running, when untilFirstPage let the loop end at
    // the first page.
    default:
        return true;
    }
}

bool PatientOutputController::printTicked(Output output)
{
    // After a false answer an empty lastError means that nothing was ticked, the preparation was
    // cancelled, or printing stopped without an error text.
    m_lastError.clear();
    // Nothing ticked, nothing to do: the page stays as it is, the form with what is typed
    // into it and the list with its selection.
    const QVector<SampleKey> ticked =
        m_page.tickedSamples ? m_page.tickedSamples() : QVector<SampleKey>();
    if (ticked.isEmpty())
        return false;
    PatientReportDriver driver(m_page.tests);
    // Declared after the driver and before the report and the preparation: on return those two go
    // first, then the guard drops the tables, and the driver it refers to is destroyed last.
    PrintRunGuard guard(m_page, driver);
    if (m_page.patientView) {
        // QItemSelectionModel::reset clears the selection without emitting signals, so slots tied
        // to the selection do not run.
        if (QItemSelectionModel *selection = m_page.patientView->selectionModel())
            selection->reset();
    }

    const SampleKey current = m_page.currentSample ? m_page.currentSample() : SampleKey();
    const PatientReportDriver::Groups groups = driver.splitPrintGroups(ticked, current);
    ReportObject reportObject;
    ReportPreparation preparation(reportObject);
    for (const bool two : {false, true}) {
        const QVector<SampleKey> samples = two ? groups.twoColumns : groups.oneColumn;
        if (samples.isEmpty())
            continue;
        // The samples are captured by value because the vector ends with this loop pass, while the
        // part is laid out later. The driver can be captured by reference because it outlives the
        // preparation.
        preparation.addPart(samples.size(), [&driver, samples, two, current](ReportObject &r) {
            return driver.setupPatientReport(r, samples, two, current);
        });
    }
    // A preview opened by the program shows its first page at once; everything else waits
    // for the last.
    const bool early = output == Output::Preview && !m_previewHook;
    if (!prepare(preparation, early))
        return false;
    if (reportObject.preparedDocument().isEmpty()) {
        report(tr("选中的样本没有可打印的检验项目"));
        return false;
    }
    return show(reportObject, preparation, output);
}

bool PatientOutputController::show(ReportObject &reportObject, ReportPreparation &preparation,
                                   Output output)
{
    if (output == Output::Print) {
        if (!reportObject.printPrepared(m_printer, m_page.widget)) {
            if (!reportObject.errorString().isEmpty())
                report(tr("报表打印失败：%1").arg(reportObject.errorString()));
            return false;
        }
        return true;
    }
    if (m_previewHook) {
        m_previewHook(reportObject);
        return true;
    }
    // The preparation is passed along only while it still has pages to add; a finished one needs
    // no following.
    const bool shown =
        reportObject.showPrepared(m_page.widget, preparation.isRunning() ? &preparation : nullptr);
    // Closed before every page was laid out: the rest is not wanted.
    preparation.cancel();
    // With an early preview, prepare returned at the first page, so a failure on a later page can
    // only be reported here.
    if (preparation.state() == ReportPreparation::State::Failed) {
        report(tr("报表准备失败：%1").arg(reportObject.errorString()));
        return false;
    }
    if (!shown) {
        report(tr("报表预览失败：%1").arg(reportObject.errorString()));
        return false;
    }
    return true;
}
