#pragma once

#include <QSqlDatabase>

class QSqlQuery;

// One record's writes on the default connection: begun on construction, rolled back unless
// committed, every failure written to the log with the statement's error.
class ImportTransaction final
{
public:
    ImportTransaction();
    ~ImportTransaction();
    ImportTransaction(const ImportTransaction &) = delete;
    ImportTransaction &operator=(const ImportTransaction &) = delete;

    bool isActive() const { return m_active; }
    QSqlDatabase database() const { return m_db; }

    // Runs a prepared query; a failure is logged and ends the transaction.
    bool exec(QSqlQuery &query);
    bool commit();

private:
    void rollback();

    QSqlDatabase m_db;
    bool m_active = false;
};
