/*
 * Blocks in the chart page's own event loop until the operator closes it.
 */
#include "qc/ui/QcPages.h"

#include "qc/ui/QcChartDialog.h"
#include "qc/ui/QcManagerDialog.h"

void QcPages::openChart(QWidget *parent)
{
    QcChartDialog page(parent);
    page.exec();
}

