#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// One statement on the default connection with its values bound in order. A statement the
// engine refuses is logged under `context`; the caller reads the outcome from the query.
class BoundQuery final
{
public:
    static QSqlQuery run(const QString &sql, const QVariantList &values, const char *context);
    // The same on `query` (of any connection), read forward only, so that its rows are not
    // kept as they are read; false when the engine refused.
    static bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values,
                     const char *context);
};
