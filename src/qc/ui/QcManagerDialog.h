#pragma once

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The QC parameters: the target and SD of every test of one QC lot of one panel kind. It lists
// the tests of the newest stored run of that lot with their target and SD, and saves what the
// operator typed into every stored result of that panel kind, lot and test, in both unit
// systems. Values are stored as typed; an untouched cell keeps its exact stored value. A typed
// value must be one a control can have (QcNumber::Kind): else nothing is saved and a box
// says which cell and why.
class QcManagerDialog : public QDialog
{
    Q_OBJECT
public:
    explicit QcManagerDialog(QWidget *parent = nullptr);
    ~QcManagerDialog() override;

    enum Column { NameColumn = 0, TargetColumn = 1, SdColumn = 2, UnitColumn = 3 };
    // Item data of the target and SD cells: the exact stored value, and the text shown for
    // it (a cell whose text is still that one was not touched).
    static constexpr int kExactRole = Qt::UserRole + 1;
    static constexpr int kShownRole = Qt::UserRole + 2;

    QComboBox *panelBox() const { return m_panelBox; }
    QComboBox *lotBox() const { return m_lotBox; }
    QPushButton *viewButton() const { return m_viewButton; }
    QPushButton *saveButton() const { return m_saveButton; }
    QTableView *table() const { return m_table; }
    QStandardItemModel *tableModel() const { return m_tableModel; }

    QList<int> chosenPanelIds() const;

public slots:
    void search();
    void save();
    void loadLots(int);
    void clearTargets(int);

private:
    void buildTable();
    void buildLayout();
    void loadPanels();
    void saveFailed();
    // A typed target or SD that is no value of its kind: the box names the test and the
    // range, and the cell becomes current for the correction.
    void refuseTyped(int row, Column column);

    QLabel *m_panelLabel = nullptr;
    QComboBox *m_panelBox = nullptr;
    QLabel *m_lotLabel = nullptr;
    QComboBox *m_lotBox = nullptr;
    QPushButton *m_viewButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QTableView *m_table = nullptr;
    QStandardItemModel *m_tableModel = nullptr;
};
