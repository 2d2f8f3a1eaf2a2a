#pragma once

#include <QString>
#include <QStringList>

// What the operator chose on the QC chart page, kept through its boxes filled anew: a new
// period lists its devices again, a device its panel kinds, a panel kind its lots and tests.
// A box filled anew shows the operator's choice wherever the new list holds it, so that a
// new date never puts another analyzer's control under the chart unseen; where it does not,
// the page says which choice it could not show and what stands there instead. A choice is
// the operator's once chosen in its box or drawn; until then a box shows its first entry.
class QcChartChoice final
{
public:
    // In the order the boxes fill each other.
    enum class Box { Device, Panel, Lot, Test };
    static constexpr int kBoxes = 4;

    struct Lost
    {
        Box box = Box::Device;
        QString choice;      // what the operator chose
        QString replacement; // what the box shows instead; empty: nothing to choose
    };

    void choose(Box box, const QString &text);
    QString chosen(Box box) const;
    // The row of `offered` that a box filled anew shows: the operator's choice where it is
    // offered, else the first row (-1 when nothing is offered).
    int rowFor(Box box, const QStringList &offered) const;
    // The first of the operator's choices that the boxes, showing `shown` (one text per box,
    // in the order of Box), do not show; false when they show every one.
    bool firstLost(const QStringList &shown, Lost *lost) const;

private:
    QString m_chosen[kBoxes];
};
