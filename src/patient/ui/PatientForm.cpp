/*
 * Builds the form for one sample's patient fields and moves values between the record and the
 * editors. The field table drives it: the constructor makes one row per entry, and the other
 * functions walk those rows and switch on the editor kind. showRecord() fills the editors and
 * keeps a snapshot in m_shown, against which hasUnsavedEdits() compares; keepAsSaved() renews it
 * and clear() drops it. The constructor leaves labels without text and boxes without entries,
 * which retranslate() and fillDictionaries() supply. The day button stands apart: fields() leaves
 * it out and day() reads it.
 */
#include "patient/ui/PatientForm.h"

#include "database/AccessInterface.h"
#include "database/PatientRecord.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/LanguageSetting.h"
#include "patient/PatientSampleController.h"
#include "patient/ShanghaiTime.h"
#include "patient/ui/PageHost.h"
#include "widgets/SelectDateDialog.h"
#include "widgets/SqlLineEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRegExpValidator>
#include <QScreen>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace {

using Editor = PatientFormField::Editor;

const QString kDayFormat = QStringLiteral("yyyy/MM/dd");
// The send time is written to its button and read back in this one form, to the minute: 10:15:42
// comes back from fields() as 10:15:00. The snapshot is read the same way, so the dropped seconds
// do not count as an edit.
const QString kSendFormat = QStringLiteral("yyyy/MM/dd HH:mm");
// Marks an item that shows a stored value which is no dictionary entry.
const int kExtraItemRole = Qt::UserRole + 1;

QString translated(const char *source)
{
    return QCoreApplication::translate(PatientFormField::kContext, source);
}

// The validator belongs to the given parent and goes with it. A null result means the field takes
// any text.
QValidator *makeValidator(PatientFormField::Validator kind, QObject *parent)
{
    switch (kind) {
    case PatientFormField::Validator::IdCard:
        // Fifteen digits, or seventeen digits followed by a digit or an x. A shorter number can
        // still be typed, as it may yet grow into a match, and fields() passes it on as it stands.
        return new QRegExpValidator(
            QRegExp(QStringLiteral("(^\\d{15}$)|(^\\d{17}[xX0-9]$)")), parent);
    case PatientFormField::Validator::Age:
        return new QIntValidator(0, 9999, parent);
    case PatientFormField::Validator::None:
        break;
    }
    return nullptr;
}

void removeExtraItems(QComboBox *box)
{
    // Runs backwards because removing an item moves the later ones down by one.
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemData(i, kExtraItemRole).toBool())
            box->removeItem(i);
    }
}

// A stored text of blanks alone is shown empty: the analyzers' remark of a sample without
// interference is a single space, and what the operator types would go after it and be stored
// with it.
QString shownText(const QVariant &stored)
{
    const QString text = stored.toString();
    return text.trimmed().isEmpty() ? QString() : text;
}

// Index -1, a box with nothing selected, is no extra item. Editable boxes do not get extra items,
// since setBoxValue() puts their text straight into the edit line.
bool isExtraItem(const QComboBox *box)
{
    return box->currentIndex() >= 0 && box->itemData(box->currentIndex(), kExtraItemRole).toBool();
}

// A box that only offers dictionary entries shows a stored value that is no entry as an extra
// item, so Save writes it back unchanged.
void setBoxValue(QComboBox *box, const QString &value)
{
    // The extra item of the sample shown before goes first, or it would be offered for this one.
    // With entries A and B, the value C becomes a marked third item; showing A next removes C and
    // selects the first item.
    removeExtraItems(box);
    if (box->isEditable()) {
        box->setEditText(value);
        return;
    }
    // Letter case must match: otherwise "a" would be shown as an entry "A" and saved as that.
    const int found = box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        box->setCurrentIndex(found);
        return;
    }
    box->addItem(value);
    box->setItemData(box->count() - 1, true, kExtraItemRole);
    box->setCurrentIndex(box->count() - 1);
}

void clearBox(QComboBox *box)
{
    removeExtraItems(box);
    // With index -1 a fixed box has an empty currentText(), so fields() reads it as empty.
    if (box->isEditable())
        box->setEditText(QString());
    else
        box->setCurrentIndex(-1);
}

// Replaces the box's items with all entries of the model and selects the first or the last. The
// caller must put back what the box showed, as clearing loses it.
void fillFromModel(QComboBox *box, QSqlTableModel *model, bool selectLast)
{
    box->clear();
    // Drops any filter left on the model, which would hide entries. SQL models may load their rows
    // in portions, so without the fetch loop rowCount() could cover just the first portion.
    model->setFilter(QString());
    while (model->canFetchMore())
        model->fetchMore();
    for (int row = 0; row < model->rowCount(); ++row)
        box->addItem(model->data(model->index(row, DictionaryTable::EntryColumn)).toString());
    if (box->count() > 0)
        box->setCurrentIndex(selectLast ? box->count() - 1 : 0);
}

