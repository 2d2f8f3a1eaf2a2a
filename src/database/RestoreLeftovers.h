#pragma once

#include <QString>
#include <QStringList>

// What a restore that was cut off (a kill, a power cut) leaves beside a database that is
// whole: the copy it was preparing, and a kept name (".bak") made a moment before the kill,
// which is only a second name of the database itself and so keeps nothing of its own while it
// changes with every result. A start that found the database whole removes both, each with a
// log line; a kept file of its own is the data a restore replaced and always stays.
//
// Only what a restore of this program made goes: a copy has the exact name of the restore's
// temporary file and is empty, noted as the restore's own before its first byte (OwnFileNote),
// or carries the mark the restore gives its copy once it is whole (a database of this program
// that the lab keeps under such a name has neither); a second name is a hard link of the
// database. Anything else under such a name (the lab's own copy, a text, a link, a
// folder) stays, and the log says so. A link is never followed.
class RestoreLeftovers final
{
public:
    RestoreLeftovers() = delete;

    // Removes what may go beside the database file `livePath`; the names it removed.
    static QStringList tidy(const QString &livePath);

private:
    static bool removeUnfinishedCopy(const QString &path);
    static bool removeSecondName(const QString &path, const QString &livePath);
    // Empty logs left beside kept names and copies whose own file is gone or kept.
    static QStringList removeEmptyLogs(const QString &livePath);
    static void leave(const QString &path, const char *why);
};
