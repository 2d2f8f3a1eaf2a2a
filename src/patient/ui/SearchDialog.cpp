/*
 * Shows three buttons in a row and opens a window for the one clicked. The patient search is
 * created here, while the two QC windows are reached through the SearchOpener handed to the
 * constructor.
 */
#include "patient/ui/SearchDialog.h"

#include "patient/ui/SearchOpener.h"
#include "patient/ui/SearchPatientDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SearchDialog::SearchDialog(SearchOpener *opener, QWidget *parent)
    : QDialog(parent), m_opener(opener)
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Closing the hub also destroys it, so it has to be created with new and its pointer not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("结果查询"));

    m_patientButton = new QPushButton(tr("病患查询"), this);
    m_qcSearchButton = new QPushButton(tr("质控查询"), this);
    m_qcChartButton = new QPushButton(tr("质控图"), this);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    for (QPushButton *button : {m_patientButton, m_qcSearchButton, m_qcChartButton}) {
        button->setObjectName(QStringLiteral("ButtonAreaObject"));
        row->addWidget(button);
    }
    m_qcSearchButton->setEnabled(m_opener != nullptr);
    m_qcChartButton->setEnabled(m_opener != nullptr);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->addLayout(row);

    connect(m_patientButton, &QPushButton::clicked, this, &SearchDialog::openPatientSearch);
    connect(m_qcChartButton, &QPushButton::clicked, this, &SearchDialog::openQcChart);
    connect(m_qcSearchButton, &QPushButton::clicked, this, &SearchDialog::openQcResults);
}

void SearchDialog::openPatientSearch()
{
    // The search lives on the stack until exec() returns. Only its accepted signal closes the hub;
    // a search that is dismissed leads back to it.
    SearchPatientDialog search(this);
    connect(&search, &QDialog::accepted, this, &QDialog::close);
    search.exec();
}

void SearchDialog::openQcChart()
{
    if (m_opener)
        m_opener->openQcChart(this);
}

void SearchDialog::openQcResults()
{
    if (m_opener)
        m_opener->openQcSearch(this);
}
