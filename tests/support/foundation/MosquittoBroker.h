#pragma once

#include "PeerProcess.h"

#include <QString>
#include <QTemporaryDir>

// A real mosquitto broker for one test, on a free port of 127.0.0.1, with its own config:
// no persistence, anonymous clients only when no account is given, otherwise a password
// file made with mosquitto_passwd. Stopped by its pid when the object goes away.
class MosquittoBroker final
{
public:
    MosquittoBroker() = default;
    ~MosquittoBroker() { stop(); }
    MosquittoBroker(const MosquittoBroker &) = delete;
    MosquittoBroker &operator=(const MosquittoBroker &) = delete;

    // `user` empty: anonymous. Picks a free port on the first start.
    bool start(const QString &user = QString(), const QString &password = QString());
    // Same port, same account.
    bool restart();
    void stop() { m_process.stop(); }
    // The broker stops answering (SIGSTOP) with every connection left open; thaw() resumes.
    bool freeze() { return m_process.freeze(); }
    bool thaw() { return m_process.thaw(); }
    bool isRunning() const { return m_process.isRunning(); }

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.pid(); }
    QString lastOutput() { return QString::fromLocal8Bit(m_process.output()); }

private:
    bool writeConfig();

    QTemporaryDir m_dir;
    PeerProcess m_process;
    quint16 m_port = 0;
    QString m_user;
    QString m_password;
};
