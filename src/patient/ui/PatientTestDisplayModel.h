#pragma once

#include "widgets/TitledDisplayModel.h"

#include <QColor>

// How the patient page shows the test rows of a sample, over the plain model of
// Table_PatientTest: the titles of the columns it shows, the Chinese name (column 3), the
// result text with qualitative words and marks (4), the reference range (5) and the unit
// (6), colours for results out of range and for tests the analyzers do not measure, centred
// cells. An added test shows the name, range
// and unit its item in the dictionary defines; nothing here writes. Rows and columns are the
// model's own, so a row number of the view is one of the model.
class PatientTestDisplayModel final : public TitledDisplayModel
{
public:
    explicit PatientTestDisplayModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static QColor belowColor();
    static QColor aboveColor();
    static QColor noValueColor();
    static QColor plainColor();
    static QColor addedTestColor();

private:
    QVariant stored(const QModelIndex &index, int column) const;
    QColor background(const QModelIndex &index) const;
    QColor resultBackground(const QModelIndex &index) const;
    QString shown(const QModelIndex &index) const;
    QString resultText(const QModelIndex &index) const;
    QString rangeText(const QModelIndex &index) const;
    QString unitText(const QModelIndex &index) const;
};
