/*
 * Shows one shared table model in an editable grid and collects the operator's changes in that
 * model's cache until they are submitted. The constructor lays out the grid and reloads the model,
 * then adding, deleting and editing go through the model, while the grid sees it through a proxy
 * that supplies the column titles. Saving and confirmed deleting share one path: blank added rows
 * are taken back, the rest is submitted, all rows are fetched again, and the users of the data are
 * refreshed. A list of persistent indexes remembers the added rows between those steps. However
 * the dialog closes, it passes through done(), which reverts what is still pending.
 */
#include "settings/ui/DicQuickManageDlg.h"

#include "database/AccessInterface.h"
#include "database/SqliteCodes.h"
#include "foundation/LanguageSetting.h"
#include "foundation/LogCategories.h"
#include "foundation/StatusNotice.h"
#include "settings/ui/DictionaryTableView.h"
#include "settings/ui/ItemDicDelegate.h"
#include "settings/ui/SystemDialogOpener.h"
#include "widgets/TitledDisplayModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The titles of the dictionary (or the added test items) the editor shows.
TitledDisplayModel::Titles titlesOf(const QSqlTableModel *model)
{
    // The model is recognised by its address, so it has to be the very object that AccessInterface
    // hands out. The titles go back as marked source text, not yet translated.
    const AccessInterface *db = AccessInterface::instance();
    const char *const mnemonic = QT_TRANSLATE_NOOP("QObject", "助记符");
    if (model == db->itemModel()) {
        return {{ItemTable::NameColumn, QT_TRANSLATE_NOOP("QObject", "项目名称")},
                {ItemTable::ChineseNameColumn, QT_TRANSLATE_NOOP("QObject", "中文名称")},
                {ItemTable::LowLimitColumn, QT_TRANSLATE_NOOP("QObject", "参考下限")},
                {ItemTable::HighLimitColumn, QT_TRANSLATE_NOOP("QObject", "参考上限")},
                {ItemTable::UnitColumn, QT_TRANSLATE_NOOP("QObject", "参考单位")}};
    }
    const QList<QPair<const QSqlTableModel *, const char *>> entries = {
        {db->officeModel(), QT_TRANSLATE_NOOP("QObject", "科室")},
        {db->sampleTypeModel(), QT_TRANSLATE_NOOP("QObject", "标本类型")},
        {db->patientTypeModel(), QT_TRANSLATE_NOOP("QObject", "病区")},
        {db->patientSexModel(), QT_TRANSLATE_NOOP("QObject", "性别")},
        {db->ageUnitModel(), QT_TRANSLATE_NOOP("QObject", "名称")},
        {db->diagnosisModel(), QT_TRANSLATE_NOOP("QObject", "临床诊断")},
        {db->remarkModel(), QT_TRANSLATE_NOOP("QObject", "备注")},
        {db->submitterModel(), QT_TRANSLATE_NOOP("QObject", "姓名")},
        {db->operatorModel(), QT_TRANSLATE_NOOP("QObject", "姓名")},
        {db->reviewerModel(), QT_TRANSLATE_NOOP("QObject", "姓名")},
    };
    for (const auto &entry : entries) {
        if (entry.first == model)
            return {{DictionaryTable::EntryColumn, entry.second},
                    {DictionaryTable::MnemonicColumn, mnemonic}};
    }
    // A model that is none of these gets an empty title list.
    return {};
}

} // namespace

// The order of the init calls matters: initUi() gives the view its model and columns, and
// initColumns() then hides and sizes those columns.
DicQuickManageDlg::DicQuickManageDlg(QSqlTableModel *model, SystemDialogOpener *opener,
                                     QWidget *parent)
    : QDialog(parent)
    , m_model(model)
    , m_shown(new TitledDisplayModel(titlesOf(model), this))
    , m_opener(opener)
    , m_tableView(new DictionaryTableView)
    , m_addButton(new QPushButton)
    , m_delButton(new QPushButton)
    , m_saveButton(new QPushButton)
    , m_cancelButton(new QPushButton)
    , m_exitButton(new QPushButton)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    initUi();
    initConnections();
    initColumns();
}

// Compares the object, not the table name: a second model on the same table would be treated as a
// dictionary.
bool DicQuickManageDlg::isItemTable() const
{
    return m_model == AccessInterface::instance()->itemModel();
}

void DicQuickManageDlg::loadAllRows()
{
    // Past the first block of rows the model fetches only on scrolling; a long dictionary
    // must show every entry, and the last one is selected.
    while (m_model->canFetchMore())
        m_model->fetchMore();
}

