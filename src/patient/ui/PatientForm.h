#pragma once

#include "patient/ui/PatientFormField.h"

#include <QGroupBox>
#include <QVariantMap>
#include <QVector>

class QComboBox;
class QDateTime;
class QLabel;
class QPushButton;
struct PatientRecord;

// The edit area of the patient page: a label and an editor for each row of the field table
// (PatientFormField), the hint and the page's Save button under them. It shows a sample's
// patient data, says what the operator changed, gives the fields as Save stores them and fills
// its boxes from the dictionaries; the page decides which sample it shows and stores it.
class PatientForm final : public QGroupBox
{
    Q_OBJECT
public:
    // `saveButton` is the page's; it stands under the fields and is enabled with them.
    PatientForm(QPushButton *saveButton, QWidget *parent);

    // Labels, hint and heading in the current language; a field that stands in other
    // languages only is hidden.
    void retranslate();
    // Every box offers its dictionary's entries. A box keeps what it showed: nothing on a
    // cleared form, the sample's value (or what was typed over it) on a form that shows one;
    // only a form that never showed anything shows the first entries.
    void fillDictionaries();

    // The sample as it is stored; its values are what the operator's changes are measured
    // against.
    void showRecord(const PatientRecord &patient);
    // Nothing is shown: every field empty, but the day, which stays the list's.
    void clear();
    // The fields by column, as Save stores them (the send time in Unix seconds, when it reads).
    QVariantMap fields() const;
    // Whether the fields differ from the sample shown (or last saved); typing taken back is no
    // change.
    bool hasUnsavedEdits() const;
    // Saved: the fields as they stand are the sample's now, and texts typed into the boxes
    // that learn become entries of their dictionaries.
    void keepAsSaved();
    void learnTypedEntries();

    // The day button stays usable: the operator picks the list's day with nothing shown.
    void setEditable(bool editable);
    // The list's day as the day button shows it ("yyyy/MM/dd").
    QString day() const;
    void setDay(const QString &day);

    QLabel *label(const char *column) const;
    QWidget *editor(const char *column) const;
    template<class T>
    T *editorAs(const char *column) const
    {
        return qobject_cast<T *>(editor(column));
    }
    // The same by a column of TableNames.h.
    QLabel *label(QLatin1String column) const { return label(column.latin1()); }
    template<class T>
    T *editorAs(QLatin1String column) const
    {
        return editorAs<T>(column.latin1());
    }

signals:
    // Every change of a field: typed, pasted, taken back, chosen or picked.
    void edited();
    // The day picker confirmed a day for the list.
    void dayChosen();

protected:
    // Polishing (the style sheet's fonts) and new texts come back as a layout request.
    bool event(QEvent *event) override;

private:
    static int widthCap(bool chinese);
    struct Row {
        const PatientFormField *field;
        QLabel *label;
        QWidget *editor;
    };

    QWidget *makeEditor(const PatientFormField &field, const QDateTime &now);
    void layOut(QPushButton *saveButton);
    const Row *rowOf(const char *column) const;
    void pickDate();
    // The form is kept narrow on wide screens, but never narrower than its texts need.
    void fitToTexts();

    QVector<Row> m_rows;
    QLabel *m_heading = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_dayButton = nullptr;
    int m_widthCap = 0;
    QVariantMap m_shown; // the fields as the sample shown (or saved) holds them
    bool m_cleared = false; // nothing shown since clear()
};
