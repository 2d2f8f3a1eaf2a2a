#pragma once

#include "patient/ui/SearchOpener.h"

// The shell's side of the result search hub: the QC chart page and the QC search belong to
// the quality-control windows, which only the shell may know beside the patient windows.
class SearchWindowOpener final : public SearchOpener
{
public:
    void openQcChart(QWidget *parent) override;
    void openQcSearch(QWidget *parent) override;
};
