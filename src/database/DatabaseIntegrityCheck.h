#pragma once

#include "database/SideTask.h"

#include <QString>
#include <QStringList>

// Reads the whole database file through the engine's own check (PRAGMA quick_check) on a
// read-only connection of its own, in a thread of its own: a damaged page that the start-up
// never reads is found while the program runs, without the window waiting for it.
//
// A read the disk refuses is no damage: on the connection that met it the engine goes on to
// list the pages it could not get as faults. So a check that finds anything looks again on a
// fresh connection, and only what that one finds counts.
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
        // The engine's words for each read the disk refused (no fault of the file).
        QStringList readErrors;
        // The first look met trouble that a fresh look did not: what it met, for the log.
        QStringList firstLook;
        bool sound() const { return checked && findings.isEmpty() && readErrors.isEmpty(); }
        // The disk could not be read, and the file showed no fault where it could be read.
        bool unreadable() const { return findings.isEmpty() && !readErrors.isEmpty(); }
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
    static Outcome look(const QString &path);

    QString m_path;
};

Q_DECLARE_METATYPE(DatabaseIntegrityCheck::Outcome)
