#pragma once

#include "TestWorkDir.h"

#include <QString>

class AccessInterface;

// A fresh working folder with its own database: the process-wide AccessInterface is made
// anew inside the folder (the settings follow it too) and forgotten again at the end, so
// every case starts from a new file. With `language` the settings file names that language
// before the database opens.
class TestDatabase final
{
public:
    explicit TestDatabase(const QString &language = QString());
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    AccessInterface *db() const;
    TestWorkDir &dir() { return m_dir; }
    QString filePath() const; // the database file

    // Closes and forgets the database object, then opens the same file again (a restart).
    AccessInterface *restart();

private:
    TestWorkDir m_dir;
};
