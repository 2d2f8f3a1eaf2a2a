#include "patient/ui/PatientListView.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "patient/DayRange.h"
#include "patient/ui/PatientInfoDisplayModel.h"

namespace {

// The list until the page's day is chosen. The shared model comes unfiltered (the first
// rows of every sample ever stored), and a view fitting its columns to those rows costs a
// start-up time that grows with the database.
const QString kNoPatients = QStringLiteral("0 = 1");

PatientInfoSqlTableModel *patients()
{
    return AccessInterface::instance()->patientInfoModel();
}

} // namespace

PatientListView::PatientListView(QWidget *parent)
    : PatientTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    namespace Patients = PatientInfoTable;
    patients()->setSort(Patients::ChkDatetimeColumn, Qt::DescendingOrder);
    patients()->setFilter(kNoPatients);
    m_shown = new PatientInfoDisplayModel(this);
    m_shown->setSourceModel(patients());
    setModel(m_shown);
    // Name (with the tick), sex, age, case number, check time and analyzer.
    for (int column = Patients::BedIdColumn; column < Patients::ColumnCount; ++column)
        hideColumn(column);
    hideColumn(Patients::AgeUnitColumn);
    showColumn(Patients::MachineIdColumn);
}

void PatientListView::showDay(const DayRange &day, const QString &machineId)
{
    QString filter = QStringLiteral("%1 >= %2 and %1 <= %3")
                         .arg(PatientInfoTable::Sample_ChkDatetime)
                         .arg(day.first)
                         .arg(day.last);
    if (!machineId.isEmpty())
        filter = SqlText::equals(PatientInfoTable::Machine_ID, machineId)
            + QStringLiteral(" and ") + filter;
    patients()->setFilter(filter);
}

void PatientListView::showAll()
{
    patients()->setFilter(QString());
    patients()->select();
}

void PatientListView::selectRow(int row)
{
    if (row < 0)
        return;
    const QModelIndex index = m_shown->mapFromSource(patients()->index(row, 0));
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setCurrentIndex(index);
}

void PatientListView::tickAll(bool ticked)
{
    patients()->clearCheckStates();
    if (ticked)
        patients()->setAllCheckStates(Qt::Checked);
    // Ticks live beside the rows, so a repaint shows them; re-reading the model would only
    // throw away the current row.
    viewport()->update();
}

QVector<SampleKey> PatientListView::tickedSamples() const
{
    QVector<SampleKey> keys;
    for (int row : patients()->checkedRows())
        keys.append(patients()->sampleKey(row));
    return keys;
}
