/*
 * Wraps layout items into rows and stretches each row to the full width. Measuring and placing
 * share one path: heightForWidth() and setGeometry() both run arrange(), which takes the visible
 * items from shownItems() and the row breaks from rowEnds(), so the height reported for a width
 * matches the rows later placed in it. Items are kept in the order they were added, and the layout
 * deletes those it still holds when it is destroyed.
 */
#include "widgets/FlowLayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent)
    : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    // takeAt() gives nullptr once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // value() yields nullptr for an index out of range, which is how QLayout's callers detect the
    // end. Hidden items are counted here too.
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// As narrow as the widest item: every item then has a row of its own.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem *item : shownItems())
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    // At the narrowest width the items may wrap into many rows, so the height must cover all of
    // them, not just the tallest item.
    size.setHeight(qMax(size.height(), heightForWidth(size.width())));
    return size;
}

// All items side by side.
QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    const QList<QLayoutItem *> items = shownItems();
    for (QLayoutItem *item : items) {
        width += item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    // Without items the number of gaps would be -1, hence the lower bound.
    width += qMax(0, items.size() - 1) * spacing();
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QList<QLayoutItem *> FlowLayout::shownItems() const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            shown.append(item);
    }
    return shown;
}

// Returns exclusive end indices: seven items 100 wide with a gap of 10 in a width of 450 give {4,
// 7}, as four take 430 and five would take 540. An item wider than the row still gets a row, so
// the loop always advances.
QList<int> FlowLayout::rowEnds(const QList<QLayoutItem *> &items, int width, int perRow) const
{
    const int gap = qMax(0, spacing());
    QList<int> ends;
    int first = 0;
    while (first < items.size()) {
        // As many items as fit in the row (always at least one).
        int used = items.at(first)->sizeHint().width();
        int end = first + 1;
        while (end < items.size() && end - first < perRow
               && used + gap + items.at(end)->sizeHint().width() <= width) {
            used += gap + items.at(end)->sizeHint().width();
            ++end;
        }
        ends.append(end);
        first = end;
    }
    return ends;
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = qMax(0, spacing());
    const QList<QLayoutItem *> items = shownItems();
    // The rows the items need, filled evenly (seven buttons in two rows: four and three)
    // where that takes no more rows.
    QList<int> ends = rowEnds(items, area.width(), items.size());
    if (ends.size() > 1) {
        // Rounded up: with a width of 660 the same seven items first break as {6, 7}; perRow is (7
        // + 2 - 1) / 2 = 4, which gives {4, 7}. With uneven widths the limit can cost an extra
        // row, and then the first breaks stay.
        const int perRow = (items.size() + ends.size() - 1) / ends.size();
        const QList<int> even = rowEnds(items, area.width(), perRow);
        if (even.size() == ends.size())
            ends = even;
    }
    int y = area.y();
    int first = 0;
    for (int end : ends) {
        // Starts at minus one gap to cancel the gap added before the first item.
        int used = -gap;
        int height = 0;
        for (int index = first; index < end; ++index) {
            used += gap + items.at(index)->sizeHint().width();
            height = qMax(height, items.at(index)->sizeHint().height());
        }
        if (place) {
            // The row's spare width goes to its items in equal parts.
            const int spare = qMax(0, area.width() - used);
            int x = area.x();
            for (int index = first; index < end; ++index) {
                // Differences of running totals lose no pixel to rounding: a spare of 10 over
                // three items gives 3, 3 and 4.
                const int share = spare * (index - first + 1) / (end - first)
                    - spare * (index - first) / (end - first);
                const int width = qMin(area.width(), items.at(index)->sizeHint().width() + share);
                items.at(index)->setGeometry(QRect(x, y, width, height));
                x += width + gap;
            }
        }
        y += height + gap;
        first = end;
    }
    // Drops the gap after the last row; with no rows the difference is negative and counts as 0.
    return qMax(0, y - gap - area.y()) + contentsMargins().top() + contentsMargins().bottom();
}
