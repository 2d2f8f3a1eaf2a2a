#pragma once

#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// Keeps a second copy of the program from running. The running copy listens on a local
// server under the instance name; a new copy that can connect to it steps back.
//
// A socket file left by a copy that crashed is removed only after a probe found nobody behind
// it, and the whole probe-and-listen runs under a lock file, so two copies started at the same
// moment cannot both decide that they are first.
//
// The socket and the lock live in a folder of the user's own (ownFolder()), never in the
// shared temporary folder, where any local user can make a socket of the name first: one
// that answered kept the program from starting without a word.
class SingleInstanceGuard final
{
public:
    explicit SingleInstanceGuard(const QString &name, int probeMs = 500,
                                 const QString &folder = ownFolder());
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // True when this copy may run; it then keeps listening until the guard goes away.
    bool acquire();

    bool isListening() const;
    QString name() const { return m_name; }
    // The socket's full path; empty when there was no folder of the user's own.
    QString serverPath() const;

    // The user's runtime folder (XDG_RUNTIME_DIR) when it is theirs alone, else
    // "vexaline-<uid>" in the temporary folder, made for the user alone. A folder that is a
    // symbolic link, belongs to another user or is open to others is not taken; empty when
    // neither will do (the reason is logged).
    static QString ownFolder();

private:
    bool otherCopyAnswers() const;

    QString m_name;
    int m_probeMs;
    QString m_folder;
    std::unique_ptr<QLocalServer> m_server;
};

// Sets the application name to the instance name and asks the process-wide guard, which keeps
// its server for the life of the process.
bool checkSingleInstance();
