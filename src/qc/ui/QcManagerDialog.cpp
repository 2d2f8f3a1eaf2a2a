/*
 * Lets the operator edit the target and SD of each test in the newest run of a panel kind and lot.
 * A new panel kind reloads the lots and a new lot empties the table, so the rows on screen belong
 * to the selection that save() stores them under. search() gives each value cell its text and two
 * hidden roles, the exact number and the text shown for it. save() uses these to tell untouched
 * cells from typed ones, checks all rows first and then stores them in one call.
 */
#include "qc/ui/QcManagerDialog.h"

#include "database/AccessInterface.h"
#include "database/SampleStore.h"
#include "foundation/LogCategories.h"
#include "database/QcNumber.h"
#include "foundation/StatusNotice.h"
#include "qc/QcResultQuery.h"
#include "qc/QcTargets.h"
#include "qc/ui/QcPanelBox.h"
#include "widgets/StatusNoticeLabel.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QStandardItem *fixedItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    // A disabled item can be neither selected nor edited. save() reads names and units back from
    // these cells, so they must stay as loaded.
    item->setEnabled(false);
    return item;
}

QStandardItem *valueItem(const QString &test, double value, const QString &system)
{
    const QString shown = QcNumber::exactText(test, value, system);
    auto *item = new QStandardItem(shown);
    // Editing a cell changes its text but neither of these roles, so comparing the text with
    // kShownRole later tells whether it was changed.
    item->setData(value, QcManagerDialog::kExactRole);
    item->setData(shown, QcManagerDialog::kShownRole);
    return item;
}

// The cell's value: its exact stored value while its text is the one shown for it, else
// what was typed. False when the typed text is no value of its kind.
bool cellValue(const QStandardItem *item, QcNumber::Kind kind, double *value)
{
    // An untouched cell returns its number without a detour through text, which could lose
    // decimals. A cell retyped to the very same text counts as untouched too.
    if (item->text() == item->data(QcManagerDialog::kShownRole).toString()) {
        *value = item->data(QcManagerDialog::kExactRole).toDouble();
        return true;
    }
    return QcNumber::readTyped(item->text(), kind, value);
}

} // namespace

QcManagerDialog::QcManagerDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("质控参数"));
    buildTable();
    buildLayout();
    connect(m_panelBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QcManagerDialog::loadLots);
    connect(m_lotBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QcManagerDialog::clearTargets);
    connect(m_viewButton, &QPushButton::clicked, this, &QcManagerDialog::search);
    connect(m_saveButton, &QPushButton::clicked, this, &QcManagerDialog::save);
    // Has to follow the connections: nothing here calls loadLots() directly, it runs when the
    // index of the panel box changes.
    loadPanels();
}

QcManagerDialog::~QcManagerDialog() = default;

void QcManagerDialog::buildTable()
{
    m_table = new QTableView(this);
    m_table->setMinimumSize(420, 600);
    m_table->setShowGrid(true);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A cell opens its editor as soon as it becomes current. refuseTyped() relies on this to put
    // the operator back into the refused cell.
    m_table->setEditTriggers(QAbstractItemView::CurrentChanged);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setStyleSheet(
        QStringLiteral("QTableView::item:selected { background-color: rgb(0, 160, 230) }"));
    QHeaderView *header = m_table->horizontalHeader();
    header->setObjectName(QStringLiteral("HHeader"));
    header->setSectionsClickable(false);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(90);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->verticalHeader()->setObjectName(QStringLiteral("VHeader"));
    m_table->verticalHeader()->setMinimumWidth(20);

    m_tableModel = new QStandardItemModel(0, 4, this);
    // The labels have to keep the order of the Column values that search() and save() use to reach
    // the cells.
    m_tableModel->setHorizontalHeaderLabels(
        {tr("项目名称"), tr("靶 值"), tr("标准差"), tr("单 位")});
    m_table->setModel(m_tableModel);
}

