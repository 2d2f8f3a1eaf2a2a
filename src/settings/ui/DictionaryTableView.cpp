#include "settings/ui/DictionaryTableView.h"

#include <QKeyEvent>
#include <QTimer>

DictionaryTableView::DictionaryTableView(QWidget *parent)
    : QTableView(parent)
{
    // Typing on after an entry's Enter would open that entry again with its text selected and
    // overwrite it: an entry is edited on purpose (double click, F2), a new one comes from the
    // add button.
    setEditTriggers(DoubleClicked | EditKeyPressed);
}

QModelIndex DictionaryTableView::moveCursor(CursorAction action,
                                            Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    const QModelIndex current = currentIndex();
    if ((action != MoveNext && action != MovePrevious) || !current.isValid())
        return next;
    // A table of one row wraps onto the cell it leaves.
    const bool onInRow = next.row() == current.row()
        && (action == MoveNext ? next.column() > current.column()
                               : next.column() < current.column());
    if (onInRow)
        return next;
    // Tab at the row's end leaves the table for the buttons, as it does past the last cell.
    m_rowEnded = true;
    // The key that asked for the move arrives within this round of events, or not at all.
    QTimer::singleShot(0, this, [this] { m_rowEnded = false; });
    return QModelIndex();
}

void DictionaryTableView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_rowEnded) {
        m_rowEnded = false;
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
