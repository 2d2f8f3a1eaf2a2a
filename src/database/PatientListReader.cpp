/*
 * Builds and runs the SQL that reads the patient list of one filter, by key and in list order. A
 * read starts from a condition; listed() extends it to pass by the unlisted samples, where() sets
 * it behind the table or behind the table joined with the gone samples, and run() executes it.
 * Windows of keyed rows go through rowsBeyond(), which may first move its bound with keyAt() and
 * then lets rowsOf() fetch. Conditions are joined as plain text, so the bound values must follow
 * the order of the question marks. Only row() keeps a prepared statement from one call to the
 * next.
 */
#include "database/PatientListReader.h"

#include "database/BoundQuery.h"
#include "database/SqlText.h"
#include "database/TableNames.h"
#include "foundation/LogCategories.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

namespace P = PatientInfoTable;

// rowOf() fetches values by position and takes the key from P::ChkDatetimeColumn and
// P::MachineIdColumn, so the entries must stand in the order of the enum. The assertion below
// compares only their number.
const QLatin1String kColumns[] = {
    P::Patient_Name,      P::Patient_Sex,         P::Patient_Age,    P::Age_Unit,
    P::Patient_ID,        P::Sample_ChkDatetime,  P::Patient_BedID,  P::Patient_Office,
    P::Patient_Type,      P::Sample_Type,         P::Panel_ID,       P::Panel_Lot,
    P::Panel_Index,       P::Panel_Errcode,       P::Machine_ID,     P::Patient_Diagnosis,
    P::Patient_Remark,    P::Sample_SendDatetime, P::Submitter,      P::Operator,
    P::Reviewer,          P::Unit_Type,           P::Upload_Wire,    P::Upload_Wireless,
    P::Patient_Idcard,    P::Errcode_Grade,       P::Panel_Info,
};
static_assert(sizeof(kColumns) / sizeof(kColumns[0]) == P::ColumnCount,
              "every column of the table, in its order");

const QString kKeyed =
    QStringLiteral("Sample_ChkDatetime IS NOT NULL AND Machine_ID IS NOT NULL");
// The brackets keep the OR together when tableWhere() puts the filter and an AND in front of it.
const QString kUnkeyed = QStringLiteral("(Sample_ChkDatetime IS NULL OR Machine_ID IS NULL)");
// Row values compare as the list orders: the check time, then the machine number.
const QString kBelow = QStringLiteral(" AND (Sample_ChkDatetime, Machine_ID) < (?, ?)");
const QString kAbove = QStringLiteral(" AND (Sample_ChkDatetime, Machine_ID) > (?, ?)");
// The two inclusive bounds are for a read that starts on the very row keyAt() found, which must be
// part of the result.
const QString kFrom = QStringLiteral(" AND (Sample_ChkDatetime, Machine_ID) <= (?, ?)");
const QString kUpTo = QStringLiteral(" AND (Sample_ChkDatetime, Machine_ID) >= (?, ?)");
const QString kDown = QStringLiteral(" ORDER BY Sample_ChkDatetime DESC, Machine_ID DESC");
// An upward read sorts the other way round so that LIMIT keeps the rows nearest to the bound, not
// those at the list's top.
const QString kUp = QStringLiteral(" ORDER BY Sample_ChkDatetime ASC, Machine_ID ASC");

QVariantList boundValues(const SampleKey &key)
{
    return {key.chkDatetime, key.machineId};
}

// The keys as the rows of a VALUES list: "(check time, 'machine'), ...".
QString keyValues(const QVector<SampleKey> &keys)
{
    QStringList values;
    values.reserve(keys.size());
    // The machine number goes in with the last arg(), so a percent sign and digit within it are
    // not taken for a place to fill.
    for (const SampleKey &key : keys)
        values << QStringLiteral("(%1, %2)")
                      .arg(key.chkDatetime)
                      .arg(SqlText::literal(key.machineId));
    return values.join(QStringLiteral(", "));
}

