#pragma once

#include "widgets/TitledDisplayModel.h"

#include <QColor>

// How the QC result list shows the tests of a run, over the plain model of Table_QCResult:
// the titles of the columns it shows; columns 7 to 9 show the display name, the result with its test's decimals in its own unit
// system, and the unit; cells are centred on a light background. The edit role keeps the
// stored columns, and rows are the model's own.
class QcResultDisplayModel final : public TitledDisplayModel
{
public:
    explicit QcResultDisplayModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static QColor plainColor();
};
