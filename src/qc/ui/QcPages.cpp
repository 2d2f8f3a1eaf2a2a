#include "qc/ui/QcPages.h"

#include "qc/ui/QCChartDialog.h"
#include "qc/ui/QCManagerDialog.h"

void QcPages::openChart(QWidget *parent)
{
    QCChartDialog page(parent);
    page.exec();
}

void QcPages::openParameters(QWidget *parent)
{
    QCManagerDialog dialog(parent);
    dialog.exec();
}
