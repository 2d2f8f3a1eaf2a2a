#pragma once

#include "database/PatientListRow.h"

#include <QVector>

// The rows of the patient list that its model holds: a few windows of consecutive rows, each
// placed at its row number in the whole list, kept in list order and apart from each other.
// Samples entering and leaving the list shift the windows below them, so a held row keeps its
// sample; a window grown past its size by samples entering it is cut back at its far end.
// When more windows are held than allowed, the one read longest ago goes, unless it holds a
// row the caller pins (the view's current and selected rows).
class PatientListWindows final
{
public:
    struct Window {
        int first = 0;
        QVector<PatientListRow> rows;
        quint64 used = 0;

        int end() const { return first + int(rows.size()); }
        bool holds(int row) const { return row >= first && row < end(); }
    };

    PatientListWindows(int maxWindows, int maxWindowRows);

    // The held row, or null. Reading a row marks its window as used.
    const PatientListRow *row(int row);
    const PatientListRow *peek(int row) const;
    // The held row of the sample, or -1.
    int rowOf(const SampleKey &key) const;
    // Where a sample not listed would enter, as far as the held rows tell it: between two rows
    // of a window, or next to a window at either end of a list of `rows` rows; else -1.
    int placeOf(const SampleKey &key, int rows) const;
    // The lowest held row that stands above the sample (the place to count on from), or -1.
    int lastRowAbove(const SampleKey &key) const;

    // The held window that ends nearest above `row` (its end at or above it), and the one that
    // starts nearest below it; null when there is none.
    const Window *windowAbove(int row) const;
    const Window *windowBelow(int row) const;

    // Rows read from the database, first at `first`; windows they overlap are dropped, and
    // windows read long ago beyond the number allowed, unless they hold one of `pinnedRows`.
    void add(int first, QVector<PatientListRow> rows, const QVector<int> &pinnedRows = {});
    // A sample entered the list at `row`; its row goes into a window that reaches it.
    void insert(int row, const PatientListRow &value);
    void remove(int row);
    void replace(int row, const PatientListRow &value);
    void clear() { m_windows.clear(); }

    const QVector<Window> &windows() const { return m_windows; }
    int heldRows() const;

private:
    Window *windowHolding(int row);
    const Window *windowHolding(int row) const;
    void evict(const QVector<int> &pinnedRows);

    int m_maxWindows;
    int m_maxWindowRows;
    quint64 m_clock = 0;
    QVector<Window> m_windows; // in list order, apart
};
