#pragma once

#include <QSqlDatabase>
#include <QSqlError>

class BoundStatement;
class QSqlQuery;

// One operation's writes on the default connection: begun on construction, rolled back unless
// committed, every failure written to the log with the statement's error. Its BEGIN, COMMIT
// and ROLLBACK are kept compiled with the store's statements: a sample's transaction costs
// its writes and its commit, not three statements compiled anew.
class StoreTransaction final
{
public:
    StoreTransaction();
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction &) = delete;
    StoreTransaction &operator=(const StoreTransaction &) = delete;

    bool isActive() const { return m_active; }
    QSqlDatabase database() const { return m_db; }
    // Why the last statement or the commit failed.
    QString error() const { return m_error; }
    // The engine's own error behind it; none where the caller gave a reason of its own.
    QSqlError cause() const { return m_cause; }

    // Runs a prepared query; a failure is logged and ends the transaction.
    bool exec(QSqlQuery &query);
    bool exec(BoundStatement &statement);
    // Runs a prepared query whose failure the caller looks into first (a row refused by a
    // key may be one stored before): the transaction goes on and nothing is logged; the
    // engine's error stays with the query.
    bool tryExec(QSqlQuery &query);
    bool tryExec(BoundStatement &statement);
    // Ends the transaction with a reason of the caller's (a statement that reached the wrong
    // number of rows), and the engine's error where there is one.
    void fail(const QString &why, const QSqlError &cause = QSqlError());
    bool commit();

private:
    void rollback();
    // BEGIN, COMMIT or ROLLBACK on the connection, kept compiled.
    bool run(const char *statement);

    QSqlDatabase m_db;
    QString m_error;
    QSqlError m_cause;
    bool m_active = false;
};
