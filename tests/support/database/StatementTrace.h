#pragma once

#include <QSqlDatabase>
#include <QStringList>

struct sqlite3;

// The statements a connection runs while the trace stands, as the engine is asked to run
// them (each execution once, with its text before values are bound): the tests that hold a
// piece of work to a number of statements whatever the count of rows it covers.
class StatementTrace final
{
public:
    explicit StatementTrace(const QSqlDatabase &db = QSqlDatabase::database());
    ~StatementTrace();
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    bool isTracing() const { return m_db != nullptr; }
    const QStringList &statements() const { return m_statements; }
    // The statements run whose text names `word` (a table, say), letter case ignored.
    int countNaming(const QString &word) const;

private:
    static int noted(unsigned kind, void *context, void *statement, void *text);

    sqlite3 *m_db = nullptr;
    QStringList m_statements;
};
