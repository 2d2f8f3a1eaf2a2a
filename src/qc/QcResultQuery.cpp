#include "qc/QcResultQuery.h"

#include "foundation/LogCategories.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <climits>
#include <cmath>

namespace {

// The numeric columns are doubles; a value that is no finite number reads 0.
qint64 wholeNumber(const QVariant &value)
{
    const double d = value.toDouble();
    return std::isfinite(d) && std::fabs(d) < 9e15 ? qint64(std::llround(d)) : 0;
}

const char kSelect[] =
    "SELECT Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, Panel_Lot, Test_Name, Test_Result, "
    "Test_Unit, Target_Common, SD_Common, Target_SI, SD_SI FROM Table_QCResult";
}

QcResultQuery::QcResultQuery(QSqlDatabase db) : m_db(db)
{
}

QString QcResultQuery::whereClause(const Filter &filter, QVariantList *values)
{
    QStringList conditions;
    const auto add = [&](const QString &condition, const QVariant &value) {
        conditions << condition;
        values->append(value);
    };
    if (filter.from)
        add(QStringLiteral("Sample_ChkDatetime >= ?"), *filter.from);
    if (filter.to)
        add(QStringLiteral("Sample_ChkDatetime <= ?"), *filter.to);
    if (filter.chkDatetime)
        add(QStringLiteral("Sample_ChkDatetime = ?"), *filter.chkDatetime);
    if (filter.machineId)
        add(QStringLiteral("Machine_ID = ?"), *filter.machineId);
    if (filter.panelIds) {
        if (filter.panelIds->isEmpty()) {
            conditions << QStringLiteral("0");
        } else {
            QStringList marks;
            for (int id : *filter.panelIds) {
                marks << QStringLiteral("?");
                values->append(id);
            }
            conditions << QStringLiteral("Panel_ID IN (%1)").arg(marks.join(QLatin1Char(',')));
        }
    }
    if (filter.lot)
        add(QStringLiteral("Lot = ?"), *filter.lot);
    if (filter.testName)
        add(QStringLiteral("Test_Name = ?"), *filter.testName);
    if (conditions.isEmpty())
        return QString();
    return QStringLiteral(" WHERE ") + conditions.join(QLatin1String(" AND "));
}

QVector<QcResultRow> QcResultQuery::rowsOf(const Filter &filter)
{
    QVector<QcResultRow> rows;
    QcResultQuery().read(filter, &rows);
    return rows;
}

bool QcResultQuery::exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    query.setForwardOnly(true);
    if (query.prepare(sql)) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
    }
    m_error = query.lastError().text();
    qCWarning(lcQc).noquote() << "qc: cannot read QC results:" << m_error;
    return false;
}

QVariantList QcResultQuery::valuesOf(Column column, const Filter &filter)
{
    const char *name = column == Column::MachineId ? "Machine_ID"
                       : column == Column::PanelId ? "Panel_ID"
                                                   : "Lot";
    QVariantList values;
    const QString sql = QStringLiteral("SELECT %1 FROM Table_QCResult%2 GROUP BY %1 "
                                       "ORDER BY MAX(Sample_ChkDatetime) DESC, MAX(rowid) DESC")
                            .arg(QLatin1String(name), whereClause(filter, &values));
    QcResultQuery reader;
    QSqlQuery query(reader.m_db);
    QVariantList out;
    if (!reader.exec(query, sql, values))
        return out;
    while (query.next())
        out << (column == Column::PanelId ? QVariant(int(wholeNumber(query.value(0))))
                                          : QVariant(query.value(0).toString()));
    return out;
}

bool QcResultQuery::newestOf(const Filter &filter, QcResultRow *row)
{
    QVector<QcResultRow> rows;
    QcResultQuery reader;
    if (!reader.read(filter, &rows, 1) || rows.isEmpty())
        return false;
    *row = rows.first();
    return true;
}

bool QcResultQuery::read(const Filter &filter, QVector<QcResultRow> *rows, int limit)
{
    rows->clear();
    m_error.clear();
    QVariantList values;
    QString sql = QLatin1String(kSelect) + whereClause(filter, &values)
        + QStringLiteral(" ORDER BY Sample_ChkDatetime DESC, rowid DESC");
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    QSqlQuery query(m_db);
    if (!exec(query, sql, values))
        return false;
    while (query.next()) {
        QcResultRow row;
        row.machineId = query.value(0).toString();
        row.lot = query.value(1).toString();
        row.chkDatetime = wholeNumber(query.value(2));
        row.panelId = int(qBound<qint64>(INT_MIN, wholeNumber(query.value(3)), INT_MAX));
        row.panelLot = query.value(4).toString();
        row.testName = query.value(5).toString();
        row.result = query.value(6).toDouble();
        row.unit = query.value(7).toString();
        row.targetCommon = query.value(8).toDouble();
        row.sdCommon = query.value(9).toDouble();
        row.targetSi = query.value(10).toDouble();
        row.sdSi = query.value(11).toDouble();
        rows->append(row);
    }
    return true;
}
