#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

// The panel kinds a QC page offers. Kits of different panel numbers can share one name
// (15 and 30 do), so an entry is a name with every panel number behind it, never a name to
// be looked up again; a number the kit map lacks is offered under the empty name and keeps
// its own number.
class QcPanelChoice final
{
public:
    struct Entry {
        QString name;
        QList<int> ids;
    };

    QcPanelChoice() = delete;

    // One entry per distinct name, in the order the names first occur in `panelIds`.
    static QVector<Entry> entries(const QList<int> &panelIds, const QMap<int, QString> &kitNames);
};
