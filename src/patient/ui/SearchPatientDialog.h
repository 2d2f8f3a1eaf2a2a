#pragma once

#include "patient/PatientSearchFilter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlLineEdit;

// The patient search: a day range, device, name, patient ID, sex, age and a test with a
// result range become a filter of the shared patient model, which the patient page shows.
// It shows no results itself; after a search it closes.
class SearchPatientDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SearchPatientDialog(QWidget *parent = nullptr);

    // What the operator chose, read from the widgets.
    PatientSearchFilter::Criteria criteria() const;

public slots:
    void retranslate();
    void pickDate();
    void search();

private:
    friend class tst_SearchPatientDialog;

    void buildLayout();
    static QString chosen(const QComboBox *box);

    QList<QLabel *> m_labels;
    QComboBox *m_testBox = nullptr;
    QLineEdit *m_resultFrom = nullptr;
    QLineEdit *m_resultTo = nullptr;
    QPushButton *m_queryButton = nullptr;
    SqlLineEdit *m_nameEdit = nullptr;
    SqlLineEdit *m_patientIdEdit = nullptr;
    SqlLineEdit *m_ageEdit = nullptr;
    QComboBox *m_sexBox = nullptr;
    QComboBox *m_deviceBox = nullptr;
    QPushButton *m_fromButton = nullptr;
    QPushButton *m_toButton = nullptr;
};
