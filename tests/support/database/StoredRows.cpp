/*
 * Runs small parameterised statements on the default connection.
 */
#include "StoredRows.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace StoredRows {

bool exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    const bool ok = q.exec();
    if (!ok)
        qWarning() << sql << q.lastError().text();
    return ok;
}

QString value(const QString &sql)
{
    QSqlQuery q;
    // A failed query also gives "none", while a stored NULL gives an empty string.
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("none");
    return q.value(0).toString();
}

QVariant read(const QString &sql, const QVariantList &values)
{
    QSqlQuery q;
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    q.exec();
    // A failed statement has no row either, so it too returns an invalid value, without a log
    // line.
    return q.next() ? q.value(0) : QVariant();
}

} // namespace StoredRows
