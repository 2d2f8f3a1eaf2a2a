#pragma once

class QWidget;

// The window the QC pages' pickers and boxes belong to: the outermost window above the page,
// the main window when the page was opened from the program.
class QcWindowParent final
{
public:
    QcWindowParent() = delete;
    static QWidget *of(QWidget *page);
};
