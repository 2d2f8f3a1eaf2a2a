#pragma once

#include <QString>

// The reagent panel a sample was measured on.
struct LisPanelRecord
{
    qint32 Panel_ID = 0;
    QString Panel_Lot;
    qint32 Panel_Index = 0;
};
