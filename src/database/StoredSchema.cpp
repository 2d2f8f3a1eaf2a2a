#include "database/StoredSchema.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

StoredSchema::StoredSchema(const QSqlDatabase &db) : m_db(db)
{
}

QString StoredSchema::quotedName(QString name)
{
    // A name such as a"b becomes "a""b". The parameter is a copy, so replacing in place does not
    // touch the caller's string.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\""))
           + QLatin1Char('"');
}

bool StoredSchema::tableExists(const QString &table) const
{
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    q.addBindValue(table);
    if (!q.exec()) {
        // False alone does not tell a missing table from a refused look. The error stays through
        // later successful looks until clearLookError().
        m_lookError = q.lastError();
        return false;
    }
    return q.next();
}

QStringList StoredSchema::columns(const QString &table) const
{
    QStringList out;
    const QSqlRecord record = m_db.record(table);
    for (int i = 0; i < record.count(); ++i)
        out << record.fieldName(i);
    return out;
}

bool StoredSchema::columnExists(const QString &table, const QString &column) const
{
    return columns(table).contains(column, Qt::CaseInsensitive);
}

int StoredSchema::storedVersion() const
{
    if (!tableExists(QStringLiteral("Table_Versions")))
        return 0;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT version FROM Table_Versions ORDER BY rowid LIMIT 1"))
        || !q.next())
        return 0;
    return q.value(0).toInt();
}

QStringList StoredSchema::primaryKey(const QString &table) const
{
    QSqlQuery q(m_db);
    // The map sorts by place in the key, which can differ from column order: with a second and b
    // first in the key, the result is b, a.
    QMap<int, QString> key;
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)))) {
        while (q.next()) {
            // Field 5 is the column's place in the primary key, counted from 1, and 0 for a column
            // outside it.
            if (q.value(5).toInt() > 0)
                key.insert(q.value(5).toInt(), q.value(1).toString());
        }
    }
    return key.values();
}

bool StoredSchema::hasPrimaryKey(const QString &table, const QStringList &key) const
{
    // Order matters and case does not. A table without a primary key matches an empty list.
    return primaryKey(table).join(QLatin1Char(',')).compare(key.join(QLatin1Char(',')),
                                                             Qt::CaseInsensitive)
           == 0;
}

int StoredSchema::rowCount(const QString &table) const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(quotedName(table))) || !q.next())
        return -1;
    return q.value(0).toInt();
}

StoredSchema::ColumnDefinitions StoredSchema::columnDefinitions(const QString &table) const
{
    ColumnDefinitions out;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quotedName(table)))) {
        out.sql = q.lastQuery();
        out.error = q.lastError();
        return out;
    }
    // Fields 1 to 4 are name, type, NOT NULL flag and default. A column n may give "n" INTEGER NOT
    // NULL DEFAULT (0). The primary key is not part of the definition; primaryKey() reports it.
    while (q.next()) {
        const QString name = quotedName(q.value(1).toString());
        QString definition = name + QLatin1Char(' ') + q.value(2).toString();
        if (q.value(3).toInt() != 0)
            definition += QLatin1String(" NOT NULL");
        // SQLite reports a default as expression text without its outer parentheses, and a
        // function call is only accepted as a default inside them.
        if (!q.value(4).isNull())
            definition += QStringLiteral(" DEFAULT (%1)").arg(q.value(4).toString());
        out.definitions << definition;
        out.names << name;
    }
    out.read = true;
    return out;
}
