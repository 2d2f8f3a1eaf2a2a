#pragma once

#include <QSqlDatabase>
#include <QString>

// What every connection of the program to a database file sets before it reads the file's
// schema: functions in a schema object (a view, a trigger, an index) may only be the engine's
// harmless ones (trusted_schema off), and no statement may write the schema or the file's
// pages behind the engine's back (the defensive setting). The program's own work (schema steps,
// backups, restores) needs neither.
class SchemaDistrust final
{
public:
    SchemaDistrust() = delete;

    // False, with why, when the connection is not SQLite's or the engine refused a setting.
    static bool apply(const QSqlDatabase &db, QString *error);
};
