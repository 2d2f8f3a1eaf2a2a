#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty working folder for one test: the program keeps everything relative to its
// working directory ("./Setting.ini", the database, "./Log"), so each case runs in its own.
// The previous working directory comes back when the object goes away.
class TestWorkDir final
{
public:
    TestWorkDir();
    ~TestWorkDir();
    TestWorkDir(const TestWorkDir &) = delete;
    TestWorkDir &operator=(const TestWorkDir &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Writes a file below the folder (creating sub-folders) and returns its path.
    QString writeFile(const QString &name, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