PatientListRow rowOf(const QSqlQuery &query, bool keyed)
{
    PatientListRow row;
    row.values.reserve(P::ColumnCount);
    for (int column = 0; column < P::ColumnCount; ++column)
        row.values.append(query.value(column));
    // A row without a key keeps the default SampleKey; the list knows it by its place alone.
    if (keyed) {
        row.key = {row.values.at(P::ChkDatetimeColumn).toLongLong(),
                   row.values.at(P::MachineIdColumn).toString()};
    }
    return row;
}

} // namespace

PatientListReader::PatientListReader(QSqlDatabase db)
    : m_db(db)
{
}

const QString &PatientListReader::columnList()
{
    static const QString list = [] {
        QStringList names;
        for (const QLatin1String &column : kColumns)
            names << column;
        return names.join(QLatin1Char(','));
    }();
    return list;
}

// With gone samples, the filter applies inside the table's half only: a gone row has nothing but
// its key, and most filters could not be tested on it. The condition stands outside the union and
// so applies to both halves. The inner "1 = 1" is there because tableWhere() needs some condition
// to follow its AND.
QString PatientListReader::where(const QString &condition) const
{
    if (m_gone.isEmpty())
        return tableWhere(condition);
    return QStringLiteral(" FROM (SELECT ") + columnList() + tableWhere(QStringLiteral("1 = 1"))
        + QStringLiteral(" UNION ALL ") + goneRows() + QStringLiteral(") WHERE ") + condition;
}

QString PatientListReader::goneRows() const
{
    // The text is made once for each change of the gone samples, then shared by the reads until
    // the next change.
    if (!m_goneDue)
        return m_goneRows;
    m_goneDue = false;
    QStringList columns;
    for (int column = 0; column < P::ColumnCount; ++column) {
        // UNION ALL matches columns by position, so every column needs an entry here. SQLite names
        // the columns of a VALUES list column1 and column2, in the order keyValues() writes them:
        // check time, then machine number.
        columns << (column == P::ChkDatetimeColumn ? QStringLiteral("column1")
                    : column == P::MachineIdColumn ? QStringLiteral("column2")
                                                   : QStringLiteral("NULL"));
    }
    m_goneRows = QStringLiteral("SELECT %1 FROM (VALUES %2)")
                     .arg(columns.join(QLatin1Char(',')), keyValues(m_gone));
    return m_goneRows;
}

void PatientListReader::setGone(const QVector<SampleKey> &keys)
{
    m_gone = keys;
    m_goneDue = true;
}

void PatientListReader::dropLastGone()
{
    // where() looks at the list of keys, not at the made text, so once the last key is dropped the
    // reads go back to the plain table.
    if (m_gone.isEmpty())
        return;
    m_gone.removeLast();
    m_goneDue = true;
}

QString PatientListReader::tableWhere(const QString &condition) const
{
    // A blank filter would leave empty brackets, which is no valid SQL. A filter that is set is
    // bracketed so that an OR in it cannot take in the condition after it.
    if (m_filter.trimmed().isEmpty())
        return QStringLiteral(" FROM Table_PatientInfo WHERE ") + condition;
    return QStringLiteral(" FROM Table_PatientInfo WHERE (%1) AND ").arg(m_filter) + condition;
}

void PatientListReader::setUnlisted(const QVector<SampleKey> &keys)
{
    // Set at every sample stored, read far less often: the condition is made when a read
    // needs it.
    m_unlisted = keys;
    m_unlistedDue = true;
}

// The condition must already demand both key columns: comparing a NULL with NOT IN gives NULL, and
// the row would silently drop out.
QString PatientListReader::listed(const QString &keyedCondition) const
{
    if (m_unlistedDue) {
        m_unlistedDue = false;
        m_unlistedCondition.clear();
        if (!m_unlisted.isEmpty()) {
            m_unlistedCondition =
                QStringLiteral(" AND (Sample_ChkDatetime, Machine_ID) NOT IN (VALUES %1)")
                    .arg(keyValues(m_unlisted));
        }
    }
    return keyedCondition + m_unlistedCondition;
}

