#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QThread;

// Reads the whole database file through the engine's own check (PRAGMA quick_check) on a
// read-only connection of its own, in a thread of its own: a damaged page that the start-up
// never reads is found while the program runs, without the window waiting for it.
class DatabaseIntegrityCheck final : public QObject
{
    Q_OBJECT
public:
    struct Outcome {
        bool checked = false;  // false: the check itself could not run (`findings` says why)
        QStringList findings; // the engine's words for each fault; empty when sound
        bool sound() const { return checked && findings.isEmpty(); }
    };

    explicit DatabaseIntegrityCheck(const QString &path, QObject *parent = nullptr);
    // Waits for a check that still runs: the engine cannot be stopped half-way.
    ~DatabaseIntegrityCheck() override;

    // Starts the check; finished() comes in this object's thread.
    void start();
    bool isRunning() const;

    // The check itself, in the calling thread.
    static Outcome run(const QString &path);
    // Waits for every check still running: the program's own connection must be the last to
    // close, so that it folds the write-ahead log back into the file.
    static void waitForAll();

signals:
    void finished(const DatabaseIntegrityCheck::Outcome &outcome);

private:
    void waitForThread();

    QString m_path;
    QThread *m_thread = nullptr;
    static QList<DatabaseIntegrityCheck *> s_checks; // GUI thread only
};

Q_DECLARE_METATYPE(DatabaseIntegrityCheck::Outcome)