void DicQuickManageDlg::initUi()
{
    // Closing deletes the dialog, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(350, 380);
    m_tableView->setShowGrid(true);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->horizontalHeader()->setSectionsClickable(false);

    m_shown->setSourceModel(m_model);
    m_tableView->setModel(m_shown);
    // A filter left on the shared model would hide entries here. The select() after it also drops
    // changes still pending in the model.
    m_model->setFilter(QString());
    m_model->select();
    loadAllRows();
    // The rows must be loaded completely first, or this would select the last row of the first
    // block. With an empty table the row is -1 and nothing is selected.
    m_tableView->selectRow(m_model->rowCount() - 1);

    m_tableView->setStyleSheet(
        QStringLiteral("QTableView::item:selected { background-color: rgb(0, 160, 230) }"));
    m_tableView->verticalHeader()->setObjectName(QStringLiteral("VHeader"));
    m_tableView->horizontalHeader()->setObjectName(QStringLiteral("HHeader"));
    m_tableView->verticalHeader()->setMinimumWidth(20);

    PatientDicDelegate *delegate = nullptr;
    if (isItemTable())
        delegate = new ItemDicDelegate(m_tableView);
    else
        delegate = new PatientDicDelegate(m_tableView);
    // The view does not take ownership of its delegate; the delegate is deleted because the table
    // is its parent.
    m_tableView->setItemDelegate(delegate);
    // This signal tells that an editor closed, not that a value changed, so the buttons may be
    // enabled with nothing to save.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            &DicQuickManageDlg::enableEditButtons);

    // The add button stays first: a dialog without a set default button gives Enter to the first
    // auto-default one after the focus, which is how an Enter the table passes on adds a row.
    const QList<QPushButton *> buttons = {m_addButton, m_delButton, m_saveButton,
                                          m_cancelButton, m_exitButton};
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (QPushButton *button : buttons) {
        button->setObjectName(QStringLiteral("ButtonAreaObject"));
        row->addWidget(button);
    }
    setButtonsEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tableView);
    layout->addLayout(row);
    retranslate();
}

void DicQuickManageDlg::initConnections()
{
    connect(m_addButton, &QPushButton::clicked, this, &DicQuickManageDlg::addRow);
    connect(m_delButton, &QPushButton::clicked, this, &DicQuickManageDlg::deleteRow);
    connect(m_saveButton, &QPushButton::clicked, this, &DicQuickManageDlg::save);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &DicQuickManageDlg::discardEdits);
    connect(m_exitButton, &QPushButton::clicked, this, &DicQuickManageDlg::closeDialog);
}

void DicQuickManageDlg::initColumns()
{
    // By the field, not by its caption: captions are translated, the field name is not.
    const int mnemonic = m_model->record().indexOf(mnemonicField());
    if (mnemonic >= 0)
        m_tableView->hideColumn(mnemonic);
    QHeaderView *header = m_tableView->horizontalHeader();
    // A table with more than two columns needs the wider window and columns sized to their
    // content; a two-column one keeps the minimum width of 350.
    if (m_model->columnCount() > 2) {
        setMinimumWidth(700);
        if (LanguageSetting::instance().language() != LanguageSetting::Chinese)
            m_tableView->hideColumn(ItemTable::ChineseNameColumn);
        header->setMinimumSectionSize(90);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        const QFontMetrics metrics(m_tableView->font());
        for (int column = 0; column < m_model->columnCount(); ++column) {
            const QString caption = m_shown->headerData(column, Qt::Horizontal).toString();
            m_tableView->setColumnWidth(column, metrics.horizontalAdvance(caption) + 20);
        }
    }
    header->setStretchLastSection(true);
}

void DicQuickManageDlg::retranslate()
{
    m_addButton->setText(tr("新增"));
    m_delButton->setText(tr("删除"));
    m_saveButton->setText(tr("保存"));
    m_cancelButton->setText(tr("放弃修改"));
    m_exitButton->setText(tr("退出"));
}

// Covers saving and discarding only; adding, deleting and leaving stay possible at any time.
void DicQuickManageDlg::setButtonsEnabled(bool enabled)
{
    m_saveButton->setEnabled(enabled);
    m_cancelButton->setEnabled(enabled);
}

void DicQuickManageDlg::addRow()
{
    // All rows are loaded, so the count is the index after the last entry: with 12 entries the new
    // row is 12. It exists only in the model's cache until a submit.
    const int row = m_model->rowCount();
    m_model->insertRow(row);
    const QModelIndex stored = m_model->index(row, 0);
    // A persistent index follows its row when rows above it are removed; a plain number would then
    // point at another entry.
    m_addedRows.append(QPersistentModelIndex(stored));
    // The view works with the proxy's indexes, so the model's own index has to be mapped before it
    // is selected or edited.
    const QModelIndex index = m_shown->mapFromSource(stored);
    m_tableView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    m_tableView->setCurrentIndex(index);
    m_tableView->setFocus();
    m_tableView->edit(index);
    setButtonsEnabled(true);
}

void DicQuickManageDlg::deleteRow()
{
    // The view's row number is used on the model directly, which holds because the proxy keeps the
    // model's rows. Without a current cell it is -1.
    const int row = m_tableView->currentIndex().row();
    if (row < 0)
        return;
    // Before the question, a stored row is only marked for deletion, and the database is untouched
    // until submit(). A row added here and not yet written leaves the model at once.
    m_model->removeRow(row);
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("警告"), tr("确定删除当前行"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        // The submit writes all pending changes, not just this deletion, so blank added rows have
        // to go first.
        dropEmptyAddedRows();
        if (!submit())
            return;
        // A successful submit selects the model anew, which brings back only the first block of
        // rows.
        loadAllRows();
    } else {
        m_model->revertAll();
    }
    refresh();
}

