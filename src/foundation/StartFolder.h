#pragma once

#include <QStandardPaths>
#include <QString>

// Where a file dialog opens: the user's own folder of the kind asked for (Pictures,
// Documents) when there is one, else the home folder. Never the root folder, which an
// operator cannot write and would have to climb out of.
class StartFolder final
{
public:
    StartFolder() = delete;

    static QString of(QStandardPaths::StandardLocation kind);
    // `preferred` when it is a folder, else of(kind).
    static QString preferring(const QString &preferred, QStandardPaths::StandardLocation kind);
};
