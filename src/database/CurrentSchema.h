#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class StoredSchema;

// The schema a file has once every step ran: each table with its columns in order. The
// start-up checks a file against it after the steps, so a file that lacks a table or has a
// column out of place is refused instead of failing later in a page.
class CurrentSchema final
{
public:
    CurrentSchema() = delete;

    // Table name -> column names in order, for every table of the current schema.
    static QVector<QPair<QString, QStringList>> tables();
    // False, with the first gap named in `error`, when the file lacks a table or a column.
    static bool verify(const StoredSchema &schema, QString *error);
};
