#include "QueryPlan.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace QueryPlan {

QString of(const QString &select)
{
    QSqlQuery q;
    // A selection with values to bind is asked with none (NULL) in their place.
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + select))
        return QStringLiteral("error: ") + q.lastError().text();
    for (int i = 0; i < select.count(QLatin1Char('?')); ++i)
        q.addBindValue(QVariant());
    if (!q.exec())
        return QStringLiteral("error: ") + q.lastError().text();
    QString plan;
    while (q.next())
        plan += q.value(3).toString() + QLatin1Char('\n');
    return plan;
}

QString fault(const QString &plan)
{
    if (!plan.contains(QLatin1String("USING INDEX"))
        && !plan.contains(QLatin1String("USING COVERING INDEX"))
        && !plan.contains(QLatin1String("USING PRIMARY KEY")))
        return QStringLiteral("no index used");
    if (plan.contains(QLatin1String("SCAN")))
        return QStringLiteral("a scan");
    // The index gives the order too: no sort after the look-up.
    if (plan.contains(QLatin1String("TEMP B-TREE")))
        return QStringLiteral("a sort after the look-up");
    // A look-up made again for every listed row reads an index alone, never the table's
    // rows: it costs the same in a file of any size.
    bool perRow = false;
    for (const QString &line : plan.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.contains(QLatin1String("CORRELATED")))
            perRow = true;
        else if (perRow && !line.contains(QLatin1String("USING COVERING INDEX")))
            return QStringLiteral("a look-up per row that reads the table");
    }
    return QString();
}

} // namespace QueryPlan
