/*
 * Stacks a centred heading over a list, with stretch 1 against 50 so that the list takes nearly
 * all the height. The heading stays empty until retranslate runs, and its source text is kept as a
 * bare pointer, which must outlive the panel.
 */
#include "patient/ui/PatientPanel.h"

#include "patient/ui/PatientTableView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

PatientPanel::PatientPanel(const char *heading, PatientTableView *list, QWidget *parent)
    : QGroupBox(parent)
    , m_headingText(heading)
    , m_list(list)
{
    m_heading = new QLabel(this);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setObjectName(QStringLiteral("ModuleLabel"));
    m_column = new QVBoxLayout(this);
    m_column->addWidget(m_heading, 1);
    m_column->addSpacing(16);
    m_column->addWidget(list, 50);
}

void PatientPanel::retranslate()
{
    m_heading->setText(QCoreApplication::translate("PatientInfoWidget", m_headingText));
    m_list->fitColumnsToCaptions();
}
