/*
 * Runs Xvfb as a child process for as long as the object lives. Starting tries random display
 * numbers until a server's socket appears, then sets the environment, which has to happen before
 * the QApplication is created. Stopping terminates the child and waits for it, so no zombie
 * remains.
 */
#include "XvfbDisplay.h"

#include <cstdlib>
#include <ctime>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
bool exists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}
}

XvfbDisplay::XvfbDisplay(const std::string &screen) : m_screen(screen) {}

XvfbDisplay::~XvfbDisplay()
{
    stop();
}

bool XvfbDisplay::start()
{
    // Spread concurrent starts over a wide range so they rarely meet on one number.
    std::srand(unsigned(::getpid()) ^ unsigned(std::time(nullptr)));
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Gives numbers from 200 to 3199. One with a lock file is passed over, which still uses up
        // an attempt.
        const int number = 200 + std::rand() % 3000;
        if (exists("/tmp/.X" + std::to_string(number) + "-lock"))
            continue;
        if (startOn(number)) {
            m_display = ":" + std::to_string(number);
            ::setenv("DISPLAY", m_display.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            return true;
        }
    }
    return false;
}

bool XvfbDisplay::startOn(int number)
{
    const std::string name = ":" + std::to_string(number);
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", m_screen.c_str(), "-nolisten",
                 "tcp", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    for (int waited = 0; waited < 100; ++waited) { // up to 10 s
        int status = 0;
        // WNOHANG returns 0 while the child runs. Its exit is checked before the socket, because
        // the socket may belong to another server that took the number.
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false; // lost the race for this number, or no Xvfb at all
        if (exists(socket)) {
            m_pid = pid;
            return true;
        }
        ::usleep(100 * 1000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

void XvfbDisplay::stop()
{
    // Without a child the pid is -1, and kill() with -1 would signal every process it may reach.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
    // Makes a second call do nothing.
    m_pid = -1;
}
