#pragma once

#include <QSqlDatabase>
#include <QSqlError>

class QSqlQuery;

// One operation's writes on the default connection: begun on construction, rolled back unless
// committed, every failure written to the log with the statement's error.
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
    // Ends the transaction with a reason of the caller's (a statement that reached the wrong
    // number of rows), and the engine's error where there is one.
    void fail(const QString &why, const QSqlError &cause = QSqlError());
    bool commit();

private:
    void rollback();

    QSqlDatabase m_db;
    QString m_error;
    QSqlError m_cause;
    bool m_active = false;
};
