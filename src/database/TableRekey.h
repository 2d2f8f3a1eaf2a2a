#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class StepStatements;

// Gives a table a new primary key, keeping its columns, rows (with their row numbers),
// indexes and triggers. The engine cannot change a key in place: the rows move into a table
// with the new key, which then takes the old one's name.
class TableRekey final
{
public:
    TableRekey() = delete;

    // Part of a step: does nothing when the table has the key already, or is missing (the
    // check after the steps names it).
    static void rekey(StepStatements &s, const QSqlDatabase &db, const QString &table,
                      const QStringList &key);
};
