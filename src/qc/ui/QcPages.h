#pragma once

class QWidget;

// How the windows of other areas open the QC pages: the shell's openers call these for the
// result search hub's QC chart button and the settings hub's QC-parameter button. Each page
// is made when opened, with the opener as parent, and runs modally.
class QcPages final
{
public:
    QcPages() = delete;

    static void openChart(QWidget *parent);
    static void openParameters(QWidget *parent);
};
