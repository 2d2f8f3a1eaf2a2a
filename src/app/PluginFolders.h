#pragma once

#include <QString>
#include <QStringList>

// Where Qt may load plugins from (image formats, icon engines, input methods, ...). Qt loads
// a plugin into the program as soon as a file or a key asks for one it offers, so a library
// in one of these folders runs inside the program, before the log-in. The data folder (the
// working folder) holds the lab's files and whatever someone copied there: no plugin comes
// from it. What stays is the system's Qt plugin folder, the program's own installation
// folder and its "plugins" folder, and what QT_PLUGIN_PATH names (the user's own choice).
class PluginFolders final
{
public:
    PluginFolders() = delete;

    // Sets Qt's library paths to trusted() of what it has, with the program's "plugins".
    static void restrict();

    // The system's plugin folder, then `paths` and `ownPlugins` without a relative path or
    // one inside `dataFolder` (the folder itself included, links followed), each once.
    static QStringList trusted(const QString &systemPlugins, const QStringList &paths,
                               const QString &ownPlugins, const QString &dataFolder);
};
