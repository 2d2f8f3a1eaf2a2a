#pragma once

#include "patient/ui/PatientPanel.h"

class QPushButton;
class PatientTestLegend;
class PatientTestView;

// The right of the patient page: the test list, the legend of its colours and the page's
// button that adds a test.
class PatientTestPanel final : public PatientPanel
{
public:
    // The button comes to the box as the list does.
    PatientTestPanel(PatientTestView *list, QPushButton *addButton, QWidget *parent);

    // The heading, the legend and the list's columns in the current language.
    void retranslate() override;

private:
    PatientTestView *m_list = nullptr;
    PatientTestLegend *m_legend = nullptr;
};
