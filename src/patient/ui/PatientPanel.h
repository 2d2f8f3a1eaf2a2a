#pragma once

#include <QGroupBox>

class QLabel;
class QVBoxLayout;
class PatientTableView;

// A box of the patient page: its heading over one of the page's lists, and under the list
// what the box adds.
class PatientPanel : public QGroupBox
{
public:
    // `heading` is a source text of the page's translation context. The list is the page's
    // child until the box's layout takes it: the style sheet then reaches the list's header
    // as the box takes it, before the page first fits the columns (a header met unstyled
    // left the last column wider).
    PatientPanel(const char *heading, PatientTableView *list, QWidget *parent);

    // The heading, and the list's columns as wide as their captions.
    virtual void retranslate();

protected:
    QVBoxLayout *column() const { return m_column; }
    QLabel *heading() const { return m_heading; }

private:
    const char *m_headingText;
    QLabel *m_heading = nullptr;
    PatientTableView *m_list = nullptr;
    QVBoxLayout *m_column = nullptr;
};
