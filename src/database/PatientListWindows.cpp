/*
 * Holds the windows of list rows read so far and answers from them which sample stands at a row
 * and where a key stands. The windows are sorted by first row, do not overlap and are not empty;
 * the searches rely on this, and add(), insert() and remove() keep it. A row's number is its
 * window's first row plus its offset, so a row entering or leaving renumbers the windows below it.
 * A clock stamps a window when it is added or read through row(), and evict() drops those with the
 * oldest stamps.
 */
#include "database/PatientListWindows.h"

#include <algorithm>

namespace {

// The first row of the window that does not stand above the sample.
int lowerBound(const QVector<PatientListRow> &rows, const SampleKey &key)
{
    const auto it = std::lower_bound(rows.cbegin(), rows.cend(), key,
                                     [](const PatientListRow &row, const SampleKey &k) {
                                         return PatientListOrder::before(row.key, k);
                                     });
    return int(it - rows.cbegin());
}

} // namespace

// At least one row per window, so that cutting a window back in insert() cannot empty it.
PatientListWindows::PatientListWindows(int maxWindows, int maxWindowRows)
    : m_maxWindows(std::max(1, maxWindows)), m_maxWindowRows(std::max(1, maxWindowRows))
{
}

PatientListWindows::Window *PatientListWindows::windowHolding(int row)
{
    for (Window &w : m_windows) {
        if (w.holds(row))
            return &w;
    }
    return nullptr;
}

const PatientListWindows::Window *PatientListWindows::windowHolding(int row) const
{
    for (const Window &w : m_windows) {
        if (w.holds(row))
            return &w;
    }
    return nullptr;
}

// Stamps the window as used, which peek() does not. The pointer leads into the window and holds
// only until the windows change.
const PatientListRow *PatientListWindows::row(int row)
{
    Window *w = windowHolding(row);
    if (!w)
        return nullptr;
    w->used = ++m_clock;
    return &w->rows.at(row - w->first);
}

const PatientListRow *PatientListWindows::peek(int row) const
{
    const Window *w = windowHolding(row);
    return w ? &w->rows.at(row - w->first) : nullptr;
}

// A result of -1 means that no window holds the sample; the list may still have it.
int PatientListWindows::rowOf(const SampleKey &key) const
{
    for (const Window &w : m_windows) {
        const int i = lowerBound(w.rows, key);
        if (i < w.rows.size() && w.rows.at(i).key == key)
            return w.first + i;
    }
    return -1;
}

// `rows` is the length of the list the place is sought in. With keys 9 8 7 held at rows 0 to 2 and
// 3 2 at rows 10 and 11, key 8 or a new key between 9 and 7 has a certain place, but key 5 could
// stand anywhere from row 3 to row 10, so the answer is -1.
int PatientListWindows::placeOf(const SampleKey &key, int rows) const
{
    for (int n = 0; n < m_windows.size(); ++n) {
        const Window &w = m_windows.at(n);
        const int i = lowerBound(w.rows, key);
        if (i > 0 && i < w.rows.size())
            return w.first + i;
        // Next to the window: certain only where no unheld row stands between.
        if (i == 0 && w.first == 0)
            return 0;
        if (i == w.rows.size()) {
            // The next window must begin right at this one's end, and its first row must not stand
            // above the sample; otherwise the sample belongs further down.
            const bool nextStartsHere = n + 1 < m_windows.size()
                && m_windows.at(n + 1).first == w.end()
                && !PatientListOrder::before(m_windows.at(n + 1).rows.constFirst().key, key);
            if (w.end() == rows || nextStartsHere)
                return w.end();
        }
    }
    return -1;
}

int PatientListWindows::lastRowAbove(const SampleKey &key) const
{
    int found = -1;
    for (const Window &w : m_windows) {
        const int i = lowerBound(w.rows, key);
        if (i > 0)
            found = w.first + i - 1;
        // A row of this window stands at or below the sample, so the later windows lie wholly
        // below it.
        if (i < w.rows.size())
            break;
    }
    return found;
}

const PatientListWindows::Window *PatientListWindows::windowAbove(int row) const
{
    const Window *found = nullptr;
    for (const Window &w : m_windows) {
        // The windows run downward, so the last match is the nearest one above.
        if (w.end() <= row)
            found = &w;
    }
    return found;
}

const PatientListWindows::Window *PatientListWindows::windowBelow(int row) const
{
    for (const Window &w : m_windows) {
        if (w.first > row)
            return &w;
    }
    return nullptr;
}

void PatientListWindows::add(int first, QVector<PatientListRow> rows,
                             const QVector<int> &pinnedRows)
{
    if (rows.isEmpty())
        return;
    Window fresh;
    fresh.first = first;
    fresh.rows = std::move(rows);
    fresh.used = ++m_clock;
    // The fresh rows are the stored ones: a window they overlap holds nothing they lack.
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [&fresh](const Window &w) {
                                       // Windows that only touch do not overlap: one of rows 0 to
                                       // 199 ends at 200 and stays beside a fresh one starting at
                                       // 200.
                                       return w.first < fresh.end() && fresh.first < w.end();
                                   }),
                    m_windows.end());
    const auto at = std::lower_bound(m_windows.begin(), m_windows.end(), fresh.first,
                                     [](const Window &w, int f) { return w.first < f; });
    m_windows.insert(at, std::move(fresh));
    evict(pinnedRows);
}

void PatientListWindows::evict(const QVector<int> &pinnedRows)
{
    const auto pins = [&pinnedRows](const Window &w) {
        return std::any_of(pinnedRows.cbegin(), pinnedRows.cend(),
                           [&w](int row) { return w.holds(row); });
    };
    while (m_windows.size() > m_maxWindows) {
        int oldest = -1;
        for (int n = 0; n < m_windows.size(); ++n) {
            const Window &w = m_windows.at(n);
            // The window stamped last is spared, so add() cannot drop the rows it has just put in.
            if (w.used != m_clock && !pins(w)
                && (oldest < 0 || w.used < m_windows.at(oldest).used))
                oldest = n;
        }
        // Every window is pinned: one more is held until a pin goes.
        if (oldest < 0)
            return;
        m_windows.remove(oldest);
    }
}

// The first window that holds or touches the place takes the row; the others at or below it move
// down by one.
void PatientListWindows::insert(int row, const PatientListRow &value)
{
    bool placed = false;
    for (Window &w : m_windows) {
        if (!placed && w.first <= row && row <= w.end()) {
            w.rows.insert(row - w.first, value);
            placed = true;
            // Grown past its size, the window gives up its far end, read again when wanted.
            if (w.rows.size() > m_maxWindowRows)
                w.rows.resize(m_maxWindowRows);
        } else if (w.first >= row) {
            ++w.first;
        }
    }
}

void PatientListWindows::remove(int row)
{
    for (Window &w : m_windows) {
        if (w.holds(row))
            w.rows.remove(row - w.first);
        else if (w.first > row)
            --w.first;
    }
    // An emptied window must go, since placeOf() reads the first row of the next window without
    // asking whether there is one.
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(),
                                   [](const Window &w) { return w.rows.isEmpty(); }),
                    m_windows.end());
}

// The row keeps its place, so the new value's key must still sort there for the searches to find
// it. A row not held is passed over.
void PatientListWindows::replace(int row, const PatientListRow &value)
{
    if (Window *w = windowHolding(row))
        w->rows[row - w->first] = value;
}

int PatientListWindows::heldRows() const
{
    int rows = 0;
    for (const Window &w : m_windows)
        rows += w.rows.size();
    return rows;
}
