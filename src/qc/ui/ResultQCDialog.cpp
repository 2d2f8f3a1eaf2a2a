/*
 * Shows the found QC runs on the left and the tests of the current run on the right, and prints
 * the ticked ones. Making a run current sets the filter of the shared result model, and m_filter
 * and m_shownRun remember that choice. Two queued signals keep the right side true to it: a model
 * reset puts a foreign filter back, and a store change to the shown run reads its tests again.
 * Ticks are separate from the current row: they decide only what goes into the report, which
 * output() prepares and then previews or prints.
 */
#include "qc/ui/ResultQCDialog.h"

#include "foundation/LanguageSetting.h"
#include "database/AccessInterface.h"
#include "database/QcTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "patient/ShanghaiTime.h"
#include "qc/QcRunSearch.h"
#include "qc/ui/QcTestDelegate.h"
#include "qc/ui/QcResultDisplayModel.h"
#include "report/QcPrintList.h"
#include "report/QcResultReport.h"
#include "report/ReportObject.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These positions must match the order of the header labels in buildRunList() and of the items
// that fillRuns() appends.
const int kLotColumn = 0;
const int kMachineColumn = 1;
const int kTimeColumn = 2;
// Carries the exact check time beside its text, so that runAt() never has to parse a date.
const int kTimeRole = Qt::UserRole + 1;
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
// The result table shows the test, its Chinese name, the result and the unit (in the columns of
// the test, the result, the unit and the first target: QcResultDisplayModel's look).
const int kFirstShown = QcResultTable::TestNameColumn;
const int kChineseColumn = QcResultTable::ResultColumn;
const int kLastShown = QcResultTable::TargetCommonColumn;

void styleView(QTableView *view, int minWidth)
{
    view->setMinimumSize(minWidth, 600);
    view->setShowGrid(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setStyleSheet(
        QStringLiteral("QTableView::item:selected { background-color: rgb(0, 160, 230) }"));
    view->verticalHeader()->setObjectName(QStringLiteral("VHeader"));
    view->verticalHeader()->setMinimumWidth(20);
    QHeaderView *header = view->horizontalHeader();
    header->setObjectName(QStringLiteral("HHeader"));
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(90);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
}

// Makes an item that the model owns once its row is appended. The flags passed in leave out
// Qt::ItemIsEditable, so run cells cannot be typed over.
QStandardItem *cell(const QString &text, Qt::ItemFlags flags)
{
    auto *item = new QStandardItem(text);
    item->setFlags(flags);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(QColor(255, 255, 224));
    return item;
}

} // namespace

ResultQCDialog::ResultQCDialog(const QStringList &runKeys, QWidget *parent)
    : QDialog(parent), m_runKeys(runKeys)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("质控结果"));
    // Both builders come before the layout, which adds the views they make, and before fillRuns(),
    // which needs the run model.
    buildRunList();
    buildResultTable();

    m_tickAllBox = new QCheckBox(tr("勾选全部"), this);
    m_previewButton = new QPushButton(tr("打印预览"), this);
    m_printButton = new QPushButton(tr("打印"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_tickAllBox);
    bottom->addStretch();
    bottom->addWidget(m_previewButton);
    bottom->addStretch();
    bottom->addWidget(m_printButton);
    bottom->addStretch();
    for (QPushButton *button : {m_previewButton, m_printButton})
        button->setObjectName(QStringLiteral("ButtonAreaObject"));

    auto *views = new QHBoxLayout;
    views->addWidget(m_runView);
    views->addWidget(m_resultView);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(views);
    layout->addLayout(bottom);

    connect(m_tickAllBox, &QCheckBox::stateChanged, this,
            &ResultQCDialog::tickAll);
    connect(m_previewButton, &QPushButton::clicked, this, &ResultQCDialog::showPreview);
    connect(m_printButton, &QPushButton::clicked, this, &ResultQCDialog::print);

    fillRuns();
    m_resultView->setFocus();
}

ResultQCDialog::~ResultQCDialog() = default;

