#pragma once

#include <QHash>

class QTableView;

// How wide the patient list's columns stand: each as wide as its caption and the rows in
// sight need, within its most width, so that one long name cannot push the others out of the
// view (a longer text is elided); where the room is short the columns give up width in turn,
// the name first, the check time and the analyzer last. Samples entering later are measured
// as they enter: one that needs more than its column gives (a "Female" under "Male"s) has the
// columns fitted again, within the same most widths, until the next list.
class PatientListColumns final
{
public:
    explicit PatientListColumns(QTableView *view);

    // The shown columns fitted to `rows` rows from the row `top` on.
    void fit(int top, int rows);
    // The rows `first` to `last` entered (at most `most` of them are measured): true when one
    // needs more than its column gives, within the column's most width.
    bool entered(int first, int last, int most);
    // A new list: what earlier rows needed is forgotten.
    void listReset() { m_entered.clear(); }

private:
    // What a cell's text needs, with the grid's line.
    int cellWidth(int row, int column) const;
    // The most a column takes, for a column whose widest text is `measured`.
    int mostWidth(int column, int measured) const;

    QTableView *m_view;
    QHash<int, int> m_entered; // by column, the widest need of the rows that entered
};
