#pragma once

#include "patient/ui/PatientPanel.h"

#include <QList>

class PatientListView;

// The middle of the patient page: the list of samples and, under it, the page's buttons for
// the listed and ticked samples.
class PatientListPanel final : public PatientPanel
{
public:
    // The buttons are the page's, in the order they stand; they come to the box as the list.
    PatientListPanel(PatientListView *list, const QList<QWidget *> &buttons, QWidget *parent);
};
