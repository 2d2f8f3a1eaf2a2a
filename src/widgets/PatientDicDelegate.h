#pragma once

#include <QItemDelegate>

// The editor of the two-column dictionaries (entry, search code). Storing an entry fills in
// its search code from the entry's pinyin initials and moves straight on to the code's cell,
// where the operator can correct it; a code typed by hand is kept in upper case.
class PatientDicDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit PatientDicDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

public slots:
    void commitAndCloseEditor();
};
