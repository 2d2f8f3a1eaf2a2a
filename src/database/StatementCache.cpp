#include "database/StatementCache.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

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
    // The SQLite driver hands out its statement handle; closing the connection finalizes
    // every statement and leaves the handle null.
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return false;
    return *static_cast<void *const *>(handle.constData()) != nullptr;
}

QSqlQuery &StatementCache::query(const QSqlDatabase &db, const QString &sql)
{
    StatementCache *cache = of(db.driver());
    std::unique_ptr<QSqlQuery> &query = cache->m_queries[sql];
    if (!query || !isCompiled(*query)) {
        query = std::make_unique<QSqlQuery>(db);
        query->prepare(sql);
    }
    return *query;
}
