#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class StoredSchema;

// The statements of one schema step. After the first failure every further statement is
// skipped, so the step can be rolled back with the failing statement named.
class StepStatements final
{
public:
    StepStatements(const StoredSchema &schema, const QSqlDatabase &db);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QSqlError sqlError() const { return m_sqlError; }
    const StoredSchema &schema() const { return m_schema; }

    void exec(const QString &sql);
    // One row, every column given in table order. Keyed tables skip a row whose key exists
    // (a step run again must not duplicate it); the key-less range tables are only filled
    // right after they were created.
    void insert(const QString &table, const QVariantList &values, bool keyed = true);
    void addColumn(const QString &table, const QString &column, const QString &type);
    // A statement with its values bound in order.
    void update(const QString &sql, const QVariantList &values);
    // A read the step decides by, on a query of the caller's; false (and the step failed)
    // when the engine refused it, or when an earlier statement had failed.
    bool select(QSqlQuery &query, const QString &sql, const QVariantList &values = {});

    void fail(const QString &sql, const QSqlError &error);
    // Fails a step that moved rows of `table` by `sql` when only `copied` of `expected` arrived.
    void failShortCopy(const QString &sql, const QString &table, int copied, int expected);

private:
    bool bound(QSqlQuery &query, const QString &sql, const QVariantList &values);

    const StoredSchema &m_schema;
    QSqlQuery m_query;
    QString m_error;
    QSqlError m_sqlError;
};
