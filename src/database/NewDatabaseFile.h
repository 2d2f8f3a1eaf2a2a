#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>

// The database file of a first start: made under a name of its own beside its place, brought
// up to date there, flushed, and only then given the database's name (the folder flushed
// after). A cut at any moment of a first start so leaves either no database, which the next
// start makes again, or a whole one; never an empty or torn file under the database's name
// that every later start would have to refuse. The file under its own name is noted as the
// program's before its first byte (OwnFileNote), so the next start removes what a cut left.
class NewDatabaseFile final
{
public:
    NewDatabaseFile() = delete;

    // Makes the missing database `livePath`; false with the engine's or the system's words in
    // `detail` and the engine's error (or one that says the disk failed) in `cause`. The
    // database's name is never written over: a file that took it meanwhile stays.
    static bool create(const QString &livePath, QString *detail, QSqlError *cause);
    // Removes what a cut first start left beside `livePath`; the names removed.
    static QStringList tidy(const QString &livePath);
    // Where create() makes the file before it has its name.
    static QString temporaryTemplate(const QString &livePath);

private:
    // Brings the new file up to date and folds its log into it; false as create() says.
    static bool fill(const QString &path, QString *detail, QSqlError *cause);
};
