/*
 * Narrows the folders Qt loads plugins from. restrict() takes Qt's current list, has trusted()
 * filter it and sets the result as the new list, then logs the paths that dropped out. Folders are
 * compared in their resolved() form, on both sides, or a link would hide where a folder really
 * lies.
 */
#include "app/PluginFolders.h"

#include "foundation/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace {
// The folder as the system finds it, links followed, so that a link into the data folder
// counts as inside it.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; such a path is compared by its
    // cleaned absolute form.
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

bool isInside(const QString &path, const QString &folder)
{
    // The added slash keeps siblings out: for the folder /data, /data/plugins is inside but
    // /database is not.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}
} // namespace

QStringList PluginFolders::trusted(const QString &systemPlugins, const QStringList &paths,
                                   const QString &ownPlugins, const QString &dataFolder)
{
    const QString data = resolved(dataFolder);
    // The system's is the system's wherever the program runs, "/" included.
    QStringList kept{resolved(systemPlugins)};
    for (const QString &path : paths + QStringList{ownPlugins}) {
        // Tested before resolved(), which would make a relative path absolute.
        if (path.isEmpty() || QDir::isRelativePath(path))
            continue;
        const QString place = resolved(path);
        if (isInside(place, data) || kept.contains(place))
            continue;
        kept << place;
    }
    return kept;
}

void PluginFolders::restrict()
{
    const QStringList before = QCoreApplication::libraryPaths();
    const QString ownPlugins =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins"));
    const QStringList after =
        trusted(QLibraryInfo::location(QLibraryInfo::PluginsPath), before, ownPlugins,
                QDir::currentPath());
    QCoreApplication::setLibraryPaths(after);
    for (const QString &path : before) {
        if (!after.contains(resolved(path)))
            qCInfo(lcApp).noquote() << "plugins: not loaded from" << path
                                    << "(the data folder)";
    }
}
