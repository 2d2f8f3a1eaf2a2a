/*
 * Turns column lists into CREATE TABLE text and reads the column names back out of them. Names go
 * in unquoted, so they must be plain SQL identifiers.
 */
#include "database/TableDefinitions.h"

namespace TableDefinitions {

QString dictionaryColumns(const QString &entryColumn)
{
    return entryColumn + QLatin1String(" varchar(255),Memonic varchar(255),primary key(")
           + entryColumn + QLatin1Char(')');
}

QString dictionaryTable(const DictionaryKind &kind, const QString &suffix)
{
    const QString prefix = QString::fromLatin1(kind.prefix);
    // With _ZH, kOffice gives Table_Office but kAgeUnit gives Table_AgeUnit_ZH.
    if (suffix == QLatin1String("_ZH") && (prefix == QLatin1String(kOffice.prefix)
                                           || prefix == QLatin1String(kPatientType.prefix)))
        return prefix;
    return prefix + suffix;
}

QString createTable(const QString &table, const QString &columns)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1(%2);").arg(table, columns);
}

QString withKey(const QString &columns, const QStringList &key)
{
    return columns + QStringLiteral(",PRIMARY KEY(%1)").arg(key.join(QLatin1Char(',')));
}

QStringList names(const char *columnList)
{
    QString list = QString::fromLatin1(columnList);
    // The key clause goes before the split, or primary key(Lot,Test_Name) would add "primary" and
    // "Test_Name)" as columns. An inline key, as on the hospital's id, has no comma before it and
    // stays.
    const int key = list.indexOf(QLatin1String(",primary key"), 0, Qt::CaseInsensitive);
    if (key >= 0)
        list.truncate(key);
    QStringList out;
    for (const QString &part : list.split(QLatin1Char(',')))
        out << part.section(QLatin1Char(' '), 0, 0);
    return out;
}

} // namespace TableDefinitions
