#pragma once

#include "TestWorkDir.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>

class PeerProcess;

// A data folder for the built program, as the run script prepares it ("Lang" from the build,
// an installation file on 127.0.0.1), with its own temporary and runtime folders so that the
// single-instance guard meets only the copies one test starts. The program runs offscreen,
// driven from inside by the tests' driver plugin (tests/app/driver; its variables are listed
// there) and reporting what the driver sees as "driver: ..." lines.
class ProgramFolder final
{
public:
    // `language` empty: no settings file, so the program writes its defaults. `mqttPort` or
    // `mongoPort` 0: a port nobody serves, so the cloud chain starts but reaches nobody (the
    // cloud log-in then waits for the MongoDB connection to time out).
    explicit ProgramFolder(const QString &language, quint16 mqttPort = 0,
                           quint16 mongoPort = 0);

    bool isValid() const { return m_valid && m_dir.isValid() && m_runtime.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // The user's runtime folder the program is given (XDG_RUNTIME_DIR), where its
    // single-instance guard lives; the temporary folder (TMPDIR) is the data folder.
    QString runtimePath() const { return m_runtime.path(); }

    enum class Network { Machine, OwnNamespace };
    // Starts the program here on the driver's `road` with further driver variables (a
    // QT_PLUGIN_PATH among them names folders after the driver's own); with
    // Network::OwnNamespace in a network namespace of its own that holds only loopback
    // (NetworkNamespace), where its fixed LAN ports meet no other copy.
    bool start(PeerProcess &program, const QString &road,
               const QMap<QString, QString> &driver = {},
               Network network = Network::Machine) const;
    // Lets the driver act; until then it waits at the log-in window.
    bool go() const;

private:
    TestWorkDir m_dir;
    QTemporaryDir m_runtime;
    bool m_valid = false;
};

// What a program started here printed so far, as read by its waits (for failure messages).
QString seenOutput(const PeerProcess &program);
// Waits for a program started here to end and reads the rest of what it printed. Empty when
// it ended normally with exit code 0 and its worker threads in time; otherwise how it ended
// and what it printed (for a failure message).
QString endedCleanly(PeerProcess &program, int timeoutMs = 60000);
