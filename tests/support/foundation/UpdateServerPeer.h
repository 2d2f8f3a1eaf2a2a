#pragma once

#include "PeerProcess.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// The update server for tests (peers/update_server.py): serves the files of its own folder
// under /Vexaline/ on a free port of 127.0.0.1, and fails on purpose where a test asks it
// to (a status, a body cut off, a stalled transfer). `pointInstallationAt` writes
// "./Installation.ini" so the program's update URLs lead to it.
class UpdateServerPeer final
{
public:
    UpdateServerPeer() = default;
    ~UpdateServerPeer() { stop(); }
    UpdateServerPeer(const UpdateServerPeer &) = delete;
    UpdateServerPeer &operator=(const UpdateServerPeer &) = delete;

    bool start();
    void stop() { m_process.stop(); }
    quint16 port() const { return m_port; }

    // Serves `content` as /Vexaline/<name>, removing any failure set for it.
    bool setFile(const QString &name, const QByteArray &content);
    bool removeFile(const QString &name);
    // The next requests of the file are answered with this status.
    bool setStatus(const QString &name, int status);
    // The full length is announced but only `bytes` are sent.
    bool setCutAfter(const QString &name, int bytes);
    // Half the body, then silence.
    bool setStalled(const QString &name);
    // The body in pieces of `bytes`, so that progress is seen along the way.
    bool setChunked(const QString &name, int bytes);

    // Waits until the server has answered a GET of the file (each call takes one answer).
    bool waitForRequest(const QString &name, int timeoutMs = 10000);
    // How many GETs of the file it has received so far (all of them whose answer has arrived).
    int requestCount(const QString &name);

    // Writes the installation file for 127.0.0.1 with this server's HTTP port, reloads it and
    // sets the server address the update reads.
    bool pointInstallationAt() const;

private:
    bool write(const QString &name, const QByteArray &content);
    void clearFailures(const QString &name);

    QTemporaryDir m_root;
    PeerProcess m_process;
    quint16 m_port = 0;
};
