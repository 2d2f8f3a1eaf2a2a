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
class SingleInstanceGuard final
{
public:
    explicit SingleInstanceGuard(const QString &name, int probeMs = 500);
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard &) = delete;
    SingleInstanceGuard &operator=(const SingleInstanceGuard &) = delete;

    // True when this copy may run; it then keeps listening until the guard goes away.
    bool acquire();

    bool isListening() const;
    QString name() const { return m_name; }

private:
    bool otherCopyAnswers() const;

    QString m_name;
    int m_probeMs;
    std::unique_ptr<QLocalServer> m_server;
};

// Sets the application name to the instance name and asks the process-wide guard, which keeps
// its server for the life of the process.
bool checkSingleInstance();
