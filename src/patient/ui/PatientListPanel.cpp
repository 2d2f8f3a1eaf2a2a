#include "patient/ui/PatientListPanel.h"

#include "patient/ui/PatientListView.h"
#include "widgets/FlowLayout.h"

#include <QVBoxLayout>

PatientListPanel::PatientListPanel(PatientListView *list, const QList<QWidget *> &buttons,
                                   QWidget *parent)
    : PatientPanel(QT_TRANSLATE_NOOP("PatientInfoWidget", "病历信息"), list, parent)
{
    column()->addStretch(1);
    // Where the buttons' texts do not fit side by side they take a second row.
    auto *row = new FlowLayout;
    for (QWidget *button : buttons)
        row->addWidget(button);
    column()->addLayout(row, 1);
}
