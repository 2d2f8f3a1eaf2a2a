#pragma once

#include "database/SampleKey.h"

#include <QCoreApplication>
#include <QItemDelegate>

#include <functional>

class QLineEdit;

// The editor of the patient page's test table. Naming an added test fills in its range and
// unit (from the reference ranges for the analyzers' tests, from the item dictionary for added
// ones) and registers names never seen before as new items; a typed result becomes a number,
// a linearity mark or a text result; a typed range or unit also updates the added test's
// dictionary entry. Leaving an editor without a change writes nothing.
class PatientTestDelegate : public QItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(PatientTestDelegate)
public:
    explicit PatientTestDelegate(QObject *parent = nullptr);

    // The sample whose tests are shown: its sex, age and unit system choose the range.
    void setCurrentSample(const SampleKey &key) { m_sample = key; }
    SampleKey currentSample() const { return m_sample; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

    // Called each time the view has closed an editor (stored or not).
    void setEditorClosedHandler(std::function<void()> handler) { m_editorClosed = handler; }

    // The pattern of the result field of the analyzers' tests.
    static QString resultPattern();

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    QString editorText(const QModelIndex &index) const;
    void setName(const QString &text, QAbstractItemModel *model, const QModelIndex &index,
                 QWidget *editor) const;
    void setChineseName(const QString &text, const QModelIndex &index) const;
    void setResult(const QString &text, QAbstractItemModel *model,
                   const QModelIndex &index) const;
    void setRange(const QString &text, QAbstractItemModel *model, const QModelIndex &index,
                  QWidget *editor) const;
    QString unitSystem(const QAbstractItemModel *model, const QModelIndex &index) const;
    static void warn(QWidget *editor, const QString &text);

    SampleKey m_sample;
    std::function<void()> m_editorClosed;
};
