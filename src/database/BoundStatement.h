#pragma once

#include <QSqlError>
#include <QString>

class QSqlDriver;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// A statement the SQLite driver has compiled, bound and run through the engine itself: the
// inserts a sample is stored by bind some two hundred values, and the driver's way (a name and
// a hash entry for every value, a QVariant each) costs more than the engine's work on them.
// Values go in as the driver would bind them, so a row reads back the same: a text as UTF-16
// (a null text as NULL), an integer as an integer, a double as a real. A failure gives the
// QSqlError the driver gives for it, with the engine's (extended) result code as native code.
//
// The statement stays with the query that compiled it; texts are copied as they are bound.
class BoundStatement final
{
public:
    // The statement `query` holds prepared; a query that could not be prepared, or not by the
    // SQLite driver, runs nothing and fails with why.
    explicit BoundStatement(QSqlQuery &query);
    // The engine's statement `query` holds compiled; null when it holds none (its prepare
    // failed, its connection closed) or its driver is not SQLite's.
    static sqlite3_stmt *statementOf(const QSqlQuery &query);
    // The engine's connection of an open connection of the SQLite driver; null otherwise.
    static sqlite3 *connectionOf(const QSqlDriver *driver);

    // Positions count from 1, as the statement's marks.
    void bindText(int position, const QString &text);
    void bindInteger(int position, qint64 value);
    void bindDouble(int position, double value);
    void bindNull(int position);
    // The overloads the stored structures' members pick.
    void bind(int position, const QString &text) { bindText(position, text); }
    void bind(int position, int value) { bindInteger(position, value); }
    void bind(int position, qint64 value) { bindInteger(position, value); }
    void bind(int position, double value) { bindDouble(position, value); }

    // Runs the statement to its end, then resets it and lets go of its values, so that it
    // holds no lock and points at nothing of the caller's; ready to be bound again either way.
    bool step();
    // Why the last bind or step failed.
    QSqlError lastError() const { return m_error; }

private:
    void checkBind(int result);
    QSqlError engineError(const char *what, QSqlError::ErrorType type, int code) const;
    void release();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QSqlError m_error;
    bool m_bindFailed = false;
};
