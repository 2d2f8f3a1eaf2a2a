#pragma once

#include "database/TableNames.h"

#include <QDialog>
#include <QList>
#include <QPersistentModelIndex>

class QPushButton;
class QSqlTableModel;
class QTableView;
class SystemDialogOpener;
class TitledDisplayModel;

// The one editor of every dictionary and of the added test items. It edits the shared model
// itself (manual submission): a save writes, a refused save is said and keeps the rows, and
// closing the editor throws away what was not saved, so no later submission of the model by
// another page writes rows the operator abandoned here.
class DicQuickManageDlg final : public QDialog
{
    Q_OBJECT
public:
    DicQuickManageDlg(QSqlTableModel *model, SystemDialogOpener *opener,
                      QWidget *parent = nullptr);

    void setButtonsEnabled(bool enabled);
    QTableView *tableView() const { return m_tableView; }

    // The dictionaries' search-code column, hidden in every language.
    static QString mnemonicField() { return DictionaryTable::Memonic; }

public slots:
    void retranslate();
    void addRow();
    void deleteRow();
    void save();
    void discardEdits();
    void closeDialog();
    void enableEditButtons();

protected:
    void done(int result) override;

private:
    void initUi();
    void initConnections();
    void initColumns();
    void loadAllRows();
    bool isItemTable() const;
    // Writes what is pending; a refusal is said with the database's reason and with what was
    // stored all the same. `stored` counts the rows written, refused or not.
    bool submit(int *stored = nullptr);
    // Takes back the added rows that hold nothing (a second Enter adds one): no entry to
    // store. Answers how many.
    int dropEmptyAddedRows();
    void forgetWrittenRows();
    bool isEmptyRow(int row) const;
    // Rows with a change not written yet (added, edited or marked for deletion).
    int pendingRows() const;
    void refresh();

    QSqlTableModel *m_model;
    // The view shows the shared model through the editor's column titles; rows stay the
    // model's.
    TitledDisplayModel *m_shown;
    SystemDialogOpener *m_opener;
    QTableView *m_tableView;
    QPushButton *m_addButton;
    QPushButton *m_delButton;
    QPushButton *m_saveButton;
    QPushButton *m_cancelButton;
    QPushButton *m_exitButton;
    // The rows added here and not written yet (a select of the model forgets them).
    QList<QPersistentModelIndex> m_addedRows;
};
