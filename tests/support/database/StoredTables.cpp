/*
 * Turns tables into plain strings that tests can compare directly. rows(), count() and
 * primaryKey() ask the default connection, while stored() opens the file on a second connection
 * and so sees only what has been committed. Table names and conditions are pasted into the SQL as
 * given.
 */
#include "StoredTables.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace StoredTables {

QString text(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    // Fifteen digits hide binary rounding: 0.1 + 0.2 comes out as "0.3".
    if (value.type() == QVariant::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QStringList rows(const QString &table, const QString &where)
{
    QSqlQuery q;
    QStringList out;
    // `where` is a whole clause including its WHERE keyword, or empty for all rows.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 %2 ORDER BY rowid").arg(table, where)))
        return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << text(q.value(i));
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

int count(const QString &table)
{
    QSqlQuery q;
    // A failure gives -1, which keeps it apart from an empty table's 0.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QStringList primaryKey(const QString &table)
{
    QSqlQuery q;
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QMap<int, QString> key;
    while (q.next()) {
        // Field 5 is the column's place in the primary key, counted from 1, and 0 for columns
        // outside it. The map sorts by that place, so a key declared (b, a) comes back as b, a
        // whatever the column order.
        if (q.value(5).toInt() > 0)
            key.insert(q.value(5).toInt(), q.value(1).toString());
    }
    return key.values();
}

QStringList stored(const QString &path, const QString &table)
{
    QStringList out;
    {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                            QStringLiteral("stored"));
        c.setDatabaseName(path);
        if (!c.open())
            return {QStringLiteral("cannot open")};
        QSqlQuery q(c);
        q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        QStringList columns;
        // Each column reads as name, declared type and, where it applies, "not null", for example
        // "Lot TEXT not null".
        while (q.next())
            columns << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()
                           + (q.value(3).toInt() ? QStringLiteral(" not null") : QString());
        out << columns.join(QLatin1Char(','));
        q.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(table));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << text(q.value(i));
            out << values.join(QLatin1Char('|'));
        }
        q.finish();
        c.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stored"));
    return out;
}

} // namespace StoredTables
