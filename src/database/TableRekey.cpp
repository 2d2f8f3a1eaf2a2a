#include "database/TableRekey.h"

#include "database/StepStatements.h"
#include "database/StoredSchema.h"
#include "database/TableDefinitions.h"

#include <QSqlQuery>
#include <QVariant>

void TableRekey::rekey(StepStatements &s, const QSqlDatabase &db, const QString &table,
                       const QStringList &key)
{
    const StoredSchema &schema = s.schema();
    if (!s.ok() || schema.hasPrimaryKey(table, key))
        return;
    const StoredSchema::ColumnDefinitions columns = schema.columnDefinitions(table);
    if (!columns.read) {
        s.fail(columns.sql, columns.error);
        return;
    }
    if (columns.names.isEmpty())
        return;
    // Indexes and triggers go with the old table; they are made again on the new one.
    QStringList attached;
    QSqlQuery q(db);
    if (!s.select(q,
                  QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? AND "
                                 "type IN ('index', 'trigger') AND sql IS NOT NULL "
                                 "ORDER BY rowid"),
                  {table}))
        return;
    while (q.next())
        attached << q.value(0).toString();
    q.finish();

    // The rows keep their row numbers, since lists without a sort show rows in stored order.
    const QString fresh = table + QLatin1String("_Rekeyed");
    const QString columnList = columns.names.join(QLatin1Char(','));
    const int before = schema.rowCount(table);
    s.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(fresh));
    s.exec(TableDefinitions::createTable(
        fresh, TableDefinitions::withKey(columns.definitions.join(QLatin1Char(',')), key)));
    s.exec(QStringLiteral("INSERT INTO %1 (rowid,%2) SELECT rowid,%2 FROM %3 ORDER BY rowid")
               .arg(fresh, columnList, table));
    if (s.ok() && schema.rowCount(fresh) != before)
        s.failShortCopy(QStringLiteral("INSERT INTO %1").arg(fresh), table,
                        schema.rowCount(fresh), before);
    s.exec(QStringLiteral("DROP TABLE %1").arg(table));
    // Views and other tables' triggers that name the table take the renamed one as it is,
    // instead of the engine refusing the rename because their table is gone for a moment.
    s.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    s.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(fresh, table));
    QSqlQuery(db).exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QString &sql : attached)
        s.exec(sql);
}
