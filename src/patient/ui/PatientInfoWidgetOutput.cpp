// The page's outgoing roads: print, preview and LIS upload. They belong with the report
// layer and the LIS port and are kept apart from the rest of the page so they can grow there.
#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "patient/ui/PatientLisUploader.h"
#include "patient/ui/PatientOutputController.h"

namespace {

PatientOutputController::Page outputPage(PatientInfoWidget *page, QTableView *patientView,
                                         WaitDialog *waitDialog)
{
    AccessInterface *db = AccessInterface::instance();
    PatientOutputController::Page p;
    p.widget = page;
    p.patientView = patientView;
    p.patients = db->patientInfoModel();
    p.tests = db->patientTestModel();
    p.waitDialog = waitDialog;
    p.checkedRows = [db] { return db->patientInfoModel()->checkedRows(); };
    p.currentRow = [page] { return page->currentRow(); };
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
    PatientInfoSqlTableModel *patients = AccessInterface::instance()->patientInfoModel();
    PatientLisUploader::upload(this, patients->checkedRows(), currentRow());
}
