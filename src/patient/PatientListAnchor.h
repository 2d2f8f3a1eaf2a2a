#pragma once

#include <QVector>

// Where the patient list's view stands when samples enter or leave the list, so that nothing
// moves under the operator's hand: while the pointer rests over the rows, a sample is selected
// or ticked in sight, or the list is scrolled away from its top, the rows in sight stay where
// they are on the screen (the view scrolls by as many rows as entered above the row it keeps)
// and the samples that entered above the rows in sight are counted for the list's heading.
// Only a view at its top that keeps nothing lets new samples show at the top, pushing the
// rows down. The count goes as the operator scrolls up to where the new samples are.
//
// Rows are row numbers of the whole list. The view tells what stands in sight and what the
// operator holds there before each change, and takes the top row this class answers.
class PatientListAnchor final
{
public:
    // The first row in sight and how many rows the view shows.
    void setSight(int top, int rows);
    // The row under the pointer; -1 when the pointer is off the list. A pointer over the
    // view's empty part below the last row counts as on the rows: a row would move under it.
    void setPointerRow(int row);
    void setPointerOffRows() { m_pointer = -1; }
    // The selected row (-1 for none) and the ticked rows in sight.
    void setSelectedRow(int row) { m_selected = row; }
    void setTickedRows(const QVector<int> &rows) { m_ticked = rows; }

    // `count` samples entered at `first`, or left from `first` on: the row to show at the top.
    int rowsEntered(int first, int count);
    int rowsLeft(int first, int count);
    // The operator scrolled: new samples come into sight as the view reaches them.
    void scrolledTo(int top);
    // A new list (another day, 显示全部, a search): at its top, nothing above.
    void listReset();

    int top() const { return m_top; }
    // New samples above the rows in sight.
    int newAbove() const { return m_newAbove; }
    // The row kept in place: -1 when nothing holds the view.
    int heldRow() const;

private:
    bool inSight(int row) const { return row >= m_top && row < m_top + m_rows; }
    void shiftRows(int from, int by);

    int m_top = 0;
    int m_rows = 0;
    int m_pointer = -1;
    int m_selected = -1;
    QVector<int> m_ticked;
    int m_newAbove = 0;
};
