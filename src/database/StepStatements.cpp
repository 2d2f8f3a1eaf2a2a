/*
 * Runs the SQL of a schema step and stops at the first failure. insert() and update() write
 * through bound(), which prepares, binds and executes; select() does the same on the caller's
 * query, and exec() runs plain text. The error text doubles as the state: while it is empty, ok()
 * is true and statements run. Nothing here rolls back, so the caller must check ok() at the end.
 */
#include "database/StepStatements.h"

#include "database/SchemaSteps.h"
#include "database/StoredSchema.h"

#include <QStringList>
#include <QVariant>

StepStatements::StepStatements(const StoredSchema &schema, const QSqlDatabase &db)
    : m_schema(schema)
    , m_query(db)
{
}

void StepStatements::exec(const QString &sql)
{
    if (!ok())
        return;
    if (!m_query.exec(sql))
        fail(sql, m_query.lastError());
}

void StepStatements::insert(const QString &table, const QVariantList &values, bool keyed)
{
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    // Three values into a keyed table T give "INSERT OR IGNORE INTO T VALUES (?,?,?)". No columns
    // are named, so the values must match the table's column count and order.
    update(QStringLiteral("INSERT %1INTO %2 VALUES (%3)")
               .arg(keyed ? QStringLiteral("OR IGNORE ") : QString(), table,
                    marks.join(QLatin1Char(','))),
           values);
}

void StepStatements::addColumn(const QString &table, const QString &column, const QString &type)
{
    // An existing column is left as it is, whatever its type, which lets a step run again.
    if (!ok() || m_schema.columnExists(table, column))
        return;
    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, type));
}

void StepStatements::update(const QString &sql, const QVariantList &values)
{
    bound(m_query, sql, values);
}

bool StepStatements::select(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    return bound(query, sql, values);
}

bool StepStatements::bound(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (!ok())
        return false;
    if (!query.prepare(sql)) {
        fail(sql, query.lastError());
        return false;
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        fail(sql, query.lastError());
        return false;
    }
    return true;
}

void StepStatements::fail(const QString &sql, const QSqlError &error)
{
    // The brackets keep this text from being empty even when the error has no words, so ok() turns
    // false after any failure.
    m_error = QStringLiteral("%1 [%2]").arg(error.text(), sql);
    m_sqlError = error;
}

void StepStatements::failShortCopy(const QString &sql, const QString &table, int copied,
                                   int expected)
{
    // The counts travel as the error's database text, so text() carries them into the step's
    // message.
    fail(sql, QSqlError(QString(), SchemaSteps::tr("数据表 %1 只复制了 %2 行, 应为 %3 行")
                                       .arg(table)
                                       .arg(copied)
                                       .arg(expected)));
}
