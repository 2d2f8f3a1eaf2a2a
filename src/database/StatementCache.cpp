/*
 * Hands out prepared queries, looked up first by the connection's driver and then by the exact SQL
 * text. An entry that is new or has lost its compiled statement is built again before it is
 * returned.
 */
#include "database/StatementCache.h"

#include "database/BoundStatement.h"

#include <QSqlDatabase>
#include <QSqlDriver>

StatementCache::StatementCache(QSqlDriver *driver)
    : QObject(driver)
{
}

StatementCache *StatementCache::of(QSqlDriver *driver)
{
    auto *cache = driver->findChild<StatementCache *>(QString(), Qt::FindDirectChildrenOnly);
    return cache ? cache : new StatementCache(driver);
}

bool StatementCache::isCompiled(const QSqlQuery &query)
{
    // Closing the connection finalizes every statement and leaves the handle null.
    return BoundStatement::statementOf(query) != nullptr;
}

QSqlQuery &StatementCache::query(const QSqlDatabase &db, const QString &sql)
{
    StatementCache *cache = of(db.driver());
    std::unique_ptr<QSqlQuery> &query = cache->m_queries[sql];
    if (!query || !isCompiled(*query)) {
        query = std::make_unique<QSqlQuery>(db);
        query->prepare(sql);
    }
    // The map owns the query. A reference kept from an earlier call dangles once the entry is
    // replaced above, so ask again for each use.
    return *query;
}