// The field holds a pointer to the access function that returns its model. A field without one
// gives null, which fillDictionaries() takes as nothing to fill.
QSqlTableModel *dictionaryOf(const PatientFormField &field)
{
    return field.dictionary ? (AccessInterface::instance()->*field.dictionary)() : nullptr;
}

} // namespace

PatientForm::PatientForm(QPushButton *saveButton, QWidget *parent)
    : QGroupBox(parent)
{
    m_heading = new QLabel(this);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setObjectName(QStringLiteral("ModuleLabel"));
    // Read once, so that the day and send time buttons start from the same moment.
    const QDateTime now = Clock::now();
    for (const PatientFormField &field : PatientFormField::table()) {
        // A field without a label text keeps a null label, which retranslate() and callers of
        // label() have to allow for.
        QLabel *label = field.label ? new QLabel(this) : nullptr;
        m_rows.append({&field, label, makeEditor(field, now)});
    }
    for (int i = 1; i < m_rows.size(); ++i)
        setTabOrder(m_rows.at(i - 1).editor, m_rows.at(i).editor);
    // The departments are offered in their alphabetical order.
    AccessInterface::instance()->officeModel()->sort(0, Qt::AscendingOrder);

    m_hint = new QLabel(this);
    QFont hintFont = m_hint->font();
    hintFont.setPointSize(9);
    m_hint->setFont(hintFont);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignCenter);
    layOut(saveButton);

    m_widthCap = widthCap(AppSetting::instance().language() == QLatin1String("zh"));
    setMaximumWidth(m_widthCap);
}

int PatientForm::widthCap(bool chinese)
{
    // About a fifth of the screen, a little less in Chinese, whose labels are shorter.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 1920;
    // Integer division comes first: a width of 1920 gives 1920 / 25 = 76, times 5 = 380, and in
    // Chinese 1920 / 27 = 71, times 5 = 355.
    return screenWidth / (chinese ? 27 : 25) * 5;
}

QWidget *PatientForm::makeEditor(const PatientFormField &field, const QDateTime &now)
{
    switch (field.editor) {
    case Editor::Line: {
        auto *edit = new SqlLineEdit(this);
        if (QValidator *validator = makeValidator(field.validator, edit))
            edit->setValidator(validator);
        // Every change counts, typed back to the stored text or undone with Ctrl+Z too: the
        // page must know at once when nothing is left unsaved.
        connect(edit, &QLineEdit::textChanged, this, &PatientForm::edited);
        return edit;
    }
    case Editor::FixedBox:
    case Editor::EditableBox: {
        auto *box = new QComboBox(this);
        box->setView(new QListView(box));
        box->setEditable(field.editor == Editor::EditableBox);
        if (field.minimumWidth > 0)
            box->setMinimumWidth(field.minimumWidth);
        connect(box, &QComboBox::currentTextChanged, this, &PatientForm::edited);
        return box;
    }
    // Both button kinds leave the switch and are built by the shared code below.
    case Editor::DayButton:
    case Editor::SendTimeButton:
        break;
    }
    const bool day = field.editor == Editor::DayButton;
    auto *button = new QPushButton(now.toString(day ? kDayFormat : kSendFormat), this);
    // The style sheet knows them by these names.
    button->setObjectName(day ? QStringLiteral("DateTimeBtn")
                              : QStringLiteral("OtherDateTimeBtn"));
    // day() and setDay() use this pointer unchecked, so the field table must contain a day button.
    if (day)
        m_dayButton = button;
    connect(button, &QPushButton::clicked, this, &PatientForm::pickDate);
    return button;
}

// Lays the rows out in three columns: label, editor, and a second editor that shares the line.
// Adding the Save button to the layout also makes it a child of this form.
void PatientForm::layOut(QPushButton *saveButton)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    int line = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows.at(i);
        // Stays on the current line instead of opening a new one, so such a field cannot be the
        // first in the table, where line is still -1.
        if (row.field->place == PatientFormField::Place::BesideAbove) {
            grid->addWidget(row.editor, line, 2);
            continue;
        }
        grid->addWidget(row.label, ++line, 0);
        const bool shared = i + 1 < m_rows.size()
            && m_rows.at(i + 1).field->place == PatientFormField::Place::BesideAbove;
        grid->addWidget(row.editor, line, 1, 1, shared ? 1 : 2);
    }

    auto *area = new QVBoxLayout(this);
    area->addWidget(m_heading);
    area->addSpacing(16);
    area->addLayout(grid);
    area->addWidget(m_hint);
    area->addSpacing(20);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch();
    saveRow->addWidget(saveButton);
    saveRow->addStretch();
    area->addLayout(saveRow);
    area->addStretch();
}

