/*
 * Climbs the parent chain to its top; a null page gives null.
 */
#include "qc/ui/QcWindowParent.h"

#include <QWidget>

QWidget *QcWindowParent::of(QWidget *page)
{
    QWidget *outer = page;
    while (outer && outer->parentWidget())
        outer = outer->parentWidget();
    return outer;
}