void QcManagerDialog::buildLayout()
{
    m_panelLabel = new QLabel(tr("盘片种类"), this);
    m_panelBox = new QComboBox(this);
    m_lotLabel = new QLabel(tr("质控批号"), this);
    m_lotBox = new QComboBox(this);
    for (QComboBox *box : {m_panelBox, m_lotBox})
        box->setView(new QListView(box));
    m_viewButton = new QPushButton(tr("查看"), this);
    m_saveButton = new QPushButton(tr("保存"), this);
    for (QPushButton *button : {m_viewButton, m_saveButton})
        button->setObjectName(QStringLiteral("ButtonAreaObject"));

    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->addWidget(m_panelLabel, 0, 0);
    grid->addWidget(m_panelBox, 0, 1);
    grid->addWidget(m_lotLabel, 1, 0);
    grid->addWidget(m_lotBox, 1, 1);
    grid->setColumnMinimumWidth(1, 180);
    auto *group = new QGroupBox(this);
    group->setLayout(grid);

    const auto centred = [](QWidget *widget) {
        // The row has no parent yet; addLayout() on the column takes it over.
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(widget);
        row->addStretch();
        return row;
    };
    // The operator works here, not at the main window's status line where a save is said:
    // the dialog says it too, under the button.
    auto *notice = new StatusNoticeLabel(this);
    notice->setObjectName(QStringLiteral("qcSavedNotice"));
    notice->setAlignment(Qt::AlignCenter);
    // Its line stays kept while it is hidden: the notice's coming and going moves neither
    // button under the operator's pointer.
    notice->ensurePolished(); // its style's font
    notice->setMinimumHeight(notice->fontMetrics().lineSpacing());
    // sizePolicy() returns a copy, so the changed policy has to be set again below to take effect.
    QSizePolicy keepsRoom = notice->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    notice->setSizePolicy(keepsRoom);
    auto *column = new QVBoxLayout;
    column->addWidget(group);
    column->addSpacing(32);
    column->addLayout(centred(m_viewButton));
    column->addStretch();
    column->addLayout(centred(m_saveButton));
    column->addSpacing(8);
    column->addWidget(notice);
    column->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addStretch();
    layout->addWidget(m_table);
    layout->addStretch();
}

QList<int> QcManagerDialog::chosenPanelIds() const
{
    return QcPanelBox::chosenIds(m_panelBox);
}

void QcManagerDialog::loadPanels()
{
    QList<int> ids;
    // The empty filter sets no period, device or lot, unlike the chart page, which lists panel
    // kinds within its dates.
    for (const QVariant &id : QcResultQuery::valuesOf(QcResultQuery::Column::PanelId, {}))
        ids << id.toInt();
    QcPanelBox::fill(m_panelBox, ids);
}

void QcManagerDialog::loadLots(int)
{
    // Cleared before the check, so the box is empty when no panel kind is chosen. If it held lots,
    // its index changes and clearTargets() empties the table as well.
    m_lotBox->clear();
    const QList<int> ids = chosenPanelIds();
    if (ids.isEmpty())
        return;
    QcResultQuery::Filter filter;
    filter.panelIds = ids;
    for (const QVariant &lot : QcResultQuery::valuesOf(QcResultQuery::Column::Lot, filter))
        m_lotBox->addItem(lot.toString());
}

void QcManagerDialog::clearTargets(int)
{
    if (m_tableModel->rowCount() > 0)
        m_tableModel->removeRows(0, m_tableModel->rowCount());
}

void QcManagerDialog::search()
{
    const QList<int> ids = chosenPanelIds();
    if (ids.isEmpty() || m_lotBox->currentIndex() < 0)
        return;
    QcResultQuery::Filter filter;
    filter.panelIds = ids;
    filter.lot = m_lotBox->currentText();
    QcResultRow newest;
    if (!QcResultQuery::newestOf(filter, &newest))
        return;
    // The newest run of this panel kind and lot, on the device that ran it.
    filter.chkDatetime = newest.chkDatetime;
    filter.machineId = newest.machineId;
    const QVector<QcResultRow> run = QcResultQuery::rowsOf(filter);

    // Trims or extends the rows of an earlier view; setItem() below replaces the old items, which
    // the model deletes.
    m_tableModel->setRowCount(run.size());
    int tableRow = 0;
    // Goes backwards, so that the last row of the query comes first: with three rows, 2, 1 and 0
    // land in table rows 0, 1 and 2. The chart page reverses its tests in the same way by
    // prepending.
    for (int i = run.size() - 1; i >= 0; --i, ++tableRow) {
        const QcResultRow &row = run.at(i);
        // Taken row by row, since tests of one run may be in different unit systems; the number
        // shown then fits the unit in the last column.
        const QString system = row.unitSystem();
        m_tableModel->setItem(tableRow, NameColumn, fixedItem(row.testName));
        m_tableModel->setItem(tableRow, TargetColumn,
                              valueItem(row.testName, row.target(system), system));
        m_tableModel->setItem(tableRow, SdColumn, valueItem(row.testName, row.sd(system), system));
        m_tableModel->setItem(tableRow, UnitColumn, fixedItem(row.unit));
    }
}

