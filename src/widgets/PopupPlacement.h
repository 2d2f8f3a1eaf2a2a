#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a popup opened under a button goes so that it stays whole on the screen: under the
// button when it fits, else above it (a button near the bottom of a 1366x768 screen), and
// pushed inside the screen's available area (no task bar, no edge) in any case.
class PopupPlacement final
{
public:
    PopupPlacement() = delete;

    // `below` is the wanted top-left corner (the button's bottom-left corner), `anchorHeight`
    // the button's height (how far up the popup moves to stand above it).
    static QPoint inside(const QPoint &below, const QSize &size, int anchorHeight,
                         const QRect &available);
    // The same on the available area of the screen that holds `below`.
    static QPoint onScreen(const QPoint &below, const QSize &size, int anchorHeight,
                           const QWidget *anchor);
};
