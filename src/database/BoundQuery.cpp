/*
 * Binds values to a statement's placeholders by position and runs it, logging any refusal.
 */
#include "database/BoundQuery.h"

#include "foundation/LogCategories.h"

#include <QDebug>
#include <QSqlError>
#include <QVariant>

QSqlQuery BoundQuery::run(const QString &sql, const QVariantList &values, const char *context)
{
    QSqlQuery query;
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        qCWarning(lcDatabase) << context << query.lastError().text();
    return query;
}

bool BoundQuery::exec(QSqlQuery &query, const QString &sql, const QVariantList &values,
                      const char *context)
{
    // Has to come before the statement runs, as Qt asks for forward-only mode to be set ahead of
    // execution.
    query.setForwardOnly(true);
    if (query.prepare(sql)) {
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (query.exec())
            return true;
    }
    // Reached from a failed prepare, with nothing bound, or a failed execution.
    qCWarning(lcDatabase).noquote() << context << query.lastError().text();
    return false;
}
