#pragma once

#include <QString>
#include <QStringList>

// A database file as an earlier installation left it: the shipped tables (the sample table
// without its key) and the first `steps` schema steps, made on a connection of its own before
// the program opens it; `extraSql` runs on it afterwards. False, with the engine's words in
// the log, when the file could not be made.
namespace OlderDatabaseFile {

bool build(const QString &path, int steps, const QStringList &extraSql = {});

} // namespace OlderDatabaseFile
