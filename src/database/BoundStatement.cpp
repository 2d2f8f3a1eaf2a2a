#include "database/BoundStatement.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

namespace {

// The pointer a QVariant of the driver's handles holds, or null when it holds another kind.
template <typename Handle>
Handle *handleOf(const QVariant &handle, const char *typeName)
{
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<Handle *const *>(handle.constData());
}

} // namespace

sqlite3_stmt *BoundStatement::statementOf(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    return result ? handleOf<sqlite3_stmt>(result->handle(), "sqlite3_stmt*") : nullptr;
}

sqlite3 *BoundStatement::connectionOf(const QSqlDriver *driver)
{
    return driver ? handleOf<sqlite3>(driver->handle(), "sqlite3*") : nullptr;
}

BoundStatement::BoundStatement(QSqlQuery &query)
    : m_db(connectionOf(query.driver()))
    , m_statement(statementOf(query))
{
    if (m_statement && m_db)
        return;
    m_statement = nullptr;
    m_error = query.lastError().isValid()
                  ? query.lastError()
                  : QSqlError(QStringLiteral("No statement of the SQLite engine to run"),
                              QString(), QSqlError::StatementError);
}

void BoundStatement::bindText(int position, const QString &text)
{
    // The driver binds a null text as NULL and any other, the empty one too, as text.
    if (text.isNull()) {
        bindNull(position);
        return;
    }
    // The engine keeps a copy: a text made for the call (a word, a number written out) is gone
    // before the statement runs.
    if (m_statement) {
        checkBind(sqlite3_bind_text16(m_statement, position, text.utf16(),
                                      int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT));
    }
}

void BoundStatement::bindInteger(int position, qint64 value)
{
    if (m_statement)
        checkBind(sqlite3_bind_int64(m_statement, position, value));
}

void BoundStatement::bindDouble(int position, double value)
{
    if (m_statement)
        checkBind(sqlite3_bind_double(m_statement, position, value));
}

void BoundStatement::bindNull(int position)
{
    if (m_statement)
        checkBind(sqlite3_bind_null(m_statement, position));
}

void BoundStatement::checkBind(int result)
{
    if (result == SQLITE_OK || m_bindFailed)
        return;
    m_bindFailed = true;
    m_error = engineError("Unable to bind parameters",
                          QSqlError::StatementError, result);
}

QSqlError BoundStatement::engineError(const char *what, QSqlError::ErrorType type,
                                      int code) const
{
    // As the driver words its errors: its own text (looked up in Qt's catalogue, not ours),
    // the engine's message and its result code.
    return QSqlError(QCoreApplication::translate("QSQLiteResult", what),
                     QString::fromUtf16(static_cast<const ushort *>(sqlite3_errmsg16(m_db))),
                     type, QString::number(code));
}

bool BoundStatement::step()
{
    if (!m_statement)
        return false;
    if (m_bindFailed) {
        release();
        return false;
    }
    int result = sqlite3_step(m_statement);
    const bool done = result == SQLITE_DONE || result == SQLITE_ROW;
    if (done) {
        m_error = QSqlError();
    } else {
        // The engine's generic error tells its real cause only once the statement is reset.
        if (result == SQLITE_ERROR)
            result = sqlite3_reset(m_statement);
        m_error = engineError("Unable to fetch row",
                              QSqlError::ConnectionError, result);
    }
    release();
    return done;
}

void BoundStatement::release()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_bindFailed = false;
}
