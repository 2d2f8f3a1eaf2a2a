/*
 * Keeps the print ticks of the listed tests beside their stored rows and sends row writes to the
 * sample store. Ticks live in a hash under a key built from the row's stored texts, and data(),
 * setData() and checkedRows() find a row's tick through that key. setSample() sets both the filter
 * and the sample key that writeToStore() prefers over one parsed from the UID, while setFilter()
 * drops that key.
 */
#include "database/PatientTestSqlTableModel.h"

#include "database/SampleStore.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "foundation/GlobalVariable.h"

#include <QSqlDatabase>
#include <QSqlRecord>

namespace Tests = PatientTestTable;

PatientTestSqlTableModel::PatientTestSqlTableModel()
    : StoreWrittenTableModel(nullptr, QSqlDatabase::database())
{
}

void PatientTestSqlTableModel::setSample(const SampleKey &key)
{
    // The base class is called directly because this class's own setFilter() would clear m_sample.
    QSqlTableModel::setFilter(SqlText::equals(Tests::Patient_UID, key.patientUid()));
    m_sample = key;
}

void PatientTestSqlTableModel::setFilter(const QString &filter)
{
    m_sample = SampleKey();
    QSqlTableModel::setFilter(filter);
}

QString PatientTestSqlTableModel::orderByClause() const
{
    const QString sort = QSqlTableModel::orderByClause();
    // rowid breaks ties between equal sort values. Without a sort nothing is appended, as a clause
    // that starts with a comma would be invalid SQL.
    return sort.isEmpty() ? sort : sort + QStringLiteral(", rowid");
}

QString PatientTestSqlTableModel::storedText(int row, int column) const
{
    return QSqlTableModel::data(index(row, column)).toString();
}

QString PatientTestSqlTableModel::rowKey(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    // The 0x1f separator keeps neighbouring texts from running together: UID "1" with test "23"
    // and UID "12" with test "3" give different keys. The name is lowered, so its case does not
    // matter.
    return storedText(row, Tests::PatientUidColumn) + QChar(0x1f)
           + storedText(row, Tests::TestIdColumn) + QChar(0x1f)
           + storedText(row, Tests::TestNameColumn).toLower();
}

int PatientTestSqlTableModel::checkState(int row) const
{
    // Only Qt::Checked counts as ticked; a stored 1 (partially checked) reads as unticked.
    return m_checkStates.value(rowKey(row), Qt::Checked) == Qt::Checked ? Qt::Checked
                                                                        : Qt::Unchecked;
}

void PatientTestSqlTableModel::setCheckState(int row, int state)
{
    if (row < 0 || row >= rowCount())
        return;
    m_checkStates.insert(rowKey(row), state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    const QModelIndex cell = index(row, Tests::TestNameColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

QList<int> PatientTestSqlTableModel::checkedRows()
{
    // rowCount() counts only the rows fetched so far, so the loop below would miss the ticks of
    // later ones.
    while (canFetchMore())
        fetchMore();
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (checkState(row) == Qt::Checked)
            rows << row;
    }
    return rows;
}

bool PatientTestSqlTableModel::isLocalTest(const QString &name) const
{
    return !name.isEmpty() && GlobalVariable::gs_testnames.contains(name, Qt::CaseInsensitive);
}

QVariant PatientTestSqlTableModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid() && role == Qt::CheckStateRole && index.column() == Tests::TestNameColumn)
        return checkState(index.row());
    return QSqlTableModel::data(index, role);
}

bool PatientTestSqlTableModel::setData(const QModelIndex &index, const QVariant &value,
                                       int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == Tests::TestNameColumn) {
        const QString key = rowKey(index.row());
        if (value.toInt() == Qt::Checked) {
            m_checkStates.insert(key, Qt::Checked);
        } else {
            // The untick is stored first because a row without an entry counts as ticked. With
            // test A unticked and B ticked, unticking B leaves none, so B is ticked again;
            // dataChanged then makes the view redraw it.
            m_checkStates.insert(key, Qt::Unchecked);
            // The last ticked test of a sample cannot be unticked.
            bool anyTicked = false;
            for (int row = 0; row < rowCount() && !anyTicked; ++row)
                anyTicked = checkState(row) == Qt::Checked;
            if (!anyTicked)
                m_checkStates.insert(key, Qt::Checked);
        }
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return QSqlTableModel::setData(index, value, role);
}

Qt::ItemFlags PatientTestSqlTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A name outside gs_testnames, or an empty one, opens every column for editing and ticking.
    if (!isLocalTest(storedText(index.row(), Tests::TestNameColumn)))
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
               | Qt::ItemIsUserCheckable;
    switch (index.column()) {
    case Tests::TestNameColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    case Tests::LowLimitColumn: // the page shows the result there
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    // Without ItemIsEnabled a view starts no editor here, even though ItemIsEditable is set.
    default:
        return Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
}

StoreResult PatientTestSqlTableModel::writeToStore(QSqlDriver::StatementType type,
                                                   const QSqlRecord &values,
                                                   const QSqlRecord &where, int row)
{
    // A negative row has no cells to read, so the UID comes from the values being written.
    const QString patientUid = row < 0 ? values.value(Tests::Patient_UID).toString()
                                       : storedText(row, Tests::PatientUidColumn);
    // A UID alone cannot tell where a machine number of another length than six begins (its
    // characters may be hexadecimal digits too): the listed sample's own key names it.
    const SampleKey sample = m_sample.isValid() && patientUid == m_sample.patientUid()
                                 ? m_sample
                                 : SampleKey::fromPatientUid(patientUid);
    return SampleStore::instance()->writeTestRow(type, values, where, sample);
}
