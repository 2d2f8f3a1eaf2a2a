#include "foundation/StartFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {
bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

QString StartFolder::of(QStandardPaths::StandardLocation kind)
{
    const QString own = QStandardPaths::writableLocation(kind);
    // Without a folder of that kind the location falls back to home itself.
    return isFolder(own) ? own : QDir::homePath();
}

QString StartFolder::preferring(const QString &preferred, QStandardPaths::StandardLocation kind)
{
    return isFolder(preferred) ? preferred : of(kind);
}
