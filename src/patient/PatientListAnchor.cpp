#include "patient/PatientListAnchor.h"

#include <algorithm>

void PatientListAnchor::setSight(int top, int rows)
{
    scrolledTo(top);
    m_rows = std::max(0, rows);
}

void PatientListAnchor::setPointerRow(int row)
{
    m_pointer = std::max(0, row);
}

int PatientListAnchor::heldRow() const
{
    if (m_pointer >= 0 && m_touched)
        return m_pointer;
    if (inSight(m_selected))
        return m_selected;
    int ticked = -1;
    for (int row : m_ticked) {
        if (inSight(row) && (ticked < 0 || row < ticked))
            ticked = row;
    }
    if (ticked >= 0)
        return ticked;
    // Scrolled down, the operator reads these rows: they stay.
    return m_top > 0 ? m_top : -1;
}

void PatientListAnchor::shiftRows(int from, int by)
{
    const auto shift = [from, by](int &row) {
        if (row < from)
            return;
        // A negative shift takes the rows it passes over out of the list.
        row = (by < 0 && row < from - by) ? -1 : row + by;
    };
    shift(m_pointer);
    shift(m_selected);
    for (int &row : m_ticked)
        shift(row);
    m_ticked.removeAll(-1);
}

int PatientListAnchor::rowsEntered(int first, int count)
{
    if (count <= 0)
        return m_top;
    const int held = heldRow();
    if (held >= 0 && first <= held) {
        m_top += count;
        // Those now above the first row in sight; any others entered in sight.
        m_newAbove += std::max(0, std::min(first + count, m_top) - first);
    }
    shiftRows(first, count);
    return m_top;
}

int PatientListAnchor::rowsLeft(int first, int count)
{
    if (count <= 0)
        return m_top;
    const int held = heldRow();
    if (held >= 0) {
        // The rows that went from above the kept row: the view moves up by as many.
        m_top = std::max(0, m_top - std::clamp(held - first, 0, count));
    }
    m_newAbove = std::min(m_newAbove, m_top);
    shiftRows(first, -count);
    return m_top;
}

void PatientListAnchor::scrolledTo(int top)
{
    m_top = std::max(0, top);
    m_newAbove = m_top == 0 ? 0 : std::min(m_newAbove, m_top);
}

void PatientListAnchor::listReset()
{
    m_top = 0;
    m_newAbove = 0;
    m_pointer = -1;
    m_touched = false;
    m_selected = -1;
    m_ticked.clear();
}
