#pragma once

#include <QCoreApplication>
#include <QWidget>

class QLabel;

// The legend under the patient page's test list: what the star and the colours the test list
// paints mean.
class PatientTestLegend final : public QWidget
{
    Q_DECLARE_TR_FUNCTIONS(PatientInfoWidget)
public:
    explicit PatientTestLegend(QWidget *parent);

    void retranslate();

private:
    // A colour square beside its text.
    QWidget *entry(QLabel *square, QLabel *text);

    QLabel *m_starText = nullptr;
    QLabel *m_lowSquare = nullptr;
    QLabel *m_highSquare = nullptr;
    QLabel *m_noValueSquare = nullptr;
    QLabel *m_addedSquare = nullptr;
    QLabel *m_lowText = nullptr;
    QLabel *m_highText = nullptr;
    QLabel *m_noValueText = nullptr;
    QLabel *m_addedText = nullptr;
};
