#pragma once

#include <QString>
#include <QStringList>

// What a restore that was cut off (a kill, a power cut) leaves beside a database that is
// whole: the copy it was preparing, and a kept name (".bak") made a moment before the kill,
// which is only a second name of the database itself and so keeps nothing of its own while it
// changes with every result. A start that found the database whole removes both, each with a
// log line; a kept file of its own is the data a restore replaced and always stays.
class RestoreLeftovers final
{
public:
    RestoreLeftovers() = delete;

    // Removes what may go beside the database file `livePath`; the names it removed.
    static QStringList tidy(const QString &livePath);

private:
    static bool removeUnfinishedCopy(const QString &path);
    static bool removeSecondName(const QString &path, const QString &livePath);
};
