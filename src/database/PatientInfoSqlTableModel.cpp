/*
 * Serves the rows of Table_PatientInfo to views and lays tick boxes over them that live in memory,
 * not in the database. Callers speak in row numbers; sampleKey() turns each into the sample's key,
 * under which ticks are stored and looked up. Row writes are handed to SampleStore. The two filter
 * questions go straight to the database, because the model itself knows only the rows fetched so
 * far.
 */
#include "database/PatientInfoSqlTableModel.h"

#include "database/SampleStore.h"
#include "database/TableNames.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// The tick box sits in the name column.
constexpr int kTickColumn = PatientInfoTable::PatientNameColumn;
}

// The default connection must be registered before the model is constructed.
PatientInfoSqlTableModel::PatientInfoSqlTableModel()
    : StoreWrittenTableModel(nullptr, QSqlDatabase::database())
{
}

SampleKey PatientInfoSqlTableModel::sampleKey(int row) const
{
    // A negative row or one not fetched yet gives a default key.
    if (row < 0 || row >= rowCount())
        return {};
    const QVariant time = QSqlTableModel::data(index(row, PatientInfoTable::ChkDatetimeColumn));
    const QVariant machine = QSqlTableModel::data(index(row, PatientInfoTable::MachineIdColumn));
    return {time.toLongLong(), machine.toString()};
}

// Scans the fetched rows one by one, so -1 does not mean that the filter leaves the sample out;
// filterTakes() answers that.
int PatientInfoSqlTableModel::rowOfSample(const SampleKey &key) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (sampleKey(row) == key)
            return row;
    }
    return -1;
}

bool PatientInfoSqlTableModel::filterTakes(const SampleKey &key) const
{
    // The filter is the model's own, built from outside text only through SqlText.
    QString sql = QStringLiteral("SELECT 1 FROM Table_PatientInfo "
                                 "WHERE Sample_ChkDatetime = ? AND Machine_ID = ?");
    // The brackets keep an OR inside the filter from escaping the key test: k AND (a OR b), not k
    // AND a OR b. An empty filter adds nothing, since empty brackets are not valid SQL.
    if (!filter().isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(filter());
    QSqlQuery q(database());
    q.prepare(sql + QStringLiteral(" LIMIT 1"));
    q.addBindValue(key.chkDatetime);
    q.addBindValue(key.machineId);
    return q.exec() && q.next();
}

bool PatientInfoSqlTableModel::filterTakesMoreThan(int rows) const
{
    QString sql = QStringLiteral("SELECT 1 FROM Table_PatientInfo");
    if (!filter().isEmpty())
        sql += QStringLiteral(" WHERE %1").arg(filter());
    QSqlQuery q(database());
    // Skips `rows` matches and asks for one more: with rows = 100, only a 101st match gives true.
    // A failed query answers false, the same as too few matches.
    q.prepare(sql + QStringLiteral(" LIMIT 1 OFFSET ?"));
    q.addBindValue(rows);
    return q.exec() && q.next();
}

int PatientInfoSqlTableModel::checkState(int row) const
{
    return m_checkStates.value(sampleKey(row), Qt::Unchecked) == Qt::Checked ? Qt::Checked
                                                                             : Qt::Unchecked;
}

void PatientInfoSqlTableModel::setCheckState(int row, int state)
{
    // Without this check a tick for a row out of range would be stored under the default key.
    if (row < 0 || row >= rowCount())
        return;
    m_checkStates.insert(sampleKey(row), state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    const QModelIndex cell = index(row, kTickColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void PatientInfoSqlTableModel::setAllCheckStates(int state)
{
    // rowCount() covers only fetched rows, so without this loop the later ones would keep their
    // old state. Ticks of samples outside the filter are left alone.
    while (canFetchMore())
        fetchMore();
    for (int row = 0; row < rowCount(); ++row)
        m_checkStates.insert(sampleKey(row), state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    if (rowCount() > 0)
        emit dataChanged(index(0, kTickColumn), index(rowCount() - 1, kTickColumn),
                         {Qt::CheckStateRole});
}

QList<int> PatientInfoSqlTableModel::checkedRows()
{
    while (canFetchMore())
        fetchMore();
    QList<int> rows;
    // Unticked samples can have entries too, so a hash that is not empty still needs the scan.
    if (m_checkStates.isEmpty())
        return rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (checkState(row) == Qt::Checked)
            rows << row;
    }
    return rows;
}

QVariant PatientInfoSqlTableModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == kTickColumn)
        return checkState(index.row());
    return QSqlTableModel::data(index, role);
}

bool PatientInfoSqlTableModel::setData(const QModelIndex &index, const QVariant &value,
                                       int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == kTickColumn) {
        if (value.toInt() == Qt::Checked) {
            m_checkStates.insert(sampleKey(index.row()), Qt::Checked);
        } else {
            m_checkStates.insert(sampleKey(index.row()), Qt::Unchecked);
            emit sampleUnticked();
        }
        emit dataChanged(index, index, {Qt::CheckStateRole});
    }
    return QSqlTableModel::setData(index, value, role);
}

Qt::ItemFlags PatientInfoSqlTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    if (index.column() == kTickColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

StoreResult PatientInfoSqlTableModel::writeToStore(QSqlDriver::StatementType type,
                                                   const QSqlRecord &values,
                                                   const QSqlRecord &where, int row)
{
    // With a negative row there is no model row to ask, so the key comes from the values to be
    // written.
    const SampleKey key = row >= 0
        ? sampleKey(row)
        : SampleKey{values.value(PatientInfoTable::Sample_ChkDatetime).toLongLong(),
                    values.value(PatientInfoTable::Machine_ID).toString()};
    return SampleStore::instance()->writePatientRow(type, values, where, key);
}
