// The page's outgoing roads: print, preview and LIS upload. They belong with the report
// layer and the LIS port and are kept apart from the rest of the page so they can grow there.
#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientTestSqlTableModel.h"
#include "patient/ui/PatientLisUploader.h"
#include "patient/ui/PatientOutputController.h"

namespace {

PatientOutputController::Page outputPage(PatientInfoWidget *page, PatientListView *patientView,
                                         WaitDialog *waitDialog)
{
    PatientOutputController::Page p;
    p.widget = page;
    p.patientView = patientView;
    p.tests = AccessInterface::instance()->patientTestModel();
    p.waitDialog = waitDialog;
    p.tickedSamples = [patientView] { return patientView->tickedSamples(); };
    p.currentSample = [page] { return page->currentSample(); };
    p.selectSample = [patientView](const SampleKey &key) { patientView->selectSample(key); };
    p.setPrintButtonsEnabled = [page](bool enable) { page->setPrintButtonsEnabled(enable); };
    return p;
}

} // namespace

void PatientInfoWidget::print()
{
    PatientOutputController(outputPage(this, m_patientView, m_waitDialog))
        .printTicked(PatientOutputController::Output::Print);
}

void PatientInfoWidget::showPreview()
{
    PatientOutputController(outputPage(this, m_patientView, m_waitDialog))
        .printTicked(PatientOutputController::Output::Preview);
}

void PatientInfoWidget::sendToLis()
{
    PatientLisUploader::upload(this, m_patientView->tickedSamples(), m_currentKey);
}
