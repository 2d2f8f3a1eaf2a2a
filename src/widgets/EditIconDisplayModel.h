#pragma once

#include "widgets/TitledDisplayModel.h"

#include <QSet>

// The look of the settings tables the operator edits in place (reference ranges, test
// parameters), over their plain models: their column titles, centred cells, and the edit icon
// on the columns that take an edit (every column when none is named).
class EditIconDisplayModel final : public TitledDisplayModel
{
public:
    explicit EditIconDisplayModel(const QSet<int> &editedColumns = {},
                                  const Titles &titles = {}, QObject *parent = nullptr);

    // The titles of the test parameters' and of the reference ranges' columns.
    static const Titles &testParameterTitles();
    static const Titles &referenceRangeTitles();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QSet<int> m_editedColumns;
};
