#include "app/CapsLockProbe.h"

#include <QGuiApplication>
#include <QX11Info>

// Xlib's macros (None, Bool, Status) clash with Qt names, so it comes last.
#include <X11/XKBlib.h>

namespace {

class PlatformCapsLockProbe final : public CapsLockProbe
{
public:
    bool isOn() const override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !QX11Info::isPlatformX11())
            return false;
        Display *display = QX11Info::display();
        if (!display)
            return false;
        unsigned int indicators = 0;
        if (XkbGetIndicatorState(display, XkbUseCoreKbd, &indicators) != 0)
            return false;
        // The first keyboard indicator is Caps Lock on every X keymap we ship for.
        return (indicators & 0x01u) != 0;
    }
};

const CapsLockProbe *g_override = nullptr;

} // namespace

const CapsLockProbe &CapsLockProbe::current()
{
    static const PlatformCapsLockProbe platform;
    return g_override ? *g_override : platform;
}

void CapsLockProbe::setCurrent(const CapsLockProbe *probe)
{
    g_override = probe;
}
