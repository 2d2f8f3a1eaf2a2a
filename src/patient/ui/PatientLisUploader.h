#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

class QWidget;

// The patient page's "LIS上传": sends the ticked samples in ascending row order, or else the
// current one, through the LIS port, and tells the operator what left and what did not.
class PatientLisUploader final
{
    Q_DECLARE_TR_FUNCTIONS(PatientLisUploader)
public:
    struct Outcome {
        bool portOpen = false;
        QList<int> sent;
        QList<int> failed;
        QString message;
    };

    // Shows the outcome in a box parented to `parent` and answers it.
    static Outcome upload(QWidget *parent, QList<int> ticked, int currentRow);
};
