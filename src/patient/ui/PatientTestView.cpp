#include "patient/ui/PatientTestView.h"

#include "database/AccessInterface.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "patient/ui/PatientTestDelegate.h"
#include "patient/ui/PatientTestDisplayModel.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QSqlRecord>
#include <QTimer>

namespace {

namespace Tests = PatientTestTable;

const QString kNoTests = SqlText::equals(Tests::Patient_UID, QString());

PatientTestSqlTableModel *tests()
{
    return AccessInterface::instance()->patientTestModel();
}

} // namespace

PatientTestView::PatientTestView(QWidget *page)
    : PatientTableView(page)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    auto *deleteAction = new QAction(this);
    m_menu = new QMenu(this);
    m_menu->addAction(deleteAction);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // A sample's few tests: their columns as wide as what they show.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tests()->setSort(Tests::TestIdColumn, Qt::AscendingOrder);
    tests()->setFilter(kNoTests);
    // The view shows the plain test model through the page's look; rows stay the model's.
    m_shown = new PatientTestDisplayModel(this);
    m_shown->setSourceModel(tests());
    setModel(m_shown);
    m_delegate = new PatientTestDelegate(page);
    setItemDelegate(m_delegate);
    for (int column : {Tests::PatientUidColumn, Tests::TestIdColumn, Tests::MarkColumn,
                       Tests::LinearityLowColumn, Tests::LinearityHighColumn})
        hideColumn(column);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        setFocus();
        viewport()->update();
    });
    // The tick of a test's name.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == Tests::TestNameColumn)
            update(index);
    });
    connect(this, &QTableView::customContextMenuRequested, this,
            &PatientTestView::showContextMenu);
    connect(deleteAction, &QAction::triggered, this, &PatientTestView::deleteTest);
    // Checked once the view has let the editor go, whichever way it was closed.
    m_delegate->setEditorClosedHandler([this] {
        QTimer::singleShot(0, this, &PatientTestView::revertUnnamedAddedRow);
    });
}

void PatientTestView::retranslate()
{
    // In the page's translation context, where the text has always been.
    m_menu->actions().constFirst()->setText(
        QCoreApplication::translate("PatientInfoWidget", "删 除"));
    // The look shows the Chinese names in the result's column.
    setColumnHidden(Tests::ResultColumn,
                    LanguageSetting::instance().language() != LanguageSetting::Chinese);
}

void PatientTestView::showSample(const SampleKey &key)
{
    tests()->setSample(key);
    tests()->setSort(Tests::TestIdColumn, Qt::AscendingOrder);
    tests()->select();
    m_delegate->setCurrentSample(key);
}

void PatientTestView::showNoSample()
{
    m_delegate->setCurrentSample(SampleKey());
    if (tests()->filter() != kNoTests)
        tests()->setFilter(kNoTests);
}

void PatientTestView::tickAllBut(const QStringList &leftOut)
{
    PatientTestSqlTableModel *model = tests();
    while (model->canFetchMore())
        model->fetchMore();
    for (int test = 0; test < model->rowCount(); ++test) {
        const QString name = model->record(test).value(Tests::Test_Name).toString();
        model->setCheckState(test, leftOut.contains(name) ? Qt::Unchecked : Qt::Checked);
    }
}

void PatientTestView::addTest(const SampleKey &sample)
{
    // The test goes to the sample the form shows, whose tests are listed. Its key is at hand:
    // a test row's UID cannot tell where a machine number of another length begins.
    PatientTestSqlTableModel *model = tests();
    if (model->rowCount() == 0 || !sample.isValid())
        return;
    const int testId = m_samples.addTest(sample);
    if (testId < 0)
        return;
    model->select();
    while (model->canFetchMore())
        model->fetchMore();
    m_addedTestId = testId;
    m_addedTestSample = sample;
    emit nameEditorOpened();
    const QModelIndex name = m_shown->mapFromSource(model->index(model->rowCount() - 1, 2));
    selectionModel()->select(name,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setCurrentIndex(name);
    setFocus();
    edit(name);
}

void PatientTestView::revertUnnamedAddedRow()
{
    // The added row is stored at once, nameless; one whose editor closed without a valid
    // name is no test: it goes again.
    const int testId = m_addedTestId;
    m_addedTestId = -1;
    if (testId >= 0 && m_samples.removeUnnamedTest(m_addedTestSample, testId).isStored())
        tests()->select();
    emit editorClosed();
}

void PatientTestView::showContextMenu(const QPoint &pos)
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return;
    const QString name = tests()->index(m_shown->mapToSource(index).row(), 2).data().toString();
    // An empty row can be removed too: it is what an interrupted add leaves.
    if (!name.isEmpty() && GlobalVariable::gs_testnames.contains(name, Qt::CaseInsensitive))
        return;
    setCurrentIndex(index);
    m_menu->popup(QCursor::pos());
}

void PatientTestView::deleteTest()
{
    const QModelIndex index = m_shown->mapToSource(currentIndex());
    if (index.isValid())
        tests()->removeRow(index.row());
    tests()->select();
}
