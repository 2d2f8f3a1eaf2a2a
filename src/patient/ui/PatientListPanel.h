#pragma once

#include "patient/ui/PatientPanel.h"

#include <QList>

class PatientListView;
class QPushButton;

// The middle of the patient page: the list of samples and, under it, the page's buttons for
// the listed and ticked samples. The heading says how many new samples entered above the rows
// in sight while the list kept them in place; a click on it shows the newest.
class PatientListPanel final : public PatientPanel
{
public:
    // The buttons are the page's, in the order they stand; they come to the box as the list.
    PatientListPanel(PatientListView *list, const QList<QWidget *> &buttons, QWidget *parent);

    void retranslate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The link shows while new samples stand above the rows in sight, in the room the title
    // leaves it, its text cut where that is short.
    void fitNewAbove();

    PatientListView *m_list = nullptr;
    QPushButton *m_newAbove = nullptr;
};
