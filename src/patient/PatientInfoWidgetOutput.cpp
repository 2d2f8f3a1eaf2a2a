// The page's outgoing roads: print, preview and LIS upload. They belong with the report
// layer and the LIS port and are kept apart from the rest of the page so they can grow there.
#include "patient/PatientInfoWidget.h"

void PatientInfoWidget::Slot_BtnPrintClicked()
{
}

void PatientInfoWidget::Slot_BtnPreviewClicked()
{
}

void PatientInfoWidget::Slot_BtnUploadLisClicked()
{
}
