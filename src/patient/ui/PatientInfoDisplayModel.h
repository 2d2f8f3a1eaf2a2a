#pragma once

#include "widgets/TitledDisplayModel.h"

#include <QColor>

// How the patient page shows the sample list, over the plain model of Table_PatientInfo:
// the titles of the columns it shows, centred cells, the check time in Asia/Shanghai and a
// background that flags interference. Rows and columns are the model's own, so a row number
// of the view is one of the model.
class PatientInfoDisplayModel final : public TitledDisplayModel
{
public:
    explicit PatientInfoDisplayModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static QColor interferenceColor();
    static QColor plainColor();
};
