/*
 * Keeps one transaction open on the default connection from construction until commit(), a failure
 * or destruction. m_active says whether it is still open, and statements and commit() are turned
 * away once it is false. exec() ends the transaction when a statement fails, while tryExec()
 * leaves that decision to the caller.
 */
#include "database/StoreTransaction.h"

#include "database/BoundStatement.h"
#include "database/StatementCache.h"
#include "foundation/LogCategories.h"

#include <QSqlError>
#include <QSqlQuery>

StoreTransaction::StoreTransaction()
    : m_db(QSqlDatabase::database())
{
    m_active = m_db.isOpen() && run("BEGIN");
    if (!m_active) {
        // On a closed connection run() was not called, so the cause must come from the connection
        // itself.
        if (!m_db.isOpen())
            m_cause = m_db.lastError();
        m_error = m_cause.text();
        qCWarning(lcDatabase).noquote() << "sample store: no transaction:" << m_error;
    }
}

StoreTransaction::~StoreTransaction()
{
    rollback();
}

bool StoreTransaction::run(const char *statement)
{
    QSqlQuery &query = StatementCache::query(m_db, QLatin1String(statement));
    const bool done = query.exec();
    if (!done)
        m_cause = query.lastError();
    // The cached query is reset for its next use. Its error is copied first, because finish() can
    // clear it.
    query.finish();
    return done;
}

bool StoreTransaction::tryExec(QSqlQuery &query)
{
    return m_active && query.exec();
}

bool StoreTransaction::exec(QSqlQuery &query)
{
    if (!m_active)
        return false;
    if (query.exec())
        return true;
    // fail() comes before finish() so that the error is still there to be read.
    fail(query.lastError().text(), query.lastError());
    query.finish();
    return false;
}

bool StoreTransaction::tryExec(BoundStatement &statement)
{
    return m_active && statement.step();
}

bool StoreTransaction::exec(BoundStatement &statement)
{
    if (tryExec(statement))
        return true;
    // If the transaction had already ended, fail() returns at once and the first error stays.
    fail(statement.lastError().text(), statement.lastError());
    return false;
}

void StoreTransaction::fail(const QString &why, const QSqlError &cause)
{
    if (!m_active)
        return;
    m_error = why;
    m_cause = cause;
    qCWarning(lcDatabase).noquote() << "sample store: rolled back:" << why;
    rollback();
}

bool StoreTransaction::commit()
{
    if (!m_active)
        return false;
    if (run("COMMIT")) {
        m_active = false;
        return true;
    }
    m_error = m_cause.text();
    qCWarning(lcDatabase).noquote() << "sample store: commit failed:" << m_error;
    // SQLite can leave the transaction open after a refused COMMIT, for example when the file is
    // busy, so it is ended here.
    rollback();
    return false;
}

void StoreTransaction::rollback()
{
    // A refusal the engine ends the transaction for itself (a full disk) leaves nothing to
    // roll back; its error is no news.
    if (m_active) {
        // run() overwrites m_cause if the ROLLBACK is refused too; the error that led here is the
        // one to keep.
        const QSqlError cause = m_cause;
        run("ROLLBACK");
        m_cause = cause;
    }
    m_active = false;
}
