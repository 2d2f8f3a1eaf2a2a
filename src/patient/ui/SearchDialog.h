#pragma once

#include <QDialog>

class QPushButton;
class SearchOpener;

// The result search hub "结果查询": the patient search, the QC search and the QC chart page.
// The patient search closes the hub when it has searched; the QC windows return to it.
class SearchDialog : public QDialog
{
    Q_OBJECT
public:
    // `opener` opens the QC windows (not owned; without one their buttons stay disabled).
    explicit SearchDialog(SearchOpener *opener, QWidget *parent = nullptr);

    QPushButton *patientButton() const { return m_patientButton; }
    QPushButton *qcChartButton() const { return m_qcChartButton; }
    QPushButton *qcSearchButton() const { return m_qcSearchButton; }

private slots:
    void openPatientSearch();
    void openQcChart();
    void openQcResults();

private:
    QPushButton *m_patientButton = nullptr;
    QPushButton *m_qcChartButton = nullptr;
    QPushButton *m_qcSearchButton = nullptr;
    SearchOpener *m_opener = nullptr;
};
