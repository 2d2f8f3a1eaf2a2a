#include "patient/ui/PatientOutputController.h"

#include "report/PatientReportDriver.h"
#include "report/ReportObject.h"
#include "widgets/WaitDialog.h"

#include <QAbstractItemView>
#include <QDebug>
#include <QItemSelectionModel>
#include <QMessageBox>

#include <algorithm>

namespace {

// Puts the page back to normal on every way out of a print run.
class PrintRunGuard final
{
public:
    explicit PrintRunGuard(const PatientOutputController::Page &page) : m_page(page)
    {
        if (m_page.setPrintButtonsEnabled)
            m_page.setPrintButtonsEnabled(false);
        if (m_page.waitDialog) {
            m_page.waitDialog->setWaitPleaseMovie();
            m_page.waitDialog->showDialog();
        }
    }
    ~PrintRunGuard()
    {
        hideWait();
        const SampleKey current = m_page.currentSample ? m_page.currentSample() : SampleKey();
        if (m_page.selectSample && current.isValid())
            m_page.selectSample(current);
        if (m_page.setPrintButtonsEnabled)
            m_page.setPrintButtonsEnabled(true);
    }
    void hideWait()
    {
        if (m_page.waitDialog)
            m_page.waitDialog->hide();
    }

private:
    const PatientOutputController::Page &m_page;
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

void PatientOutputController::report(const QString &text)
{
    m_lastError = text;
    QMessageBox::warning(m_page.widget, tr("警告"), text, QMessageBox::Ok);
}

bool PatientOutputController::printTicked(Output output)
{
    m_lastError.clear();
    // Nothing ticked, nothing to do: the page stays as it is, the form with what is typed
    // into it and the list with its selection.
    const QVector<SampleKey> ticked =
        m_page.tickedSamples ? m_page.tickedSamples() : QVector<SampleKey>();
    if (ticked.isEmpty())
        return false;
    PrintRunGuard guard(m_page);
    if (m_page.patientView) {
        if (QItemSelectionModel *selection = m_page.patientView->selectionModel())
            selection->reset();
    }

    const SampleKey current = m_page.currentSample ? m_page.currentSample() : SampleKey();
    PatientReportDriver driver(m_page.tests);
    const PatientReportDriver::Groups groups = driver.splitPrintGroups(ticked, current);
    ReportObject reportObject;
    bool clear = true;
    for (const bool two : {false, true}) {
        const QVector<SampleKey> &samples = two ? groups.twoColumns : groups.oneColumn;
        if (samples.isEmpty())
            continue;
        if (!driver.setupPatientReport(reportObject, samples, two, current)
            || !reportObject.prepare(clear)) {
            guard.hideWait();
            report(tr("报表准备失败：%1").arg(reportObject.errorString()));
            return false;
        }
        clear = false;
    }
    guard.hideWait();
    if (reportObject.preparedDocument().isEmpty()) {
        report(tr("选中的样本没有可打印的检验项目"));
        return false;
    }
    if (output == Output::Preview) {
        if (m_previewHook) {
            m_previewHook(reportObject);
            return true;
        }
        if (!reportObject.showPrepared(m_page.widget)) {
            report(tr("报表预览失败：%1").arg(reportObject.errorString()));
            return false;
        }
        return true;
    }
    if (!reportObject.printPrepared(m_printer)) {
        report(tr("报表打印失败：%1").arg(reportObject.errorString()));
        return false;
    }
    return true;
}
