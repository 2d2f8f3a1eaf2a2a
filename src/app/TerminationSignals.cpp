#include "app/TerminationSignals.h"

#include "foundation/LogCategories.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// [0] written by the handler, [1] read by the GUI thread.
int g_pipe[2] = {-1, -1};

const char *signalName(int signalNumber)
{
    return signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "signal";
}
} // namespace

bool TerminationSignals::install(QObject *parent)
{
    if (g_pipe[0] >= 0)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        qCWarning(lcApp) << "cannot watch for SIGTERM and SIGINT:" << std::strerror(errno);
        return false;
    }
    // The handler must never block, not even on a full pair.
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    new TerminationSignals(g_pipe[1], parent);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool installed = true;
    for (int signalNumber : {SIGTERM, SIGINT}) {
        if (::sigaction(signalNumber, &action, nullptr) != 0) {
            qCWarning(lcApp) << "cannot handle" << signalName(signalNumber) << std::strerror(errno);
            installed = false;
        }
    }
    return installed;
}

TerminationSignals::TerminationSignals(int readFd, QObject *parent)
    : QObject(parent)
    , m_notifier(new QSocketNotifier(readFd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
}

void TerminationSignals::handle(int signalNumber)
{
    const int saved = errno;
    const char byte = char(signalNumber);
    // Nothing to do when the pair is full: an end is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

void TerminationSignals::readSignal()
{
    char byte = 0;
    if (::read(m_notifier->socket(), &byte, 1) != 1)
        return;
    const int signalNumber = int(static_cast<unsigned char>(byte));
    qCInfo(lcApp).noquote() << "vexaline: ending on" << signalName(signalNumber);
    emit received(signalNumber);
    // Ends every running event loop, a modal dialog's too, so the end is the normal one.
    QCoreApplication::exit(0);
}
