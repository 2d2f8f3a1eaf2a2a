#pragma once

#include "qc/QcRunSearch.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The QC search "质控查询": a day range, a device and a QC lot find the QC runs, which the QC
// result list then shows. A search always ends the window.
class SearchQCDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SearchQCDialog(QWidget *parent = nullptr);

    QcRunSearch::Criteria criteria() const;

private slots:
    void pickDate();
    void search();

private:
    friend class tst_SearchQCDialog;

    QLabel *m_deviceLabel = nullptr;
    QLabel *m_lotLabel = nullptr;
    QComboBox *m_deviceBox = nullptr;
    QComboBox *m_lotBox = nullptr;
    QLabel *m_startLabel = nullptr;
    QPushButton *m_fromButton = nullptr;
    QPushButton *m_toButton = nullptr;
    QLabel *m_endLabel = nullptr;
    QPushButton *m_queryButton = nullptr;
};