void QcManagerDialog::saveFailed()
{
    QMessageBox::warning(this, tr("警告"), tr("保存失败"), QMessageBox::Yes);
}

void QcManagerDialog::refuseTyped(int row, Column column)
{
    const QString name = m_tableModel->item(row, NameColumn)->text();
    // Cut to 32 characters, so that a long entry swells neither the log line nor the message.
    const QString typed = m_tableModel->item(row, column)->text().left(32);
    qCWarning(lcQc).noquote() << "qc: QC parameters not saved:" << name
                              << (column == TargetColumn ? "target" : "SD") << typed;
    const QcNumber::Kind kind =
        column == TargetColumn ? QcNumber::Kind::Target : QcNumber::Kind::Sd;
    const QString why =
        column == TargetColumn
            ? tr("%1 的靶值“%2”无效：请输入 %3 至 %4 之间的数值。")
            : tr("%1 的标准差“%2”无效：请输入 %3 至 %4 之间的数值。");
    QMessageBox::warning(this, tr("警告"),
                         tr("保存失败") + QLatin1Char('\n')
                             + why.arg(name, typed, QcNumber::lowestText(kind),
                                       QcNumber::largestText()),
                         QMessageBox::Yes);
    // Done after the message is closed. Making the cell current opens its editor on the text that
    // was refused.
    m_table->setCurrentIndex(m_tableModel->index(row, column));
}

void QcManagerDialog::save()
{
    if (m_tableModel->rowCount() == 0)
        return;
    // Leaving the current cell commits the editor that holds the operator's last typing.
    m_table->setCurrentIndex(QModelIndex());

    // Collected for the whole table before anything is stored, so a refused cell in a later row
    // leaves the earlier rows unstored too.
    QVector<SampleStore::QcTestTargets> changes;
    for (int r = 0; r < m_tableModel->rowCount(); ++r) {
        const QString name = m_tableModel->item(r, NameColumn)->text();
        const QString unit = m_tableModel->item(r, UnitColumn)->text();
        double target = 0;
        double sd = 0;
        if (!cellValue(m_tableModel->item(r, TargetColumn), QcNumber::Kind::Target, &target)) {
            refuseTyped(r, TargetColumn);
            return;
        }
        if (!cellValue(m_tableModel->item(r, SdColumn), QcNumber::Kind::Sd, &sd)) {
            refuseTyped(r, SdColumn);
            return;
        }
        // The typed numbers are in the unit shown in their row, so name and unit decide the
        // system. The loop after storing derives it the same way and must stay in step with this.
        const QString system = AccessInterface::unitSystemOf(name, unit);
        // Exactly one entry per table row, in table order; the loop after storing finds its values
        // by row number.
        changes.append({name, QcTargets::fromSystem(name, system, target, sd)});
    }

    const StoreResult saved = SampleStore::instance()->storeQcTargets(
        chosenPanelIds(), m_lotBox->currentText(), changes);
    if (!saved.isStored()) {
        qCWarning(lcQc).noquote() << "qc: QC parameters not saved:" << saved.reason();
        // The hidden roles are left alone on failure, so typed cells still count as typed and the
        // next save sends them again.
        saveFailed();
        return;
    }
    // The table keeps what was typed; those values are now the stored ones.
    for (int r = 0; r < m_tableModel->rowCount(); ++r) {
        const QString system = AccessInterface::unitSystemOf(
            changes.at(r).testName, m_tableModel->item(r, UnitColumn)->text());
        const QcRun::Targets &t = changes.at(r).targets;
        const bool common = system == QLatin1String("Common");
        for (int column : {int(TargetColumn), int(SdColumn)}) {
            QStandardItem *item = m_tableModel->item(r, column);
            // Picks the side that fromSystem() took over unconverted, so the cell gets the number
            // that was entered and not one converted there and back.
            const double value = column == TargetColumn ? (common ? t.targetCommon : t.targetSi)
                                                        : (common ? t.sdCommon : t.sdSi);
            item->setData(value, kExactRole);
            // From now on the typed text is the shown text. A cell typed as 5.10 keeps that text,
            // and another save takes its number from kExactRole without reading the text again.
            item->setData(item->text(), kShownRole);
        }
    }
    StatusNotice::tell(tr("已保存质控参数"));
}
