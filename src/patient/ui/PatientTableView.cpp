/*
 * Sets up the shared look and selection behaviour of a table, and sizes its columns on request.
 * fitColumnsToCaptions reads the captions from the model, so a model must be set first, and it has
 * to run again when the captions change.
 */
#include "patient/ui/PatientTableView.h"

#include <QHeaderView>

PatientTableView::PatientTableView(QWidget *parent)
    : QTableView(parent)
{
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(90);
    header->setStretchLastSection(true);
    setStyleSheet(
        QStringLiteral("QTableView::item:selected { background-color: rgb(0, 160, 230) }"));
    verticalHeader()->setObjectName(QStringLiteral("VHeader"));
    header->setObjectName(QStringLiteral("HHeader"));
    verticalHeader()->setMinimumWidth(20);
}

void PatientTableView::fitColumnsToCaptions()
{
    const QFontMetrics metrics(font());
    for (int column = 0; column < model()->columnCount(); ++column) {
        const QString caption =
            model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // Measured in the view's own font plus 20 pixels of room: a caption 60 pixels wide asks
        // for a column of 80.
        setColumnWidth(column, metrics.horizontalAdvance(caption) + 20);
    }
}
