#pragma once

#include <QCoreApplication>
#include <QString>

// Looks at a database file before the engine opens it: an existing file that is empty, is no
// SQLite file, or is shorter than its own header says is refused without being written, so a
// damaged file is reported instead of being taken for a new, empty database.
class DatabaseFileCheck final
{
    Q_DECLARE_TR_FUNCTIONS(DatabaseFileCheck)
public:
    DatabaseFileCheck() = delete;

    // An empty text when the file is missing (it will be created) or looks sound; otherwise
    // what is wrong with it.
    static QString problem(const QString &path);
};
