#pragma once

#include <QObject>
#include <QSqlQuery>
#include <QString>

#include <map>
#include <memory>

class QSqlDatabase;
class QSqlDriver;

// Statements a connection runs for every sample it stores, compiled once per connection
// instead of once per use: the engine's compile of the insert of a whole patient row costs
// more than the insert itself. The cache is a child of the connection's driver and goes with
// it; a statement the engine has let go of meanwhile (its connection closed) is compiled
// again. Each use binds every value and runs the statement; a select is finished by its user
// once read, so that it keeps no snapshot of the file open.
class StatementCache final : public QObject
{
    Q_OBJECT
public:
    // `sql` compiled on `db`, the same query object for the same connection and text.
    static QSqlQuery &query(const QSqlDatabase &db, const QString &sql);

private:
    explicit StatementCache(QSqlDriver *driver);
    static StatementCache *of(QSqlDriver *driver);
    // False when the engine no longer holds the query's compiled statement (or this driver
    // does not say).
    static bool isCompiled(const QSqlQuery &query);

    std::map<QString, std::unique_ptr<QSqlQuery>> m_queries;
};
