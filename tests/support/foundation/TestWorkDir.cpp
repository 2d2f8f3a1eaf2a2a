/*
 * Moves the whole process into a temporary folder and back, so nested objects must go away in
 * reverse order.
 */
#include "TestWorkDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestWorkDir::TestWorkDir()
    : m_previous(QDir::currentPath())
{
    if (m_dir.isValid())
        QDir::setCurrent(m_dir.path());
}

TestWorkDir::~TestWorkDir()
{
    QDir::setCurrent(m_previous);
}

QString TestWorkDir::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = filePath(name);
    // Opening a file does not create missing folders: for "a/b.txt" the folder "a" is made here.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(content);
    return path;
}