void DicQuickManageDlg::save()
{
    // The count of blank rows decides below whether a box follows. With three added rows, one of
    // them blank, empty is 1, stored is 2 and the box reports 2.
    const int empty = dropEmptyAddedRows();
    int stored = 0;
    if (!submit(&stored))
        return;
    loadAllRows();
    refresh();
    setButtonsEnabled(false);
    StatusNotice::tell(tr("已保存字典"));
    if (empty == 0)
        return;
    // The operator saved more rows than were written: say which count holds.
    QMessageBox box(QMessageBox::Information, tr("提示"),
                    tr("已保存 %n 个条目。", nullptr, stored), QMessageBox::Yes, this);
    box.setInformativeText(tr("没有内容的新行没有保存。"));
    box.exec();
}

bool DicQuickManageDlg::isEmptyRow(int row) const
{
    // An added row's record marks what was written into it; the numbers of a row nobody
    // touched read 0 all the same.
    const QSqlRecord values = m_model->record(row);
    for (int field = 0; field < values.count(); ++field) {
        // A cell that was filled and cleared again counts as empty. Text is not trimmed, so a
        // single space counts as content.
        if (values.isGenerated(field) && !values.value(field).toString().isEmpty())
            return false;
    }
    return true;
}

int DicQuickManageDlg::dropEmptyAddedRows()
{
    int dropped = 0;
    // Each row number is read from its index at the moment of use: once blank row 5 is removed,
    // the row that was 6 reports 5 and is still found.
    const QList<QPersistentModelIndex> added = m_addedRows;
    for (const QPersistentModelIndex &index : added) {
        if (index.isValid() && isEmptyRow(index.row())) {
            m_model->removeRow(index.row());
            ++dropped;
        }
    }
    forgetWrittenRows();
    return dropped;
}

void DicQuickManageDlg::forgetWrittenRows()
{
    // A row taken back is gone; a written one is a stored entry from now on.
    m_addedRows.erase(std::remove_if(m_addedRows.begin(), m_addedRows.end(),
                                     [this](const QPersistentModelIndex &i) {
                                         // An inserted row is dirty in all its cells until it is
                                         // written, so testing the stored first cell is enough.
                                         // Indexes turn invalid when their row is removed or the
                                         // model is selected anew.
                                         return !i.isValid() || !m_model->isDirty(i);
                                     }),
                      m_addedRows.end());
}

int DicQuickManageDlg::pendingRows() const
{
    int rows = 0;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (m_model->isDirty(m_model->index(row, column))) {
                ++rows;
                // One changed cell is enough: a row with three edited cells counts once.
                break;
            }
        }
    }
    return rows;
}

bool DicQuickManageDlg::submit(int *stored)
{
    // Counted beforehand, because a successful submit clears the cache and leaves nothing to
    // count.
    const int pending = pendingRows();
    if (m_model->submitAll()) {
        if (stored)
            *stored = pending;
        return true;
    }
    // The rows before the refused one are written; they are no longer pending.
    const int written = pending - pendingRows();
    if (stored)
        *stored = written;
    forgetWrittenRows();
    const QSqlError error = m_model->lastError();
    qCWarning(lcSettings).noquote() << "dictionary" << m_model->tableName()
                                    << "not saved:" << error.text();
    // The engine's words stay in the log; the operator reads what happened and what to do.
    QString reason = SqliteCodes::isDuplicate(error)
        ? tr("这个条目已经存在, 同一条目只能保存一次。请修改或删除重复的一行, 然后再保存。")
        : tr("数据库没有接受这次修改。请检查输入的内容, 然后再保存。");
    if (written > 0)
        reason += QLatin1Char('\n') + tr("另外 %n 个条目已经保存。", nullptr, written);
    QMessageBox box(QMessageBox::Warning, tr("警告"), tr("保存失败"), QMessageBox::Yes, this);
    box.setInformativeText(reason);
    box.exec();
    // The rows stay as the operator left them, to be corrected and saved again.
    setButtonsEnabled(true);
    return false;
}

void DicQuickManageDlg::discardEdits()
{
    // Added rows vanish with this; their remembered indexes turn invalid and are cleared out by
    // the next forgetWrittenRows().
    m_model->revertAll();
    setButtonsEnabled(false);
}

void DicQuickManageDlg::closeDialog()
{
    // Closing a visible dialog goes through reject() to done(), so this button and the window's
    // close button revert unsaved rows alike.
    close();
}

void DicQuickManageDlg::enableEditButtons()
{
    setButtonsEnabled(true);
}

void DicQuickManageDlg::refresh()
{
    // Test items feed the name maps, dictionaries the opener's lists. The opener may be null, and
    // then no lists are refreshed.
    if (isItemTable())
        AccessInterface::instance()->loadNameMaps();
    else if (m_opener)
        m_opener->refreshDictionaries();
}

void DicQuickManageDlg::done(int result)
{
    // The model is shared: rows left unsaved here must not be written by whoever submits it
    // next, nor be shown by the patient page's boxes.
    m_model->revertAll();
    QDialog::done(result);
}
