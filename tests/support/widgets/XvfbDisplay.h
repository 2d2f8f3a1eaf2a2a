#pragma once

#include <string>
#include <sys/types.h>

// A private X display for a GUI test that needs a real one (Xvfb, no network listener).
// Several tests and programs may start Xvfb at the same moment, so the display number is
// chosen here and the start is retried on another number when Xvfb does not come up; the
// server runs until the object goes away. Usable before the QApplication exists.
class XvfbDisplay final
{
public:
    // `screen` is Xvfb's screen geometry, "WIDTHxHEIGHTxDEPTH".
    explicit XvfbDisplay(const std::string &screen = "1280x900x24");
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Starts the server and points DISPLAY (and the xcb platform) at it.
    bool start();
    const std::string &display() const { return m_display; }

private:
    bool startOn(int number);
    void stop();

    std::string m_screen;
    pid_t m_pid = -1;
    std::string m_display;
};
