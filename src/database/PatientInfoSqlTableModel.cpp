#include "database/PatientInfoSqlTableModel.h"

#include <QColor>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>

namespace {
const int kNameColumn = 0;
const int kCheckTimeColumn = 5;
const int kErrcodeColumn = 13;
const int kMachineColumn = 14;
const int kInterferenceBits = 7;
}

PatientInfoSqlTableModel::PatientInfoSqlTableModel()
    : QSqlTableModel(nullptr, QSqlDatabase::database())
{
}

QColor PatientInfoSqlTableModel::interferenceColor()
{
    return QColor(255, 148, 150);
}

QColor PatientInfoSqlTableModel::plainColor()
{
    return QColor(255, 255, 224);
}

SampleKey PatientInfoSqlTableModel::sampleKey(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QVariant time = QSqlTableModel::data(index(row, kCheckTimeColumn));
    const QVariant machine = QSqlTableModel::data(index(row, kMachineColumn));
    return {time.toLongLong(), machine.toString()};
}

QSqlRecord PatientInfoSqlTableModel::storedRecord(int row)
{
    if (row < 0 || row >= rowCount())
        return {};
    // Without a key (a file that still holds a sample twice) one row cannot be read again.
    if (!primaryKey().isEmpty()) {
        // Read again only a row that is still there: the model would otherwise show the row
        // as removed and hand back a record without values.
        QSqlQuery q(database());
        const QSqlRecord key = primaryValues(row);
        q.prepare(QStringLiteral("SELECT count(*) FROM %1 %2")
                      .arg(database().driver()->escapeIdentifier(tableName(),
                                                                  QSqlDriver::TableName),
                           whereOf(key)));
        bindKey(q, key);
        if (!q.exec() || !q.next()) {
            setLastError(q.lastError());
            return {};
        }
        if (q.value(0).toInt() != 1) {
            setLastError(notOneRow(q.value(0).toInt()));
            return {};
        }
        q.finish();
        selectRow(row);
    }
    QSqlRecord record = this->record(row);
    // A row read again counts every field as unchanged, and setRecord would keep it so.
    for (int field = 0; field < record.count(); ++field)
        record.setGenerated(field, true);
    return record;
}

QString PatientInfoSqlTableModel::whereOf(const QSqlRecord &key) const
{
    return database().driver()->sqlStatement(QSqlDriver::WhereStatement, tableName(), key, true);
}

void PatientInfoSqlTableModel::bindKey(QSqlQuery &query, const QSqlRecord &key)
{
    // The condition says IS NULL for a null value and binds no value for it.
    for (int i = 0; i < key.count(); ++i) {
        if (key.isGenerated(i) && !key.isNull(i))
            query.addBindValue(key.value(i));
    }
}

QSqlError PatientInfoSqlTableModel::notOneRow(int rows)
{
    return QSqlError(tr("数据库中有 %1 条该样本的记录, 应为 1 条, 未保存").arg(rows), QString(),
                     QSqlError::StatementError);
}

int PatientInfoSqlTableModel::checkState(int row) const
{
    return m_checkStates.value(sampleKey(row), Qt::Unchecked) == Qt::Checked ? Qt::Checked
                                                                             : Qt::Unchecked;
}

void PatientInfoSqlTableModel::setCheckState(int row, int state)
{
    if (row < 0 || row >= rowCount())
        return;
    m_checkStates.insert(sampleKey(row), state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    const QModelIndex cell = index(row, kNameColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void PatientInfoSqlTableModel::setAllCheckStates(int state)
{
    while (canFetchMore())
        fetchMore();
    for (int row = 0; row < rowCount(); ++row)
        m_checkStates.insert(sampleKey(row), state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    if (rowCount() > 0)
        emit dataChanged(index(0, kNameColumn), index(rowCount() - 1, kNameColumn),
                         {Qt::CheckStateRole});
}

QList<int> PatientInfoSqlTableModel::checkedRows()
{
    while (canFetchMore())
        fetchMore();
    QList<int> rows;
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
    const QVariant value = QSqlTableModel::data(index, role);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role == Qt::DisplayRole && index.column() == kCheckTimeColumn && value.isValid()) {
        static const QTimeZone shanghai("Asia/Shanghai");
        const qint64 seconds = value.toUInt();
        return QDateTime::fromSecsSinceEpoch(seconds, shanghai)
            .toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    }
    if (role == Qt::BackgroundRole) {
        const int code = QSqlTableModel::data(this->index(index.row(), kErrcodeColumn)).toInt();
        return (code & kInterferenceBits) ? interferenceColor() : plainColor();
    }
    if (role == Qt::CheckStateRole && index.column() == kNameColumn)
        return checkState(index.row());
    return value;
}

bool PatientInfoSqlTableModel::setData(const QModelIndex &index, const QVariant &value,
                                       int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == kNameColumn) {
        if (value.toInt() == Qt::Checked) {
            m_checkStates.insert(sampleKey(index.row()), Qt::Checked);
        } else {
            m_checkStates.insert(sampleKey(index.row()), Qt::Unchecked);
            emit Signals_setCheckBoxPrintallUn();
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
    if (index.column() == kNameColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool PatientInfoSqlTableModel::updateRowInTable(int row, const QSqlRecord &values)
{
    QSqlRecord changed(values);
    emit beforeUpdate(row, changed);
    return changeOneRow(QSqlDriver::UpdateStatement, changed, primaryValues(row));
}

bool PatientInfoSqlTableModel::deleteRowFromTable(int row)
{
    emit beforeDelete(row);
    return changeOneRow(QSqlDriver::DeleteStatement, QSqlRecord(), primaryValues(row));
}

bool PatientInfoSqlTableModel::changeOneRow(QSqlDriver::StatementType type,
                                            const QSqlRecord &values, const QSqlRecord &where)
{
    QSqlDatabase db = database();
    const QSqlDriver *driver = db.driver();
    const QString statement =
        driver->sqlStatement(type, tableName(), type == QSqlDriver::DeleteStatement
                                                    ? QSqlRecord() : values, true);
    const QString condition = whereOf(where);
    if (statement.isEmpty() || condition.isEmpty()) {
        setLastError(QSqlError(QStringLiteral("No Fields to update"), QString(),
                               QSqlError::StatementError));
        return false;
    }
    // A savepoint works inside a caller's transaction and outside one alike.
    QSqlQuery guard(db);
    if (!guard.exec(QStringLiteral("SAVEPOINT patient_row"))) {
        setLastError(guard.lastError());
        return false;
    }
    QSqlQuery change(db);
    change.prepare(statement + QLatin1Char(' ') + condition);
    for (int i = 0; i < values.count(); ++i) {
        if (type == QSqlDriver::UpdateStatement && values.isGenerated(i))
            change.addBindValue(values.value(i));
    }
    bindKey(change, where);
    bool ok = change.exec();
    QSqlError error = change.lastError();
    // A removal that finds nothing leaves what was asked for: the sample is gone.
    const int affected = change.numRowsAffected();
    if (ok && (affected > 1 || (affected == 0 && type != QSqlDriver::DeleteStatement))) {
        ok = false;
        error = notOneRow(affected);
    }
    change.finish();
    if (!ok)
        guard.exec(QStringLiteral("ROLLBACK TO patient_row"));
    guard.exec(QStringLiteral("RELEASE patient_row"));
    if (!ok)
        setLastError(error);
    return ok;
}