void PatientForm::retranslate()
{
    m_heading->setText(translated(QT_TRANSLATE_NOOP("PatientInfoWidget", "检验信息")));
    m_hint->setText(translated(
        QT_TRANSLATE_NOOP("PatientInfoWidget", "请选中病例信息后再编辑检验信息，并保存")));
    const bool chinese = LanguageSetting::instance().language() == LanguageSetting::Chinese;
    for (const Row &row : qAsConst(m_rows)) {
        // A hidden row is still filled by showRecord() and read by fields(), so its value is kept
        // while another language hides it.
        const bool shown = chinese || row.field->shown == PatientFormField::Shown::Always;
        if (row.label) {
            row.label->setText(translated(row.field->label));
            row.label->setVisible(shown);
        }
        row.editor->setVisible(shown);
    }
    // After a switch of language the form is as wide as a start in that language makes it.
    m_widthCap = widthCap(chinese);
    fitToTexts();
}

void PatientForm::fillDictionaries()
{
    for (const Row &row : qAsConst(m_rows)) {
        QSqlTableModel *dictionary = dictionaryOf(*row.field);
        if (!dictionary)
            continue;
        auto *box = static_cast<QComboBox *>(row.editor);
        // Refilled after a dictionary edit or a language change, a box keeps what it shows: an
        // empty form showing entries would pass for a sample, a sample must keep its values.
        const QString shown = box->currentText();
        // The refill changes the current text, so edited() can go out while the box holds a
        // passing value.
        fillFromModel(box, dictionary, false);
        // The cleared state is asked first. If the form is neither cleared nor showing a sample,
        // the box stays on the first entry, where the refill left it.
        if (m_cleared)
            clearBox(box);
        else if (!m_shown.isEmpty())
            setBoxValue(box, shown);
    }
}

void PatientForm::showRecord(const PatientRecord &patient)
{
    const qint64 checkTime = patient.chkDatetime;
    // The fields name the columns they show.
    const QVariantMap values = patient.fields();
    for (const Row &row : qAsConst(m_rows)) {
        const QVariant value = values.value(QLatin1String(row.field->column));
        switch (row.field->editor) {
        case Editor::Line:
            static_cast<QLineEdit *>(row.editor)->setText(shownText(value));
            break;
        case Editor::FixedBox:
            // Takes the stored text as it is, blanks included: nothing can be typed after them
            // here, and an extra item carries them back unchanged.
            setBoxValue(static_cast<QComboBox *>(row.editor), value.toString());
            break;
        case Editor::EditableBox:
            setBoxValue(static_cast<QComboBox *>(row.editor), shownText(value));
            break;
        case Editor::DayButton:
            static_cast<QPushButton *>(row.editor)
                ->setText(checkTime != 0 ? ShanghaiTime::text(checkTime, kDayFormat) : QString());
            break;
        case Editor::SendTimeButton: {
            // Without a send time, the send interval of the settings before the check is
            // shown, and Save stores it as the send time.
            const qint64 sendTime = patient.sendDatetime;
            // The interval is in minutes and the times in seconds, hence the 60. With an interval
            // of 30, a sample checked at 10:30 shows 10:00.
            const qint64 shown = sendTime != 0
                ? sendTime
                : checkTime - qint64(AppSetting::instance().interval()) * 60;
            static_cast<QPushButton *>(row.editor)
                ->setText(ShanghaiTime::text(shown, kSendFormat));
            break;
        }
        }
    }
    // Read from the editors and not from the record, so that what showing changes, such as a
    // remark of blanks shown empty or a send time filled in, does not count as an edit. It must
    // follow the loop; until then m_shown belongs to the state before.
    m_shown = fields();
    m_cleared = false;
}

void PatientForm::clear()
{
    // Dropped before the editors are emptied: each of them may emit edited(), and a listener that
    // then calls hasUnsavedEdits() must get false.
    m_shown.clear();
    m_cleared = true;
    for (const Row &row : qAsConst(m_rows)) {
        switch (row.field->editor) {
        case Editor::Line:
            static_cast<QLineEdit *>(row.editor)->clear();
            break;
        case Editor::FixedBox:
        case Editor::EditableBox:
            clearBox(static_cast<QComboBox *>(row.editor));
            break;
        case Editor::SendTimeButton:
            static_cast<QPushButton *>(row.editor)->setText(QString());
            break;
        // The chosen day outlives the sample, so its button keeps its text.
        case Editor::DayButton:
            break;
        }
    }
}

