#include "patient/ui/PageHost.h"

#include <QApplication>
#include <QWidget>

QWidget *PageHost::dialogParent(QWidget *fallback)
{
    // Found by class name so this area needs no main-window header.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->inherits("MainWindow"))
            return window;
    }
    return fallback;
}
