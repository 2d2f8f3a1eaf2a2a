/*
 * Groups panel numbers by kit name in one pass, looking each name up among the entries already
 * made.
 */
#include "qc/QcPanelChoice.h"

#include <algorithm>

QVector<QcPanelChoice::Entry> QcPanelChoice::entries(const QList<int> &panelIds,
                                                     const QMap<int, QString> &kitNames)
{
    QVector<Entry> out;
    for (int id : panelIds) {
        const bool known = kitNames.contains(id);
        const QString name = kitNames.value(id);
        auto it = std::find_if(out.begin(), out.end(),
                               [&name](const Entry &entry) { return entry.name == name; });
        if (it == out.end()) {
            // A kit name stands for every panel number that carries it.
            out.append({name, known ? kitNames.keys(name) : QList<int>{id}});
        } else if (!it->ids.contains(id)) {
            // Only the empty name of unknown numbers grows here: with 7 and 9 both missing from
            // the map, 7 opens the entry and 9 joins it.
            it->ids.append(id);
        }
    }
    return out;
}
