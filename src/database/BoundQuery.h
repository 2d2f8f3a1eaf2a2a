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
};
