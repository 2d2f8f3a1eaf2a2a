#pragma once

#include "SampleWriter.h"

#include "links/LanMessage.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// The least a LAN server can do for an analyzer that waits for each Reply: a thread blocked in
// the socket's read, which stores each result's rows through a writer of the bench's
// (BareSampleWriter, ProgramFileWriter) and answers at once, without decoding, checking or
// showing anything. No program storing the same rows can take an analyzer's records faster on
// the same machine, so the road's figure against it is the part of the road's time that is
// the program's own; its figure against the writer alone is what the protocol's round trips
// cost here. It listens on 127.0.0.1 on a free port for one analyzer
// (bench/lan-analyzer.py): its first message is the registration, a short one a heartbeat,
// every other a result.
class LeastLanServer final
{
public:
    // The writer is made by `makeWriter` in the server's thread, which then uses it.
    using WriterMaker = std::function<std::unique_ptr<SampleWriter>()>;

    explicit LeastLanServer(WriterMaker makeWriter)
        : m_makeWriter(std::move(makeWriter)),
          m_reply(LanMessage::reply(true) + LanMessage::terminator()),
          m_refusal(LanMessage::reply(false) + LanMessage::terminator()),
          m_heartbeat(LanMessage::heartbeatAnswer() + LanMessage::terminator())
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length)
            || ::listen(m_listener, 1)
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length))
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LeastLanServer()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
    }

    LeastLanServer(const LeastLanServer &) = delete;
    LeastLanServer &operator=(const LeastLanServer &) = delete;

    // 0 when it could not listen.
    quint16 port() const { return m_port; }

    // Waits until the analyzer has closed its connection; the results stored.
    int finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_stored;
    }

private:
    static constexpr int kWaitMs = 100;
    static constexpr int kMostIdleWaits = 600; // a minute without a connection or a byte
    static constexpr int kHeartbeatBytes = 512;

    // Whether an analyzer connected to `fd` before the bench gave up on it.
    bool readable(int fd)
    {
        for (int waits = 0; waits < kMostIdleWaits && !m_stop; ++waits) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, kWaitMs) > 0)
                return true;
        }
        return false;
    }

    void serve()
    {
        if (!readable(m_listener))
            return;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Blocked in the read itself, as a server with nothing else to do is; an analyzer
        // silent for a minute has stopped.
        const timeval idle{kMostIdleWaits * kWaitMs / 1000, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
        {
            const std::unique_ptr<SampleWriter> writer = m_makeWriter();
            serveConnection(fd, *writer);
        }
        ::close(fd);
    }

    void serveConnection(int fd, SampleWriter &writer)
    {
        const QByteArray end = LanMessage::terminator();
        QByteArray pending;
        char chunk[65536];
        int messages = 0;
        for (;;) {
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0)
                return;
            pending.append(chunk, int(got));
            int from = 0;
            for (int at = pending.indexOf(end); at >= 0; at = pending.indexOf(end, from)) {
                const int size = at - from;
                from = at + end.size();
                if (++messages == 1)
                    continue; // the registration: nothing answers it
                const QByteArray *answer = &m_heartbeat;
                if (size >= kHeartbeatBytes) {
                    const bool written = writer.write(m_stored);
                    m_stored += written ? 1 : 0;
                    answer = written ? &m_reply : &m_refusal;
                }
                if (::send(fd, answer->constData(), size_t(answer->size()), MSG_NOSIGNAL) < 0)
                    return;
            }
            pending.remove(0, from);
        }
    }

    WriterMaker m_makeWriter;
    QByteArray m_reply;
    QByteArray m_refusal;
    QByteArray m_heartbeat;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_stored{0};
    std::thread m_thread;
};
