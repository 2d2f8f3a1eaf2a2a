#pragma once

#include <QVector>

class AccessInterface;
class QSqlTableModel;

// One field of the patient form: the sample column it shows and saves, its label, how it is
// edited and in which languages it stands. The form is built, shown, cleared, saved and
// translated from the table alone, so a new patient field is one more row. The table's order
// is the form's: its rows top down, and the tab order.
struct PatientFormField
{
    enum class Editor {
        Line,           // typed text
        FixedBox,       // a dictionary entry, chosen
        EditableBox,    // typed text, or a dictionary entry chosen
        DayButton,      // the check day: shown only, and the day of the list
        SendTimeButton, // the send time, chosen with the date picker
    };
    // Learned: Save adds a text typed into the box to its dictionary.
    enum class Entries { Offered, Learned };
    enum class Validator { None, IdCard, Age };
    // A unit stands beside the value above it and shares its label.
    enum class Place { OwnRow, BesideAbove };
    enum class Shown { Always, InChinese };
    using Dictionary = QSqlTableModel *(AccessInterface::*)() const;

    const char *column; // of Table_PatientInfo (PatientInfoTable)
    // Source text in the page's translation context (QT_TRANSLATE_NOOP); none beside above.
    const char *label;
    Editor editor;
    // The box's entries.
    Dictionary dictionary = nullptr;
    Entries entries = Entries::Offered;
    Validator validator = Validator::None;
    Shown shown = Shown::Always;
    Place place = Place::OwnRow;
    int minimumWidth = 0;

    bool isBox() const { return editor == Editor::FixedBox || editor == Editor::EditableBox; }
    // What Save writes: everything but the check day, which is the sample's key.
    bool isSaved() const { return editor != Editor::DayButton; }

    // The translation context of the labels: the page's, where they have always been.
    static const char *const kContext;
    static const QVector<PatientFormField> &table();
};
