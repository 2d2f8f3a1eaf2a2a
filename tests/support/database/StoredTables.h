#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// How the test database's tables stand, for the tests of the schema steps: rows in stored
// order, a count, the key, and a table as stored read on a connection of its own.
namespace StoredTables {

// A value as the tests compare it: NULL, a double to 15 digits, or its text.
QString text(const QVariant &value);
// Every row of a table in insertion order, each row's values joined by "|".
QStringList rows(const QString &table, const QString &where = QString());
int count(const QString &table);
// The columns of a table's primary key in key order.
QStringList primaryKey(const QString &table);
// A table as stored in the file at `path`, read on its own connection: the declared columns,
// then every row with its row number.
QStringList stored(const QString &path, const QString &table);

} // namespace StoredTables
