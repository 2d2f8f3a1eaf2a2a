#pragma once

class QWidget;

// How the windows of other areas open the QC chart page: the shell's opener calls it for the
// result search hub's QC chart button. The page is made when opened, with the opener as
// parent, and runs modally.
class QcPages final
{
public:
    QcPages() = delete;

    static void openChart(QWidget *parent);
};
