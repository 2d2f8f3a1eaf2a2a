/*
 * Adds a gap, the colour legend and the add button to the base panel's column, and passes a
 * language change on to the base, the legend and the list.
 */
#include "patient/ui/PatientTestPanel.h"

#include "patient/ui/PatientTestLegend.h"
#include "patient/ui/PatientTestView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

PatientTestPanel::PatientTestPanel(PatientTestView *list, QPushButton *addButton,
                                   QWidget *parent)
    : PatientPanel(QT_TRANSLATE_NOOP("PatientInfoWidget", "检验结果"), list, parent)
    , m_list(list)
{
    m_legend = new PatientTestLegend(this);
    column()->addSpacing(16);
    column()->addWidget(m_legend);
    auto *addRow = new QHBoxLayout;
    // Equal stretches on both sides keep the button centred at its own width.
    addRow->addStretch(2);
    addRow->addWidget(addButton);
    addRow->addStretch(2);
    column()->addLayout(addRow);
}

void PatientTestPanel::retranslate()
{
    PatientPanel::retranslate();
    m_legend->retranslate();
    m_list->retranslate();
}
