#pragma once

#include "database/SideTask.h"

#include <QString>
#include <QStringList>

// Reads the whole database file through the engine's own check (PRAGMA quick_check) on a
// read-only connection of its own, in a thread of its own: a damaged page that the start-up
// never reads is found while the program runs, without the window waiting for it.
class DatabaseIntegrityCheck final : public SideTask
{
    Q_OBJECT
public:
    struct Outcome {
        bool checked = false;  // false: the check itself could not run (`findings` says why)
        QStringList findings; // the engine's words for each fault; empty when sound
        // False when the engine stopped before the end of its list (a page it could not read
        // on, or as many faults as it lists): there may be more than `findings`. The error
        // that stopped it is no finding, unless it is all there is.
        bool listedAll = true;
        bool sound() const { return checked && findings.isEmpty(); }
    };

    // The most faults the engine lists before it stops looking.
    static const int kMostFindings = 100;

    explicit DatabaseIntegrityCheck(const QString &path, QObject *parent = nullptr);

    // Starts the check; finished() comes in this object's thread.
    void start();

    // The check itself, in the calling thread.
    static Outcome run(const QString &path);

signals:
    void finished(const DatabaseIntegrityCheck::Outcome &outcome);

private:
    QString m_path;
};

Q_DECLARE_METATYPE(DatabaseIntegrityCheck::Outcome)
