/*
 * Opens the quality-control windows over the given parent; the search blocks its caller until
 * closed.
 */
#include "app/SearchWindowOpener.h"

#include "qc/ui/QcPages.h"
#include "qc/ui/SearchQCDialog.h"

void SearchWindowOpener::openQcChart(QWidget *parent)
{
    QcPages::openChart(parent);
}

void SearchWindowOpener::openQcSearch(QWidget *parent)
{
    SearchQCDialog search(parent);
    search.exec();
}
