#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

// What a database file holds now: its tables, their columns and keys, and the version it
// records. The schema steps look here to decide whether they have work to do; nothing here
// writes.
class StoredSchema final
{
public:
    explicit StoredSchema(const QSqlDatabase &db);

    QSqlDatabase database() const { return m_db; }

    // The number in Table_Versions (0 when the table or its row is missing).
    int storedVersion() const;
    bool tableExists(const QString &table) const;
    bool columnExists(const QString &table, const QString &column) const;
    QStringList columns(const QString &table) const;
    // The columns of the table's primary key in key order (empty without one).
    QStringList primaryKey(const QString &table) const;
    bool hasPrimaryKey(const QString &table, const QStringList &key) const;
    // The rows of a table; -1 when it could not be counted.
    int rowCount(const QString &table) const;

    // A table's columns as stored: the same columns in the same order, with their types,
    // NOT NULL and defaults, and their quoted names. A missing table has none. When the
    // engine refused the look, `read` is false and `sql` and `error` say what failed.
    struct ColumnDefinitions {
        QStringList definitions;
        QStringList names;
        bool read = false;
        QString sql;
        QSqlError error;
    };
    ColumnDefinitions columnDefinitions(const QString &table) const;

    // The last look for a table that the engine refused (a missing table is no refusal).
    QSqlError lookError() const { return m_lookError; }
    void clearLookError() { m_lookError = QSqlError(); }

    static QString quotedName(QString name);

private:
    QSqlDatabase m_db;
    mutable QSqlError m_lookError;
};
