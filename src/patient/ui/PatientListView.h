#pragma once

#include "database/SampleKey.h"
#include "patient/ui/PatientTableView.h"

#include <QVector>

class PatientInfoDisplayModel;
struct DayRange;

// The patient page's list of samples: the shared list model, newest first, through the page's
// look (PatientInfoDisplayModel); the day and analyzer it lists, or every sample; and the
// operator's ticks. A row of the view is a row of the model.
class PatientListView final : public PatientTableView
{
    Q_OBJECT
public:
    explicit PatientListView(QWidget *parent);

    // The samples of `day`, of the analyzer `machineId` when one is given.
    void showDay(const DayRange &day, const QString &machineId);
    void showAll();
    // Makes the row current and selected; nothing for -1.
    void selectRow(int row);

    void tickAll(bool ticked);
    QVector<SampleKey> tickedSamples() const;

private:
    PatientInfoDisplayModel *m_shown = nullptr;
};
