#pragma once

#include <QTableView>

// A list of the patient page: whole rows selected one at a time, headers that do not sort,
// the page's selection colour and the header names the style sheet knows. How wide the
// columns are is each list's own.
class PatientTableView : public QTableView
{
    Q_OBJECT
public:
    explicit PatientTableView(QWidget *parent);

    // Each column as wide as its caption needs in the current language.
    void fitColumnsToCaptions();
};
