#pragma once

#include "qc/QcPanelChoice.h"

#include <QList>
#include <QVector>

class QComboBox;

// A panel-kind box of the QC pages: each entry shows a kit name and carries the panel numbers
// behind it as item data, so a choice is never looked up again by its name.
class QcPanelBox final
{
public:
    QcPanelBox() = delete;

    // Adds one entry per kit name of `panelIds` (in the order they come).
    static void fill(QComboBox *box, const QList<int> &panelIds);
    // The panel numbers of the current entry; none when nothing is chosen.
    static QList<int> chosenIds(const QComboBox *box);
};
