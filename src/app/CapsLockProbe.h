#pragma once

// Tells whether Caps Lock is on, for the log-in windows' warning. The platform probe asks the
// X server's keyboard extension where the program runs on xcb and answers false elsewhere
// (offscreen, Wayland); tests put a probe of their own in its place.
class CapsLockProbe
{
public:
    virtual ~CapsLockProbe() = default;
    virtual bool isOn() const = 0;

    // The probe in use: the one set by setCurrent, else the platform's.
    static const CapsLockProbe &current();
    // Not owned; null returns to the platform probe.
    static void setCurrent(const CapsLockProbe *probe);
};
