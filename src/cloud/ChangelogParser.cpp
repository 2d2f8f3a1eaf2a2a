/*
 * Takes the first entry of a change log apart into a numbered list, and gives an empty string as
 * soon as a check fails.
 */
#include "cloud/ChangelogParser.h"

#include <QStringList>

QString ChangelogParser::changeList(const QString &text)
{
    QString body = text;
    // A leading byte order mark would cling to the date, which trimmed() does not cure, and make
    // it invalid.
    if (body.startsWith(QChar(0xfeff)))
        body.remove(0, 1);
    const QStringList entries = body.split(QStringLiteral("[###]"), Qt::SkipEmptyParts);
    if (entries.isEmpty())
        return QString();
    const QStringList items = entries.first().split(QStringLiteral("[*]"), Qt::SkipEmptyParts);
    if (items.isEmpty())
        return QString();
    const QDate day = QDate::fromString(items.first().trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid() || day <= oldestListedDay())
        return QString();
    QString list;
    int number = 0;
    for (const QString &item : items) {
        // The untagged date drops out here too: "2021-07-01[*][M]Fix[*][V]x[*][A]New" gives "1.
        // Fix" and "2. New".
        if (!item.contains(QLatin1String("[M]")) && !item.contains(QLatin1String("[A]")))
            continue;
        QString listed = item;
        listed.remove(QStringLiteral("[M]")).remove(QStringLiteral("[V]"));
        listed.remove(QStringLiteral("[A]"));
        list += QString::number(++number) + QStringLiteral(". ") + listed.trimmed()
            + QLatin1Char('\n');
    }
    return list;
}
