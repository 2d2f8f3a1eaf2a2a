#pragma once

class QWidget;

// How the result search hub opens the quality-control windows, which belong to another
// area: the shell hands an implementation to the hub. Each call runs its window modally with
// `parent` as parent and returns when the window is closed.
class SearchOpener
{
public:
    virtual ~SearchOpener() = default;
    virtual void openQcChart(QWidget *parent) = 0;
    virtual void openQcSearch(QWidget *parent) = 0;
};
