/*
 * Builds a SELECT on the QC result table from the optional parts of a filter and turns the answer
 * into typed values. whereClause() writes the conditions and collects their values in step; read()
 * and valuesOf() add the ordering and pass both to exec(), which records an error for the reader.
 * The static functions each make a reader of their own on the default connection, so their callers
 * get no error text.
 */
#include "qc/QcResultQuery.h"

#include "database/BoundQuery.h"
#include "database/TableNames.h"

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
    // The size check comes before the rounding because llround has no defined result for a number
    // outside its range. Below 9e15 a double still holds every whole number exactly.
    const double d = value.toDouble();
    return std::isfinite(d) && std::fabs(d) < 9e15 ? qint64(std::llround(d)) : 0;
}

// read() fetches these columns by position, 0 to 11, so a column added or moved here must be moved
// there too.
const char kSelect[] =
    "SELECT Machine_ID, Lot, Sample_ChkDatetime, Panel_ID, Panel_Lot, Test_Name, Test_Result, "
    "Test_Unit, Target_Common, SD_Common, Target_SI, SD_SI FROM Table_QCResult";
}

QcResultQuery::QcResultQuery(QSqlDatabase db) : m_db(db)
{
}

// Each condition adds its mark and its value together, which keeps the two in the same order. The
// values are appended to whatever the list already holds, so callers pass an empty one.
QString QcResultQuery::whereClause(const Filter &filter, QVariantList *values)
{
    QStringList conditions;
    const auto add = [&](QLatin1String column, const char *comparison, const QVariant &value) {
        conditions << column + QLatin1Char(' ') + QLatin1String(comparison) + QLatin1String(" ?");
        values->append(value);
    };
    namespace Results = QcResultTable;
    if (filter.from)
        add(Results::Sample_ChkDatetime, ">=", *filter.from);
    if (filter.to)
        add(Results::Sample_ChkDatetime, "<=", *filter.to);
    if (filter.chkDatetime)
        add(Results::Sample_ChkDatetime, "=", *filter.chkDatetime);
    if (filter.machineId)
        add(Results::Machine_ID, "=", *filter.machineId);
    if (filter.panelIds) {
        if (filter.panelIds->isEmpty()) {
            // A condition that is false for every row. Leaving it out would select all panels
            // instead of none.
            conditions << QStringLiteral("0");
        } else {
            QStringList marks;
            for (int id : *filter.panelIds) {
                marks << QStringLiteral("?");
                values->append(id);
            }
            conditions << QStringLiteral("%1 IN (%2)")
                              .arg(Results::Panel_ID, marks.join(QLatin1Char(',')));
        }
    }
    if (filter.lot)
        add(Results::Lot, "=", *filter.lot);
    if (filter.testName)
        add(Results::Test_Name, "=", *filter.testName);
    // No condition gives no WHERE at all, and the query covers the whole table.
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
    // Both the check on the result and the error text need the same query object, so the caller
    // creates it and passes it in.
    if (BoundQuery::exec(query, sql, values, "qc: cannot read QC results:"))
        return true;
    m_error = query.lastError().text();
    return false;
}

QVariantList QcResultQuery::valuesOf(Column column, const Filter &filter)
{
    const QLatin1String name = column == Column::MachineId ? QcResultTable::Machine_ID
                               : column == Column::PanelId ? QcResultTable::Panel_ID
                                                           : QcResultTable::Lot;
    QVariantList values;
    // Grouping gives one row per value, and the newest check time in each group orders them; equal
    // times fall back to the highest rowid. If lot A was last run at 100 and lot B at 200, B comes
    // first. The call to whereClause() also fills the values bound below.
    const QString sql = QStringLiteral("SELECT %1 FROM Table_QCResult%2 GROUP BY %1 "
                                       "ORDER BY MAX(Sample_ChkDatetime) DESC, MAX(rowid) DESC")
                            .arg(name, whereClause(filter, &values));
    QcResultQuery reader;
    QSqlQuery query(reader.m_db);
    QVariantList out;
    if (!reader.exec(query, sql, values))
        return out;
    // Panel numbers come from a numeric column and are handed on as int, machine numbers and lots
    // as text.
    while (query.next())
        out << (column == Column::PanelId ? QVariant(int(wholeNumber(query.value(0))))
                                          : QVariant(query.value(0).toString()));
    return out;
}

bool QcResultQuery::newestOf(const Filter &filter, QcResultRow *row)
{
    QVector<QcResultRow> rows;
    QcResultQuery reader;
    // A limit of 1 is enough because read() sorts newest first. On false, the caller's row is left
    // untouched.
    if (!reader.read(filter, &rows, 1) || rows.isEmpty())
        return false;
    *row = rows.first();
    return true;
}

bool QcResultQuery::read(const Filter &filter, QVector<QcResultRow> *rows, int limit)
{
    // Cleared before the query runs, so a refused read leaves an empty list rather than the rows
    // of an earlier one.
    rows->clear();
    m_error.clear();
    QVariantList values;
    QString sql = QLatin1String(kSelect) + whereClause(filter, &values)
        + QStringLiteral(" ORDER BY Sample_ChkDatetime DESC, rowid DESC");
    // The limit is an int, so it is written straight into the text and needs no mark. Zero or less
    // reads every row.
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
        // Clamped while still 64 bits wide: a stored 3000000000 becomes 2147483647 instead of
        // wrapping to a negative panel number.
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