void ResultQCDialog::buildRunList()
{
    m_runView = new QTableView(this);
    styleView(m_runView, 400);
    m_runModel = new QStandardItemModel(0, 3, this);
    m_runModel->setHorizontalHeaderLabels({tr("质控批号"), tr("设备编号"), tr("质控日期")});
    m_runView->setModel(m_runModel);
    const QFontMetrics metrics(m_runView->font());
    for (int column = 0; column < m_runModel->columnCount(); ++column) {
        const QString caption = m_runModel->headerData(column, Qt::Horizontal).toString();
        m_runView->setColumnWidth(column, metrics.horizontalAdvance(caption) + 20);
    }
    // Connected after setModel(), because that call gives the view a new selection model and a
    // connection to the earlier one would no longer report row changes.
    connect(m_runView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ResultQCDialog::showCurrentRow);
}

void ResultQCDialog::buildResultTable()
{
    m_resultView = new QTableView(this);
    styleView(m_resultView, 450);
    m_resultView->setEditTriggers(QAbstractItemView::DoubleClicked);
    // Only the result column opens an editor: a test name or a unit typed over would move the
    // row to another test or unit system.
    m_resultView->setItemDelegate(new QcTestDelegate(m_resultView));
    m_resultView->setContextMenuPolicy(Qt::CustomContextMenu);
    QcTestSqlTableModel *model = AccessInterface::instance()->qcResultModel();
    // Puts the list's own filter on the shared model before the view is attached, so m_filter is
    // set before a reset can reach keepFilter().
    showFilter(SqlText::equals(QcResultTable::Machine_ID, QString()));
    // The list shows the plain result model through its own look; rows stay the model's.
    m_resultShown = new QcResultDisplayModel(this);
    m_resultShown->setSourceModel(model);
    m_resultView->setModel(m_resultShown);
    const bool chinese = LanguageSetting::instance().language() == LanguageSetting::Chinese;
    // Hiding works on existing header sections, so it follows setModel(). Without Chinese as the
    // language the display name in column 7 is hidden too, while the result in column 8 and the
    // unit in column 9 stay.
    for (int column = 0; column < model->columnCount(); ++column) {
        const bool shown = column >= kFirstShown && column <= kLastShown
                           && (column != kChineseColumn || chinese);
        m_resultView->setColumnHidden(column, !shown);
    }
    // Queued: whoever changed the model finishes reading it before the list takes it back.
    connect(model, &QAbstractItemModel::modelReset, this, &ResultQCDialog::keepFilter,
            Qt::QueuedConnection);
    // Queued as well: a correction is announced while its editor is still being closed.
    connect(SampleStore::instance(), &SampleStore::qcResultsChanged, this,
            &ResultQCDialog::onQcResultsChanged, Qt::QueuedConnection);
}

void ResultQCDialog::fillRuns()
{
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Walks the keys backwards, so the last one comes out on top: of three keys, number 2 fills
    // row 0 and number 0 fills row 2.
    for (int i = m_runKeys.size() - 1; i >= 0; --i) {
        const QcRunKey run = QcRunKey::fromText(m_runKeys.at(i));
        // A key that does not parse is left out, so a row number is no index into m_runKeys. Code
        // that needs the run of a row asks runAt().
        if (!run.isValid())
            continue;
        QStandardItem *lot = cell(run.lot, shown | Qt::ItemIsUserCheckable);
        lot->setCheckState(Qt::Unchecked);
        QStandardItem *time = cell(ShanghaiTime::text(run.chkDatetime, kTimeFormat), shown);
        // The cell text is for reading only; this number is what identifies the run in filters and
        // in the print list.
        time->setData(run.chkDatetime, kTimeRole);
        m_runModel->appendRow({lot, cell(run.machineId, shown), time});
    }
}

// Rebuilds the run from the cells of its row. A row outside the list gives a default key instead
// of reaching for an item that is not there.
QcRunKey ResultQCDialog::runAt(int row) const
{
    QcRunKey run;
    if (row < 0 || row >= m_runModel->rowCount())
        return run;
    run.lot = m_runModel->item(row, kLotColumn)->text();
    run.machineId = m_runModel->item(row, kMachineColumn)->text();
    run.chkDatetime = m_runModel->item(row, kTimeColumn)->data(kTimeRole).toLongLong();
    return run;
}

QList<QcRunKey> ResultQCDialog::tickedRuns() const
{
    QList<QcRunKey> runs;
    for (int row = 0; row < m_runModel->rowCount(); ++row) {
        // The tick sits on the lot item alone, the one cell made checkable.
        if (m_runModel->item(row, kLotColumn)->checkState() == Qt::Checked)
            runs << runAt(row);
    }
    return runs;
}

