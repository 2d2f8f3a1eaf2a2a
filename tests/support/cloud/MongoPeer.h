#pragma once

#include "PeerProcess.h"

#include <QByteArray>
#include <QString>

// The MongoDB wire-compatible test server (in memory, no accounts) on a free port of
// 127.0.0.1. scripts/install-test-peers.sh installs it; modulesDir() finds it in this
// worktree or any other worktree of the repository (or $VEXALINE_TEST_PEERS). The test
// seeds documents through the C driver, in MongoDB Extended JSON.
class MongoPeer final
{
public:
    MongoPeer() = default;
    ~MongoPeer() { stop(); }
    MongoPeer(const MongoPeer &) = delete;
    MongoPeer &operator=(const MongoPeer &) = delete;

    // The installed node_modules folder, or empty when the peer is not installed.
    static QString modulesDir();

    bool start();
    // Same port, empty again.
    bool restart();
    void stop() { m_process.stop(); }
    quint16 port() const { return m_port; }

    // Inserts one document given as Extended JSON ({"$date": ...}, {"$numberLong": ...}).
    bool insert(const QString &database, const QString &collection, const QByteArray &json);
    // Removes every document of the collection.
    bool clear(const QString &database, const QString &collection);

private:
    PeerProcess m_process;
    quint16 m_port = 0;
};

// In a test function: skip when the peer is not installed, fail when CI must have it.
#define VEXALINE_REQUIRE_MONGO_PEER()                                                      \
    do {                                                                                   \
        if (MongoPeer::modulesDir().isEmpty()) {                                           \
            if (qEnvironmentVariableIsSet("CI"))                                           \
                QFAIL("MongoDB test server missing: run scripts/install-test-peers.sh");   \
            QSKIP("MongoDB test server not installed (scripts/install-test-peers.sh)");    \
        }                                                                                  \
    } while (false)
