#pragma once

// A LAN analyzer of the benchmarks in a thread of its own, on a plain blocking socket to
// 127.0.0.1: it registers, then sends its results one at a time, each as soon as the reply to
// the one before has come (as fast as the protocol lets an analyzer), with a heartbeat every
// two seconds as a real analyzer keeps one. The program's event loop runs on meanwhile as it
// does in the field; nothing the analyzer does is on the GUI thread.
#include "links/LanMessage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

class LanAnalyzerThread final
{
public:
    LanAnalyzerThread(quint16 port, const QString &deviceId, QVector<QByteArray> results)
        : m_port(port)
        , m_deviceId(deviceId)
        , m_results(std::move(results))
    {
    }
    ~LanAnalyzerThread()
    {
        join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LanAnalyzerThread(const LanAnalyzerThread &) = delete;
    LanAnalyzerThread &operator=(const LanAnalyzerThread &) = delete;

    // Connects and registers; false (with error()) when the server took no connection.
    bool connectAndRegister()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_fd < 0 || ::connect(m_fd, reinterpret_cast<sockaddr *>(&address),
                                  sizeof address) != 0) {
            m_error = QStringLiteral("no connection to port %1").arg(m_port);
            return false;
        }
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return sendAll(framed({{"type", int(LanMessage::Register)}, {"deviceId", m_deviceId}}));
    }

    // Sends every result in the thread; `finished` runs there once the last reply came.
    void start(std::function<void()> finished)
    {
        m_thread = std::thread([this, finished] {
            run();
            finished();
        });
    }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    int stored() const { return m_stored; }
    QString error() const { return m_error; }

private:
    static QByteArray framed(const QJsonObject &data)
    {
        return LanMessage::encode(data) + LanMessage::terminator();
    }

    bool sendAll(const QByteArray &bytes)
    {
        qint64 at = 0;
        while (at < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.constData() + at, size_t(bytes.size() - at),
                                     MSG_NOSIGNAL);
            if (n <= 0) {
                m_error = QStringLiteral("the server closed the connection");
                return false;
            }
            at += n;
        }
        return true;
    }

    // The next whole message without its terminator; empty when the connection ended.
    QByteArray nextMessage()
    {
        static const QByteArray end = LanMessage::terminator();
        for (;;) {
            const int at = int(m_received.indexOf(end));
            if (at >= 0) {
                const QByteArray message = m_received.left(at);
                m_received.remove(0, at + int(end.size()));
                return message;
            }
            char buffer[4096];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return QByteArray();
            m_received.append(buffer, int(n));
        }
    }

    bool awaitAnswer(const QByteArray &expected)
    {
        const QByteArray answer = nextMessage();
        if (answer == expected)
            return true;
        m_error = answer.isEmpty() ? QStringLiteral("the connection ended")
                                   : QStringLiteral("answer %1").arg(
                                         QString::fromLatin1(QByteArray::fromBase64(answer)));
        return false;
    }

    void run()
    {
        const QByteArray stored = LanMessage::reply(true);
        const QByteArray heartbeat = framed({{"type", int(LanMessage::Heartbeat)}});
        QElapsedTimer sinceHeartbeat;
        sinceHeartbeat.start();
        for (const QByteArray &result : qAsConst(m_results)) {
            if (sinceHeartbeat.elapsed() >= 2000) {
                if (!sendAll(heartbeat) || !awaitAnswer(LanMessage::heartbeatAnswer()))
                    return;
                sinceHeartbeat.start();
            }
            if (!sendAll(result) || !awaitAnswer(stored))
                return;
            ++m_stored;
        }
    }

    const quint16 m_port;
    const QString m_deviceId;
    const QVector<QByteArray> m_results;
    int m_fd = -1;
    QByteArray m_received;
    std::thread m_thread;
    std::atomic<int> m_stored{0};
    QString m_error;
};