// The dialog's way to change the shared model's filter. A filter set past this method does not
// reach m_filter, and keepFilter() would undo it at the next reset.
void ResultQCDialog::showFilter(const QString &filter)
{
    m_filter = filter;
    QcTestSqlTableModel *model = AccessInterface::instance()->qcResultModel();
    model->setFilter(filter);
    model->select();
}

void ResultQCDialog::keepFilter()
{
    QcTestSqlTableModel *model = AccessInterface::instance()->qcResultModel();
    // The comparison ends the loop: showFilter() resets the model and so queues another call here,
    // which then finds the filters equal and does nothing.
    if (model->filter() != m_filter)
        showFilter(m_filter);
}

// Reads the table again when the store reports a change to the shown run, and puts the current
// cell back afterwards.
void ResultQCDialog::onQcResultsChanged(SampleStore::Change change,
                                        const QVector<SampleKey> &runs)
{
    // The list holds the runs the search found; only the shown run's tests are read again.
    if (change == SampleStore::Change::Added || !runs.contains(m_shownRun))
        return;
    // Reading the model again resets it and drops the view's current cell. Only the row and column
    // numbers of this index are used later, since the index itself no longer points into the
    // model.
    const QModelIndex current = m_resultView->currentIndex();
    QcTestSqlTableModel *model = AccessInterface::instance()->qcResultModel();
    // Setting a filter on an active model reads it already.
    if (model->filter() == m_filter)
        model->select();
    else
        showFilter(m_filter);
    // The row may be gone after the reading, for example row 5 when only 5 rows are left; then no
    // cell is made current.
    if (current.isValid() && current.row() < model->rowCount())
        m_resultView->setCurrentIndex(
            m_resultShown->mapFromSource(model->index(current.row(), current.column())));
}

void ResultQCDialog::showCurrentRow(const QModelIndex &current,
                                    const QModelIndex &previous)
{
    Q_UNUSED(previous)
    if (!current.isValid())
        return;
    const QcRunKey run = runAt(current.row());
    // Kept beside the filter because the store names changed runs by check time and machine,
    // without the lot.
    m_shownRun = {run.chkDatetime, run.machineId};
    showFilter(QcRunSearch::runFilter(run));
}

void ResultQCDialog::tickAll(int state)
{
    // The state is 0 for an unticked box and 2 for a ticked one. Runs ticked or unticked by hand
    // keep their state until this box changes again.
    const Qt::CheckState tick = state != 0 ? Qt::Checked : Qt::Unchecked;
    for (int row = 0; row < m_runModel->rowCount(); ++row)
        m_runModel->item(row, kLotColumn)->setCheckState(tick);
}

void ResultQCDialog::showPreview()
{
    output(Output::Preview);
}

void ResultQCDialog::print()
{
    output(Output::Print);
}

// The shared path of preview and print; the two differ only in the last step, after the report is
// prepared.
void ResultQCDialog::output(Output kind)
{
    QVector<QcPrintList::Run> runs;
    for (const QcRunKey &run : tickedRuns())
        runs.append({run.chkDatetime, run.machineId});
    // Comes before the check for an empty list, so a call with nothing ticked hands its empty list
    // over too. The ticked runs go this way because the report driver below is given none as an
    // argument.
    QcPrintList::store(runs);
    if (runs.isEmpty()) {
        QMessageBox::warning(this, tr("提示"), tr("请勾选需要打印的记录！"), QMessageBox::Ok);
        return;
    }
    ReportObject report;
    QcResultReport driver;
    QString error;
    // Stops at the first failure: the report is prepared only after a successful setup, and shown
    // or printed only once it is prepared.
    bool done = driver.setupQcResultReport(report, &error) && report.prepare(true);
    if (done) {
        done = kind == Output::Preview ? report.showPrepared(this)
                                       : report.printPrepared(m_printer);
    }
    if (!done) {
        // The driver's own message comes first; the report's is used when the driver left none, as
        // when a later step failed.
        if (error.isEmpty())
            error = report.errorString();
        QMessageBox::warning(this, tr("提示"), error, QMessageBox::Ok);
    }
}