// Returns the editors' values under their column names, for saving and for the snapshot. The day
// is left out, so choosing another one is no unsaved edit.
QVariantMap PatientForm::fields() const
{
    QVariantMap fields;
    for (const Row &row : m_rows) {
        const QString column = QLatin1String(row.field->column);
        switch (row.field->editor) {
        case Editor::Line:
            fields.insert(column, static_cast<QLineEdit *>(row.editor)->text());
            break;
        case Editor::FixedBox:
        case Editor::EditableBox:
            fields.insert(column, static_cast<QComboBox *>(row.editor)->currentText());
            break;
        case Editor::SendTimeButton: {
            bool readable = false;
            const qint64 sendTime = ShanghaiTime::secs(
                static_cast<QPushButton *>(row.editor)->text(), kSendFormat, &readable);
            // An empty button, as after clear(), is no time. The column is then missing from the
            // map instead of standing there as 0.
            if (readable)
                fields.insert(column, sendTime);
            break;
        }
        case Editor::DayButton:
            break;
        }
    }
    return fields;
}

bool PatientForm::hasUnsavedEdits() const
{
    // An empty snapshot means no sample is shown, so there is nothing to save. Otherwise values
    // are compared, and text typed back to its old form counts as unchanged.
    return !m_shown.isEmpty() && fields() != m_shown;
}

// To be called once the shown values are stored. On a cleared form it would fill m_shown, and
// whatever is typed afterwards would count as unsaved.
void PatientForm::keepAsSaved()
{
    m_shown = fields();
}

void PatientForm::learnTypedEntries()
{
    for (const Row &row : qAsConst(m_rows)) {
        if (row.field->entries != PatientFormField::Entries::Learned)
            continue;
        // The cast is unchecked: a field marked Learned must have a box as its editor.
        auto *box = static_cast<QComboBox *>(row.editor);
        // An analyzer's value that is no entry is not the operator's to add.
        if (isExtraItem(box))
            continue;
        QSqlTableModel *dictionary = dictionaryOf(*row.field);
        const QString entry = box->currentText();
        if (!PatientSampleController::addDictionaryEntry(dictionary, entry))
            continue;
        // The refill replaces what the box showed and selects the last item. An editable box then
        // gets the typed text back, so it does not depend on where the model placed the new entry.
        fillFromModel(box, dictionary, true);
        if (box->isEditable())
            box->setEditText(entry);
    }
}

void PatientForm::setEditable(bool editable)
{
    // Reaches all descendants, so labels and the Save button, a child since layOut(), are switched
    // too. The day button stays usable so that a day can be chosen while nothing may be edited.
    for (QWidget *field : findChildren<QWidget *>())
        field->setEnabled(editable || field == m_dayButton);
}

QString PatientForm::day() const
{
    return m_dayButton->text();
}

// Changes the button's text and nothing more: neither dayChosen() nor edited() is emitted.
void PatientForm::setDay(const QString &day)
{
    m_dayButton->setText(day);
}

const PatientForm::Row *PatientForm::rowOf(const char *column) const
{
    for (const Row &row : m_rows) {
        // Compares the characters and not the pointers, so a caller may pass its own literal of
        // the column name.
        if (qstrcmp(row.field->column, column) == 0)
            return &row;
    }
    return nullptr;
}

// Null both for an unknown column and for a field that has no label.
QLabel *PatientForm::label(const char *column) const
{
    const Row *row = rowOf(column);
    return row ? row->label : nullptr;
}

QWidget *PatientForm::editor(const char *column) const
{
    const Row *row = rowOf(column);
    return row ? row->editor : nullptr;
}

void PatientForm::pickDate()
{
    // sender() is set only while a signal is being handled, so a direct call ends here without a
    // dialog.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    // The button's lower left corner in screen coordinates, where the picker is to open.
    const QPoint position = button->mapToGlobal(QPoint(0, 0)) + QPoint(0, button->height());
    const bool withTime = button != m_dayButton;
    SelectDateDialog picker(position, button, withTime, PageHost::dialogParent(window()));
    if (!withTime)
        connect(&picker, &SelectDateDialog::getNewDate, this, &PatientForm::dayChosen);
    // Blocks until the dialog closes. A push button has no signal for a changed text, so edited()
    // is emitted by hand, even if the time stayed the same; hasUnsavedEdits() tells the
    // difference.
    picker.exec();
    // A send time picked is typed into the form like any field.
    if (withTime)
        emit edited();
}

bool PatientForm::event(QEvent *event)
{
    // A layout request follows when a child's text or visibility changes the space it needs, and
    // polishing when the style is applied. Either can change the minimum width, so the limit is
    // worked out again before the base class handles the event.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish)
        fitToTexts();
    return QGroupBox::event(event);
}

void PatientForm::fitToTexts()
{
    // The cap gives way to texts that need more: with a cap of 380 and a minimum of 410 the limit
    // is 410, and it returns to 380 once shorter texts fit. Only a changed limit is set, so a
    // request that alters nothing ends here.
    const int width = qMax(m_widthCap, minimumSizeHint().width());
    if (maximumWidth() != width)
        setMaximumWidth(width);
}
