#include "database/PatientTestSqlTableModel.h"

#include "database/AccessInterface.h"
#include "database/SampleStore.h"
#include "foundation/GlobalVariable.h"

#include <QColor>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const int kUidColumn = 0;
const int kTestIdColumn = 1;
const int kNameColumn = 2;
const int kResultColumn = 3;
const int kLowColumn = 4;
const int kHighColumn = 5;
const int kUnitColumn = 6;
const int kMarkColumn = 7;

const int kQualitativeFirst = 100001;
const int kQualitativeLast = 100004;

bool isQualitativeCode(double result)
{
    return result == 100001 || result == 100002 || result == 100003 || result == 100004;
}

QString limitText(double value)
{
    return QString::number(value, 'g', 6);
}
} // namespace

PatientTestSqlTableModel::PatientTestSqlTableModel()
    : StoreWrittenTableModel(nullptr, QSqlDatabase::database())
{
}

QColor PatientTestSqlTableModel::belowColor() { return QColor(192, 192, 255); }
QColor PatientTestSqlTableModel::aboveColor() { return QColor(255, 148, 150); }
QColor PatientTestSqlTableModel::noValueColor() { return QColor(0, 255, 0); }
QColor PatientTestSqlTableModel::plainColor() { return QColor(255, 255, 224); }
QColor PatientTestSqlTableModel::addedTestColor() { return QColor(254, 246, 99); }

QString PatientTestSqlTableModel::storedText(int row, int column) const
{
    return QSqlTableModel::data(index(row, column)).toString();
}

double PatientTestSqlTableModel::storedNumber(int row, int column) const
{
    return QSqlTableModel::data(index(row, column)).toDouble();
}

QString PatientTestSqlTableModel::rowKey(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return storedText(row, kUidColumn) + QChar(0x1f) + storedText(row, kTestIdColumn)
           + QChar(0x1f) + storedText(row, kNameColumn).toLower();
}

int PatientTestSqlTableModel::checkState(int row) const
{
    return m_checkStates.value(rowKey(row), Qt::Checked) == Qt::Checked ? Qt::Checked
                                                                        : Qt::Unchecked;
}

