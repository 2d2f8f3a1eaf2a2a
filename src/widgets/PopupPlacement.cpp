/*
 * Computes a popup's top-left corner so that it stays within a screen's available area. onScreen()
 * picks the screen and inside() does the arithmetic on plain rectangles.
 */
#include "widgets/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint PopupPlacement::inside(const QPoint &below, const QSize &size, int anchorHeight,
                              const QRect &available)
{
    if (!available.isValid())
        return below;
    QPoint corner = below;
    // QRect::bottom() is the last row inside, hence the + 1. On a 768-high area, a popup 270 high
    // wanted at y = 700 under a button 30 high would end at 970, so it moves up to 700 - 30 - 270
    // = 400.
    if (corner.y() + size.height() > available.bottom() + 1) {
        const int above = below.y() - anchorHeight - size.height();
        corner.setY(above >= available.top() ? above
                                             : available.bottom() + 1 - size.height());
    }
    // Too wide or too tall for the screen: its top-left corner stays in sight.
    corner.setX(qMax(available.left(), qMin(corner.x(), available.right() + 1 - size.width())));
    corner.setY(qMax(available.top(), qMin(corner.y(), available.bottom() + 1 - size.height())));
    return corner;
}

QPoint PopupPlacement::onScreen(const QPoint &below, const QSize &size, int anchorHeight,
                                const QWidget *anchor)
{
    QScreen *screen = QGuiApplication::screenAt(below);
    // The point may lie outside every screen, for example under a button partly pushed off the
    // edge.
    if (!screen && anchor)
        screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? inside(below, size, anchorHeight, screen->availableGeometry()) : below;
}
