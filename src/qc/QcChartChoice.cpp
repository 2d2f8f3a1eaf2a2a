/*
 * Keeps one remembered text per box and matches it against the lists the page fills in; choose()
 * stores it, while rowFor() and firstLost() only read it.
 */
#include "qc/QcChartChoice.h"

void QcChartChoice::choose(Box box, const QString &text)
{
    m_chosen[int(box)] = text;
}

QString QcChartChoice::chosen(Box box) const
{
    return m_chosen[int(box)];
}

int QcChartChoice::rowFor(Box box, const QStringList &offered) const
{
    const QString &choice = m_chosen[int(box)];
    // An empty text means no choice yet, so it is not searched for even where the list offers an
    // empty entry.
    const int row = choice.isEmpty() ? -1 : offered.indexOf(choice);
    if (row >= 0)
        return row;
    return offered.isEmpty() ? -1 : 0;
}

bool QcChartChoice::firstLost(const QStringList &shown, Lost *lost) const
{
    for (int box = 0; box < kBoxes; ++box) {
        const QString &choice = m_chosen[box];
        const QString now = box < shown.size() ? shown.at(box) : QString();
        if (!choice.isEmpty() && choice != now) {
            *lost = {Box(box), choice, now};
            return true;
        }
    }
    return false;
}
