#pragma once

#include <QTableView>

// The dictionary editor's table. Enter on an entry takes it and moves on to the next cell of
// the same row (the delegate asks for the next item); past the row's last shown cell a table
// goes on to the next row, from the last row back to the first, and puts that entry into edit
// with its text selected, where the next key typed overwrites an entry already stored. Here the
// move ends with the row: the Enter ends the entry and the row stays current, and only a
// further Enter goes on to the dialog (which adds a row). Typing does not open a cell.
class DictionaryTableView final : public QTableView
{
    Q_OBJECT
public:
    explicit DictionaryTableView(QWidget *parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The Enter that ended a row's last cell is on its way up from the closed editor.
    bool m_rowEnded = false;
};
