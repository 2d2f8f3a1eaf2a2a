#pragma once

class QWidget;

// The one place where the patient area reaches the main window: message boxes and the date
// picker take it as parent. Without a main window (tests, or before it is built) they fall
// back to the widget that asks.
class PageHost final
{
public:
    PageHost() = delete;

    static QWidget *dialogParent(QWidget *fallback);
};
