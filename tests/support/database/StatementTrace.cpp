/*
 * Records the SQL text of each statement SQLite starts on one connection, through SQLite's own
 * trace callback. The callback holds a raw pointer to this object, so the destructor unregisters
 * it, and the connection must stay open until then.
 */
#include "StatementTrace.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

StatementTrace::StatementTrace(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // With another driver or a closed connection there is no sqlite3 handle: nothing is traced and
    // isTracing() stays false.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    // The variant stores the handle pointer itself, so constData() points to that pointer and is
    // dereferenced once.
    m_db = *static_cast<sqlite3 *const *>(handle.constData());
    if (m_db)
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementTrace::noted, this);
}

StatementTrace::~StatementTrace()
{
    if (m_db)
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

int StatementTrace::countNaming(const QString &word) const
{
    int count = 0;
    for (const QString &statement : m_statements)
        count += statement.contains(word, Qt::CaseInsensitive) ? 1 : 0;
    return count;
}

int StatementTrace::noted(unsigned kind, void *context, void *statement, void *text)
{
    if (kind != SQLITE_TRACE_STMT)
        return 0;
    const char *sql = static_cast<const char *>(text);
    // A trigger's statements come as comments ("-- ..."): the statement itself is enough.
    if (sql && qstrncmp(sql, "--", 2) == 0)
        return 0;
    Q_UNUSED(statement)
    static_cast<StatementTrace *>(context)->m_statements << QString::fromUtf8(sql);
    return 0;
}
