/*
 * Lays out labels, each with an optional separator after it, against the right edge in one row or,
 * when they do not fit, in two. Adding or removing a label goes through refit, which drops dead
 * entries, tells the parent layout of the new size and calls arrange; a resize calls arrange
 * directly. arrange places the labels and records the separators' rectangles, which paintEvent
 * then draws, so the two must stay in step.
 */
#include "app/DeviceBar.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

DeviceBar::DeviceBar(QWidget *parent)
    : QWidget(parent)
{
    // It takes the rest of the tool bar and keeps the labels at its right end.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void DeviceBar::addLabel(QLabel *label, bool separator)
{
    label->setParent(this);
    m_entries.append({label, separator});
    // setParent hides a widget, so the label has to be shown again.
    label->show();
    refit();
}

void DeviceBar::removeLabel(QLabel *label)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).label == label) {
            m_entries.removeAt(i);
            break;
        }
    }
    // Hidden at once because deleteLater leaves the label alive until the event loop runs. The bar
    // deletes the label even if it was not among the entries.
    if (label) {
        label->hide();
        label->deleteLater();
    }
    refit();
}

QList<QLabel *> DeviceBar::labels() const
{
    QList<QLabel *> labels;
    for (const Entry &entry : m_entries) {
        if (entry.label)
            labels.append(entry.label);
    }
    return labels;
}

bool DeviceBar::hasSeparatorAfter(const QLabel *label) const
{
    for (const Entry &entry : m_entries) {
        if (entry.label == label)
            return entry.separator;
    }
    return false;
}

int DeviceBar::extent(const Entry &entry) const
{
    // As the tool bar itself spaced the labels and separators it held.
    const int spacing = style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this);
    // Labels count with their minimum width, not their text's size hint, so whoever sets up a
    // label must give it one. arrange uses the same figures; a change here has to be made there
    // too.
    int width = (entry.label ? entry.label->minimumWidth() : 0) + spacing;
    if (entry.separator)
        width += style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, this) + spacing;
    return width;
}

int DeviceBar::rowWidth(int first, int count) const
{
    int width = 0;
    for (int i = first; i < first + count && i < m_entries.size(); ++i)
        width += extent(m_entries.at(i));
    return width;
}

int DeviceBar::widthFor(int rows) const
{
    if (rows <= 1)
        return rowWidth(0, m_entries.size());
    // The upper row takes the odd entry: five entries split into three and two. arrange splits the
    // same way, and the wider row sets the width.
    const int top = (m_entries.size() + 1) / 2;
    return qMax(rowWidth(0, top), rowWidth(top, m_entries.size() - top));
}

int DeviceBar::rowsFor(int width) const
{
    if (m_entries.isEmpty())
        return 0;
    // Four entries of 100 pixels each, spacing included, need 400 in one row, so a bar 300 wide
    // gets two rows. There is no third row however narrow the bar, and a single entry stays in
    // one.
    return m_entries.size() > 1 && widthFor(1) > width ? 2 : 1;
}

int DeviceBar::rows() const
{
    return rowsFor(width());
}

QSize DeviceBar::sizeHint() const
{
    // The narrow form: the tool bar must never put the bar behind its extension while two
    // rows fit; the bar widens into one row whenever it gets the room.
    return {widthFor(2), kFullHeight};
}

QSize DeviceBar::minimumSizeHint() const
{
    return sizeHint();
}

void DeviceBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void DeviceBar::refit()
{
    // A label deleted elsewhere leaves no gap behind.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry &entry) { return !entry.label; }),
                    m_entries.end());
    updateGeometry();
    arrange();
    update();
}

void DeviceBar::arrange()
{
    // Cleared before the early return, so an emptied bar draws no old separators.
    m_separators.clear();
    const int rows = rowsFor(width());
    if (rows == 0)
        return;
    // Two rows share the whole height of the tool bar, so that each keeps its text readable.
    const int full = rows == 1 ? qMin(kFullHeight, height()) : height();
    const int rowHeight = rows == 1 ? full : (full - kRowGap) / 2;
    // Centres a single row in a bar taller than kFullHeight; with two rows `full` is the whole
    // height and this is 0.
    const int top = (height() - full) / 2;
    const int firstRowCount = rows == 1 ? m_entries.size() : (m_entries.size() + 1) / 2;
    const int spacing = style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this);
    const int separatorWidth =
        style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, this);
    for (int row = 0; row < rows; ++row) {
        const int first = row == 0 ? 0 : firstRowCount;
        const int count = row == 0 ? firstRowCount : m_entries.size() - firstRowCount;
        // Starting from the row's total width makes it end at the right edge, less the spacing
        // counted after the last item. A row wider than the bar starts at a negative x and loses
        // its left end.
        int x = width() - rowWidth(first, count);
        const int y = top + row * (rowHeight + kRowGap);
        for (int i = first; i < first + count; ++i) {
            const Entry &entry = m_entries.at(i);
            if (!entry.label)
                continue;
            const int labelWidth = entry.label->minimumWidth();
            // The fixed height comes first, because setGeometry is bounded by the label's minimum
            // and maximum size and an earlier height would otherwise win.
            entry.label->setFixedHeight(rowHeight);
            entry.label->setGeometry(x, y, labelWidth, rowHeight);
            x += labelWidth + spacing;
            if (entry.separator) {
                m_separators.append(QRect(x, y, separatorWidth, rowHeight));
                x += separatorWidth + spacing;
            }
        }
    }
    update();
}

void DeviceBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const QRect &place : m_separators) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = place;
        // Tells the style that the tool bar runs horizontally, so the separator is drawn as an
        // upright line.
        option.state |= QStyle::State_Horizontal;
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
    }
}