void PatientTestSqlTableModel::setCheckState(int row, int state)
{
    if (row < 0 || row >= rowCount())
        return;
    m_checkStates.insert(rowKey(row), state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    const QModelIndex cell = index(row, kNameColumn);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

QList<int> PatientTestSqlTableModel::checkedRows()
{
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

bool PatientTestSqlTableModel::lookUpItem(const QString &name, QSqlRecord *item) const
{
    // Read with a query of its own: re-filtering the shared item model from a paint would
    // reselect it under the dictionary editor and drop the operator's unsaved entries.
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT * FROM Table_Item WHERE Name_EN = ? COLLATE NOCASE "
                             "ORDER BY rowid LIMIT 1"));
    q.addBindValue(name);
    if (!q.exec() || !q.next())
        return false;
    *item = q.record();
    return true;
}

void PatientTestSqlTableModel::correct(int row, int column, const QVariant &value) const
{
    // Corrections go through the shared instance, which is this model, as the page sees it.
    PatientTestSqlTableModel *shared = AccessInterface::instance()->patientTestModel();
    if (!shared)
        return;
    shared->QSqlTableModel::setData(shared->index(row, column), value, Qt::EditRole);
    shared->submitAll();
}

QVariant PatientTestSqlTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QSqlTableModel::data(index, role);
    const int row = index.row();
    const int column = index.column();

    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);

    if (role == Qt::BackgroundRole) {
        if (!isLocalTest(storedText(row, kNameColumn)))
            return addedTestColor();
        if (column != kLowColumn)
            return plainColor();
        const double result = storedNumber(row, kResultColumn);
        if (result == 0) {
            const QString mark = storedText(row, kMarkColumn);
            if (mark.contains(QStringLiteral("≤")))
                return belowColor();
            if (mark.contains(QStringLiteral("≥")))
                return aboveColor();
            bool onlyZeros = true;
            for (const QChar c : mark)
                onlyZeros = onlyZeros && c == QLatin1Char('0');
            if (mark.contains(QLatin1String("---")) || onlyZeros)
                return noValueColor();
            return plainColor();
        }
        if (result < storedNumber(row, kLowColumn))
            return belowColor();
        if (result > storedNumber(row, kHighColumn))
            return aboveColor();
        return plainColor();
    }

    if (role == Qt::CheckStateRole && column == kNameColumn)
        return checkState(row);

    if (role != Qt::DisplayRole)
        return QSqlTableModel::data(index, role);

    const QString name = storedText(row, kNameColumn);
    switch (column) {
    case kNameColumn: {
        QSqlRecord item;
        if (lookUpItem(name, &item)) {
            const QString defined = item.value(QStringLiteral("Name_EN")).toString();
            if (defined != name) {
                correct(row, kNameColumn, defined);
                return defined;
            }
        }
        return name;
    }
    case kResultColumn: {
        const auto &names = AccessInterface::instance()->testNameMap();
        return names.contains(name) ? names.value(name) : name;
    }
    case kLowColumn: {
        const QString unitSystem =
            AccessInterface::unitSystemOf(name, storedText(row, kUnitColumn));
        const double result = storedNumber(row, kResultColumn);
        if (name == QLatin1String("A/G"))
            return QString(AccessInterface::formatResult(name, result, unitSystem)
                           + QStringLiteral("/1"));
        if (result == 0)
            return storedText(row, kMarkColumn);
        static const char *const words[] = {
            QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "阴性"),
            QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "阳性"),
            QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "假阴性"),
            QT_TRANSLATE_NOOP("PatientTestSqlTableModel", "假阳性"),
        };
        const qint64 whole = qint64(result);
        if (whole >= kQualitativeFirst && whole <= kQualitativeLast)
            return QCoreApplication::translate("PatientTestSqlTableModel",
                                               words[whole - kQualitativeFirst]);
        return AccessInterface::formatResult(name, result, unitSystem);
    }
    case kHighColumn: {
        const double result = storedNumber(row, kResultColumn);
        if (isQualitativeCode(result))
            return QString();
        QSqlRecord item;
        if (lookUpItem(name, &item)) {
            const QVariant low = item.value(QStringLiteral("LLimit"));
            const QVariant high = item.value(QStringLiteral("ULimit"));
            correct(row, kLowColumn, low);
            correct(row, kHighColumn, high);
            return QString(limitText(low.toDouble()) + QStringLiteral(" -- ")
                           + limitText(high.toDouble()));
        }
        if (result != 0 || GlobalVariable::gs_testnames.contains(name, Qt::CaseSensitive)) {
            QString text = limitText(storedNumber(row, kLowColumn)) + QStringLiteral(" -- ")
                           + limitText(storedNumber(row, kHighColumn));
            if (name == QLatin1String("A/G"))
                text += QStringLiteral("/1");
            return text;
        }
        return QString();
    }
    case kUnitColumn: {
        if (isQualitativeCode(storedNumber(row, kResultColumn)))
            return QString();
        QSqlRecord item;
        if (lookUpItem(name, &item)) {
            const QString unit = item.value(QStringLiteral("Unit")).toString();
            correct(row, kUnitColumn, unit);
            return unit;
        }
        return storedText(row, kUnitColumn);
    }
    default:
        return QSqlTableModel::data(index, role);
    }
}

bool PatientTestSqlTableModel::setData(const QModelIndex &index, const QVariant &value,
                                       int role)
{
    if (!index.isValid())
        return false;
    if (role == Qt::CheckStateRole && index.column() == kNameColumn) {
        const QString key = rowKey(index.row());
        if (value.toInt() == Qt::Checked) {
            m_checkStates.insert(key, Qt::Checked);
        } else {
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
    if (!isLocalTest(storedText(index.row(), kNameColumn)))
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
               | Qt::ItemIsUserCheckable;
    switch (index.column()) {
    case kNameColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    case kLowColumn:
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    default:
        return Qt::ItemIsSelectable | Qt::ItemIsEditable;
    }
}

StoreResult PatientTestSqlTableModel::writeToStore(QSqlDriver::StatementType type,
                                                   const QSqlRecord &values,
                                                   const QSqlRecord &where, int row)
{
    const QString patientUid = row < 0 ? values.value(QStringLiteral("Patient_UID")).toString()
                                       : storedText(row, kUidColumn);
    return SampleStore::instance()->writeTestRow(type, values, where,
                                                 SampleKey::fromPatientUid(patientUid));
}
