#pragma once

#include <QVector>

// Where the patient list's view stands when samples enter or leave the list, so that nothing
// moves under the operator's hand: while the operator works in the list (the pointer, once it
// moved or pressed there, rests over the rows), a sample is selected or ticked in sight, or the
// list is scrolled away from its top, the rows in sight stay where they are on the screen (the
// view scrolls by as many rows as entered above the row it keeps) and the samples that entered
// above the rows in sight are counted for the list's heading. Only a view at its top that
// keeps nothing lets new samples show at the top, pushing the rows down: a pointer that merely
// rests over a list nobody touched (left where the log-in's button was, as the window came up
// under it) keeps nothing. The count goes as the operator scrolls up to where the new samples
// are.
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
    // The operator moved the pointer over the list, pressed, turned the wheel or typed there:
    // from now on a pointer resting over the rows keeps them, until the next list.
    void touched() { m_touched = true; }
    bool isTouched() const { return m_touched; }
    // The selected row (-1 for none) and the ticked rows in sight.
    void setSelectedRow(int row) { m_selected = row; }
    void setTickedRows(const QVector<int> &rows) { m_ticked = rows; }

    // `count` samples entered at `first`, or left from `first` on: the row to show at the top.
    int rowsEntered(int first, int count);
    int rowsLeft(int first, int count);
    // The operator scrolled: new samples come into sight as the view reaches them.
    void scrolledTo(int top);
    // A new list (another day, 显示全部, a search): at its top, nothing above, untouched.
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
    bool m_touched = false;
    int m_selected = -1;
    QVector<int> m_ticked;
    int m_newAbove = 0;
};
