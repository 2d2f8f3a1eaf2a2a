// The page's outgoing roads: print, preview and LIS upload. They belong with the report
// layer and the LIS port and are kept apart from the rest of the page so they can grow there.
#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientTestSqlTableModel.h"
#include "patient/ui/PatientLisUploader.h"
#include "patient/ui/PatientOutputController.h"

void PatientInfoWidget::printTicked(bool preview)
{
    PatientOutputController::Page p;
    p.widget = this;
    p.patientView = m_patientView;
    p.tests = AccessInterface::instance()->patientTestModel();
    p.tickedSamples = [this] { return m_patientView->tickedSamples(); };
    p.currentSample = [this] { return currentSample(); };
    p.selectSample = [this](const SampleKey &key) { (void)selectShownAgain(key); };
    p.setPrintButtonsEnabled = [this](bool enable) { setPrintButtonsEnabled(enable); };
    PatientOutputController(p).printTicked(preview ? PatientOutputController::Output::Preview
                                                   : PatientOutputController::Output::Print);
}

void PatientInfoWidget::print()
{
    printTicked(false);
}

void PatientInfoWidget::showPreview()
{
    printTicked(true);
}

void PatientInfoWidget::sendToLis()
{
    PatientLisUploader::upload(this, m_patientView->tickedSamples(), m_currentKey);
}
