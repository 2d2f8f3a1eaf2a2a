#pragma once

#include "widgets/PatientDicDelegate.h"

// The editor of the added-items table, whose second column is the test's Chinese name rather
// than a search code: the initials of a new test name fill it only while it is empty, and a
// name typed there is kept exactly as typed.
class ItemDicDelegate final : public PatientDicDelegate
{
    Q_OBJECT
public:
    explicit ItemDicDelegate(QObject *parent = nullptr);

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};
