/*
 * Turns panel numbers into box entries and reads the numbers of the chosen entry back, with the
 * entry's item data as the only link between the two.
 */
#include "qc/ui/QcPanelBox.h"

#include "database/AccessInterface.h"

#include <QComboBox>
#include <QVariant>

// Entries are appended to those the box has, so a second fill doubles them.
void QcPanelBox::fill(QComboBox *box, const QList<int> &panelIds)
{
    const auto entries =
        QcPanelChoice::entries(panelIds, AccessInterface::instance()->panelKitNameMap());
    for (const QcPanelChoice::Entry &entry : entries) {
        QVariantList ids;
        for (int id : entry.ids)
            ids << id;
        box->addItem(entry.name, ids);
    }
}

QList<int> QcPanelBox::chosenIds(const QComboBox *box)
{
    QList<int> ids;
    if (box->currentIndex() < 0)
        return ids;
    for (const QVariant &id : box->currentData().toList())
        ids << id.toInt();
    return ids;
}