bool PatientListReader::run(QSqlQuery &query, const QString &sql,
                            const QVariantList &values) const
{
    return BoundQuery::exec(query, sql, values, "patient list:");
}

// Gives -1 on failure, so that a refused read differs from a count of zero.
int PatientListReader::countOf(const QString &condition, const QVariantList &values) const
{
    QSqlQuery query(m_db);
    if (!run(query, QStringLiteral("SELECT COUNT(*)") + where(condition), values)
        || !query.next())
        return -1;
    return query.value(0).toInt();
}

int PatientListReader::keyedCount() const
{
    return keyedCount(unkeyedCount());
}

int PatientListReader::keyedCount(int unkeyed) const
{
    // The whole count and the few rows without a key are each read from an index alone;
    // a count that tests every row for its key would take twice as long.
    const int all = countOf(QStringLiteral("1 = 1"), {});
    // A failure of either count makes the result -1; otherwise one failed count would give a
    // believable but wrong number.
    return all < 0 || unkeyed < 0 ? -1 : all - unkeyed;
}

int PatientListReader::unkeyedCount() const
{
    return countOf(kUnkeyed, {});
}

// The rows come back in list order whichever way they were read. For keys 9 8 7 6 5, reading
// upward from 5 with a limit of 2 fetches 6, 7 and returns 7, 6.
QVector<PatientListRow> PatientListReader::rowsOf(const QString &condition,
                                                  const QVariantList &values, bool upward,
                                                  int limit) const
{
    QVector<PatientListRow> rows;
    QSqlQuery query(m_db);
    // SQLite takes a negative LIMIT as no limit at all, so such a call ends here instead of
    // reading the whole list.
    if (limit <= 0
        || !run(query,
                QStringLiteral("SELECT ") + columnList() + where(listed(condition))
                    + (upward ? kUp : kDown) + QStringLiteral(" LIMIT ?"),
                values + QVariantList{limit}))
        return rows;
    rows.reserve(limit);
    while (query.next())
        rows.append(rowOf(query, true));
    if (upward)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// A skip of 0 gives the first row past the bound. The key is written only on success.
bool PatientListReader::keyAt(const QString &condition, const QVariantList &values, bool upward,
                              int skip, SampleKey *key) const
{
    // The list's index holds both columns: the rows skipped are read from it alone.
    QSqlQuery query(m_db);
    if (!run(query,
             QStringLiteral("SELECT Sample_ChkDatetime, Machine_ID") + where(listed(condition))
                 + (upward ? kUp : kDown) + QStringLiteral(" LIMIT 1 OFFSET ?"),
             values + QVariantList{skip})
        || !query.next())
        return false;
    *key = {query.value(0).toLongLong(), query.value(1).toString()};
    return true;
}

QVector<PatientListRow> PatientListReader::rowsBelow(const SampleKey *above, int skip,
                                                     int limit) const
{
    return rowsBeyond(above, skip, limit, false);
}

QVector<PatientListRow> PatientListReader::rowsAbove(const SampleKey *below, int skip,
                                                     int limit) const
{
    return rowsBeyond(below, skip, limit, true);
}

// With keys 9 8 7 6 5, a bound of 9, a skip of 2 and a limit of 2 downward, keyAt() passes 8 and 7
// and finds 6; the second read takes the rows from 6 on, giving 6, 5. Skipping among keys first
// spares fetching the full columns of the rows passed by.
QVector<PatientListRow> PatientListReader::rowsBeyond(const SampleKey *bound, int skip,
                                                      int limit, bool upward) const
{
    QString condition = kKeyed;
    QVariantList values;
    if (bound) {
        condition += upward ? kAbove : kBelow;
        values = boundValues(*bound);
    }
    if (skip > 0) {
        SampleKey start;
        // Fewer rows than the skip lie beyond the bound, or the read failed: either way there is
        // no window.
        if (!keyAt(condition, values, upward, skip, &start))
            return {};
        condition = kKeyed + (upward ? kUpTo : kFrom);
        values = boundValues(start);
    }
    return rowsOf(condition, values, upward, limit);
}

// Reads the table directly, since the union with the gone samples has no rowid to sort by.
QVector<PatientListRow> PatientListReader::unkeyedRows(int skip, int limit) const
{
    QVector<PatientListRow> rows;
    QSqlQuery query(m_db);
    if (limit <= 0
        || !run(query,
                // In the order they were stored: the gone samples, all keyed, are none of
                // them.
                QStringLiteral("SELECT ") + columnList() + tableWhere(kUnkeyed)
                    + QStringLiteral(" ORDER BY rowid LIMIT ? OFFSET ?"),
                {limit, std::max(0, skip)}))
        return rows;
    while (query.next())
        rows.append(rowOf(query, false));
    return rows;
}

bool PatientListReader::row(const SampleKey &key, PatientListRow *row) const
{
    // Asked for every sample stored while the list shows: prepared once for the filter, and
    // reset after each read, which leaves nothing open.
    const QString sql = QStringLiteral("SELECT ") + columnList()
        + where(QStringLiteral("Sample_ChkDatetime = ? AND Machine_ID = ?"));
    // A statement prepared before the connection was closed and opened again is prepared anew.
    bool done = false;
    // The statement is reused while its text stays the same; a new filter or a change of the gone
    // samples alters the text and so prepares it anew. If running it fails, the second round
    // prepares once more, and a second failure is final.
    for (int attempt = 0; attempt < 2 && !done; ++attempt) {
        if (sql != m_byKeySql || attempt > 0) {
            m_byKey = QSqlQuery(m_db);
            // Has to be set before the statement is prepared; only one row is read, so no earlier
            // ones need caching.
            m_byKey.setForwardOnly(true);
            m_byKeySql = m_byKey.prepare(sql) ? sql : QString();
            if (m_byKeySql.isEmpty())
                break;
        }
        m_byKey.bindValue(0, key.chkDatetime);
        m_byKey.bindValue(1, key.machineId);
        done = m_byKey.exec();
    }
    if (!done) {
        qCWarning(lcDatabase).noquote() << "patient list:" << m_byKey.lastError().text();
        // Forgetting the text makes the next call prepare again rather than reuse a statement that
        // failed.
        m_byKeySql.clear();
        return false;
    }
    const bool found = m_byKey.next();
    if (found)
        *row = rowOf(m_byKey, true);
    // Comes after rowOf() has copied the values, because finishing the statement gives up its
    // result.
    m_byKey.finish();
    return found;
}

bool PatientListReader::takes(const SampleKey &key) const
{
    QSqlQuery query(m_db);
    return run(query,
               QStringLiteral("SELECT 1")
                   + where(QStringLiteral("Sample_ChkDatetime = ? AND Machine_ID = ?"))
                   + QStringLiteral(" LIMIT 1"),
               boundValues(key))
        && query.next();
}

// If `above` stands at row 0 with key 9 and the key is 6, then 8 and 7 lie between: the count is
// 2, and the key's row is 0 + 1 + 2 = 3.
int PatientListReader::countBetween(const SampleKey *above, const SampleKey &key) const
{
    QString condition = kKeyed + kAbove;
    QVariantList values = boundValues(key);
    if (above) {
        condition += kBelow;
        // The key's values come first, as its condition does in the text.
        values += boundValues(*above);
    }
    return countOf(listed(condition), values);
}

// An empty result can mean an empty list or a refused read. Rows without a key are left out.
QVector<SampleKey> PatientListReader::keys() const
{
    QVector<SampleKey> keys;
    QSqlQuery query(m_db);
    if (!run(query, QStringLiteral("SELECT Sample_ChkDatetime, Machine_ID") + where(listed(kKeyed)) + kDown,
             {}))
        return keys;
    while (query.next())
        keys.append({query.value(0).toLongLong(), query.value(1).toString()});
    return keys;
}
