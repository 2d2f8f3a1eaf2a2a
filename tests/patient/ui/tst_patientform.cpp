/*
 * Builds a real patient form on a shown page and checks each row of the field table against it:
 * its label, place, editor, stored value, edit, undo and clearing. storedValue supplies what a
 * sample holds, shownText the text expected for it, editorText reads what the editor shows, and
 * change() edits it with keys and clicks. A case starts with makeForm, which makes a new page but
 * keeps the database and the translation while the language stays the same. The dictionary models
 * belong to that database and are shared with the form, so the helpers that read them need it to
 * exist.
 */
#include "patient/ui/PatientForm.h"

#include "database/AccessInterface.h"
#include "database/PatientRecord.h"
#include "database/PatientInfoSqlTableModel.h"
#include "foundation/LanguageSetting.h"
#include "patient/ShanghaiTime.h"
#include "ModalAnswer.h"
#include "ProgramTranslation.h"
#include "TestDatabase.h"
#include "widgets/SelectDateDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using Field = PatientFormField;
using Editor = PatientFormField::Editor;

// Lets a pointer to a field travel through QVariant as a column of the test tables. The macro has
// to stand outside the namespace and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(const PatientFormField *)

namespace {

// 2023/11/15 06:13:00 in Shanghai (the form shows whole minutes), and the send time an hour
// before.
constexpr qint64 kCheckTime = 1699999980;
// 1699999980 - 3600 = 1699996380, which the form shows as 2023/11/15 05:13. Both times have the
// minute 13, so any other minute set in the picker is a visible change.
constexpr qint64 kSendTime = kCheckTime - 3600;

QString column(const Field &field)
{
    return QLatin1String(field.column);
}

// Reads a dictionary from the store's own model, as the expectation for what a box offers. Needs a
// field that has a dictionary, that is, a box.
QStringList entriesOf(const Field &field)
{
    // The field holds a pointer to a member function of AccessInterface, and calling it through
    // the instance gives the model of that field's dictionary.
    QSqlTableModel *model = (AccessInterface::instance()->*field.dictionary)();
    // Takes off any filter, so that no entry is missed. QSqlTableModel also reads a model that
    // already holds data again here, which brings in entries learned since.
    model->setFilter(QString());
    QStringList entries;
    for (int row = 0; row < model->rowCount(); ++row)
        entries << model->data(model->index(row, 0)).toString();
    return entries;
}

// What a sample holds in the field, as the store keeps it.
QVariant storedValue(const Field &field)
{
    // The values have to pass the editor's validator and still leave room for the one character
    // that change() types: 52 becomes 527, and 17 digits of an ID card become 18 characters with
    // the X.
    switch (field.editor) {
    case Editor::Line:
        if (field.validator == Field::Validator::Age)
            return QStringLiteral("52");
        if (field.validator == Field::Validator::IdCard)
            return QStringLiteral("11010519491231002"); // one digit short of a whole number
        // The column name makes each value different, so a form that shows one field's value in
        // another field's editor fails.
        return QString(QStringLiteral("Stored ") + column(field));
    case Editor::FixedBox:
        // Row 1 gives change() a neighbour to step up to and back from. A dictionary of one entry
        // gives an empty string here, which the case refuses before it uses the value.
        return entriesOf(field).value(1); // not the entry a filled box shows first; one above
    case Editor::EditableBox:
        return QString(QStringLiteral("Stored ") + column(field));
    case Editor::DayButton:
        return kCheckTime;
    case Editor::SendTimeButton:
        return kSendTime;
    }
    return QVariant();
}

// What the form shows of it.
QString shownText(const Field &field, const QVariant &stored)
{
    // The expectation is worked out in Shanghai time, not in this computer's zone: 1699999980
    // gives 2023/11/15.
    if (field.editor == Editor::DayButton)
        return ShanghaiTime::text(stored.toLongLong(), QStringLiteral("yyyy/MM/dd"));
    if (field.editor == Editor::SendTimeButton)
        return ShanghaiTime::text(stored.toLongLong(), QStringLiteral("yyyy/MM/dd HH:mm"));
    return stored.toString();
}

// The editor must be a line edit, a combo box or a push button; the button is what remains when
// the first two casts give null.
QString editorText(QWidget *editor)
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        return edit->text();
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->currentText();
    return qobject_cast<QPushButton *>(editor)->text();
}

// A sample of the shared list with every field of the table stored.
QSqlRecord storedSample()
{
    // The shared model's empty record brings the columns of the sample table, so the sample has
    // the layout of a row of the list. A name that is no column would be ignored by setValue.
    QSqlRecord record = AccessInterface::instance()->patientInfoModel()->record();
    for (const Field &field : Field::table())
        record.setValue(column(field), storedValue(field));
    // The machine number completes the sample's key; the other half, the check time, comes from
    // the day button's field in the loop.
    record.setValue(QStringLiteral("Machine_ID"), QStringLiteral("000001"));
    return record;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows of the slot named before that ending. The functions in the private part are
// helpers and are not run as cases.
class tst_PatientForm : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase();

    void everyFieldIsLabelledInItsLanguages_data();
    void everyFieldIsLabelledInItsLanguages();
    void everyFieldIsShownChangedTakenBackAndCleared_data();
    void everyFieldIsShownChangedTakenBackAndCleared();
    void savedFieldsAreTheTablesColumns();
    void boxesOfferTheirDictionaries_data();
    void boxesOfferTheirDictionaries();
    void aStoredValueThatIsNoEntryIsKeptButNotLearned();
    void refilledDictionariesKeepWhatTheFormShows_data();
    void refilledDictionariesKeepWhatTheFormShows();
    void theDayIsTheListsAndStaysUsable();
    void tabFollowsTheTable();
    void validatorsTakeWhatTheColumnHolds_data();
    void validatorsTakeWhatTheColumnHolds();

private:
    void makeForm(const QString &language = QStringLiteral("zh"));
    // Takes a column name written in a test. An unknown name ends the program, so the result is a
    // valid field of the table.
    static const Field &fieldOf(const char *column);
    // As the operator does it: typed, chosen with the keys or picked; `back` takes it back.
    void change(const Field &field, bool back);

    // The members are destroyed from the last to the first: the page, then the translation, then
    // the database. makeForm and cleanupTestCase let them go in the same order.
    std::unique_ptr<TestDatabase> m_db;
    QString m_language;
    std::unique_ptr<ProgramTranslation> m_translation;
    std::unique_ptr<QWidget> m_page;
    // The form and the button are children of m_page, which deletes them; makeForm sets both
    // pointers again for each new page.
    PatientForm *m_form = nullptr;
    QPushButton *m_save = nullptr;
};

// The page goes first, as its form still uses the translation and the models of the database.
void tst_PatientForm::cleanupTestCase()
{
    m_page.reset();
    m_translation.reset();
    m_db.reset();
}

// Leaves m_form and m_save on a new, visible page whose labels and dictionaries are filled. A
// failed check in here ends only this helper, not the case that called it.
void tst_PatientForm::makeForm(const QString &language)
{
    // The old form must be gone before the database it reads from can be replaced.
    m_page.reset();
    if (!m_db || m_language != language) {
        m_translation.reset();
        // Emptied first, because reset(new ...) alone would build the new database while the old
        // one is still open.
        m_db.reset();
        m_db.reset(new TestDatabase(language));
        m_translation.reset(new ProgramTranslation(language));
        QVERIFY2(m_translation->isReady(), qPrintable(m_translation->file()));
        m_language = language;
    }
    LanguageSetting::instance().reload();
    m_page.reset(new QWidget);
    // The form is handed the Save button from outside and switches it together with its editors in
    // setEditable.
    m_save = new QPushButton(m_page.get());
    m_form = new PatientForm(m_save, m_page.get());
    (new QVBoxLayout(m_page.get()))->addWidget(m_form);
    m_form->retranslate();
    m_form->fillDictionaries();
    // Visibility, positions and key presses are checked on real geometry, so the page gets a size
    // and is shown before a case goes on.
    m_page->resize(400, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

const Field &tst_PatientForm::fieldOf(const char *name)
{
    for (const Field &field : Field::table()) {
        if (qstrcmp(field.column, name) == 0)
            return field;
    }
    // qFatal does not return, so no field has to be made up for an unknown name.
    qFatal("no field %s", name);
}

void tst_PatientForm::everyFieldIsLabelledInItsLanguages_data()
{
    QTest::addColumn<QString>("language");
    // Each row keeps the address of a field inside Field::table(). The table therefore has to hand
    // out the same storage on every call, which the index arithmetic in the case relies on as
    // well.
    QTest::addColumn<const Field *>("field");
    // Rows of one language stand together, because each change of language makes makeForm build
    // another database.
    for (const char *language : {"zh", "en"}) {
        for (const Field &field : Field::table())
            QTest::addRow("%s %s", language, field.column) << language << &field;
    }
}

void tst_PatientForm::everyFieldIsLabelledInItsLanguages()
{
    QFETCH(QString, language);
    QFETCH(const Field *, field);
    makeForm(language);
    const bool chinese = language == QLatin1String("zh");
    // In Chinese every field is shown; in another language only those marked Always are.
    const bool shown = chinese || field->shown == Field::Shown::Always;
    QWidget *editor = m_form->editor(field->column);
    QVERIFY(editor);
    QCOMPARE(editor->isVisible(), shown);
    // Editors may sit in different parent widgets, so positions are mapped to the form before they
    // are compared.
    const QRect at(editor->mapTo(m_form, QPoint(0, 0)), editor->size());
    if (field->place == Field::Place::BesideAbove) {
        // The unit stands to the right of its value, on the value's line, under its label.
        QVERIFY(!m_form->label(field->column));
        // The distance of the field from the table's start is its index, and the row before it
        // holds the value the unit belongs to. A field placed this way can therefore not be the
        // first of the table.
        const int row = int(field - Field::table().constData());
        QWidget *value = m_form->editor(Field::table().at(row - 1).column);
        const QRect valueAt(value->mapTo(m_form, QPoint(0, 0)), value->size());
        // QRect::right() is the last column inside the rectangle: a value at x 100 that is 50 wide
        // ends at 149, so the unit may start at 150. The middle of the value has to lie within the
        // unit's height.
        QVERIFY2(at.left() > valueAt.right() && at.top() <= valueAt.center().y()
                     && valueAt.center().y() <= at.bottom(),
                 qPrintable(QStringLiteral("unit %1,%2 value %3,%4")
                                .arg(at.x()).arg(at.y()).arg(valueAt.x()).arg(valueAt.y())));
        QVERIFY(field->minimumWidth == 0 || editor->width() >= field->minimumWidth);
        return;
    }
    QLabel *label = m_form->label(field->column);
    QVERIFY(label);
    QCOMPARE(label->isVisible(), shown);
    // The page's translation, in the language the program runs in.
    const QString text = QCoreApplication::translate("PatientInfoWidget", field->label);
    QCOMPARE(label->text(), text);
    // The label in the table is the Chinese source text, so Chinese must show it unchanged.
    // translate() returns the source text when it finds no translation, so a label missing from
    // the English file shows up by its Chinese characters.
    if (chinese)
        QCOMPARE(text, QString::fromUtf8(field->label));
    else
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
                 qPrintable(text));
    // Hidden widgets are given no place by the layout, so there is no position to check.
    if (!shown)
        return;
    // Left of its editor, on the editor's line.
    const QRect labelAt(label->mapTo(m_form, QPoint(0, 0)), label->size());
    QVERIFY(labelAt.right() < at.left());
    QVERIFY(labelAt.center().y() >= at.top() && labelAt.center().y() <= at.bottom());
}

void tst_PatientForm::everyFieldIsShownChangedTakenBackAndCleared_data()
{
    QTest::addColumn<const Field *>("field");
    for (const Field &field : Field::table())
        QTest::newRow(field.column) << &field;
}

// Takes one field through a sample's life in the form: shown, changed, taken back, cleared. A
// field that is not saved must be absent from fields() throughout and must not count as an edit.
void tst_PatientForm::everyFieldIsShownChangedTakenBackAndCleared()
{
    QFETCH(const Field *, field);
    makeForm();
    QWidget *editor = m_form->editor(field->column);
    const QVariant stored = storedValue(*field);
    // With an empty value, the comparisons below would also hold for a form that shows nothing.
    QVERIFY(!stored.toString().isEmpty());

    m_form->showRecord(PatientRecord::fromRow(storedSample()));
    QCOMPARE(editorText(editor), shownText(*field, stored));
    QCOMPARE(m_form->fields().value(column(*field)), field->isSaved() ? stored : QVariant());
    QVERIFY(!m_form->hasUnsavedEdits());

    // The spies start after showRecord, so signals sent while the sample is filled in are not
    // counted as edits.
    QSignalSpy edited(m_form, &PatientForm::edited);
    QSignalSpy dayChosen(m_form, &PatientForm::dayChosen);
    change(*field, false);
    if (field->isSaved()) {
        QVERIFY(!edited.isEmpty());
        QVERIFY(m_form->hasUnsavedEdits());
        QVERIFY(m_form->fields().value(column(*field)) != stored);
        QCOMPARE(dayChosen.size(), 0);
    } else {
        // The day picked is the list's to show; it is no change of the sample.
        QCOMPARE(dayChosen.size(), 1);
        QVERIFY(!m_form->hasUnsavedEdits());
    }
    // Back at the stored value there is nothing to save: the form has to notice the return, not
    // just remember that it was touched.
    change(*field, true);
    QVERIFY(!m_form->hasUnsavedEdits());
    QCOMPARE(m_form->fields().value(column(*field)), field->isSaved() ? stored : QVariant());

    // Kept for the comparison after clear(), which empties the sample's fields but leaves the day,
    // as that belongs to the list.
    const QString day = m_form->day();
    m_form->clear();
    QVERIFY(!m_form->hasUnsavedEdits());
    if (field->editor == Editor::DayButton) {
        QCOMPARE(editorText(editor), day);
        return;
    }
    QCOMPARE(editorText(editor), QString());
    // An empty send time is none: it is left out rather than stored as a time.
    const QVariantMap cleared = m_form->fields();
    if (field->editor == Editor::SendTimeButton)
        QVERIFY(!cleared.contains(column(*field)));
    else
        QCOMPARE(cleared.value(column(*field)).toString(), QString());
}

// Edits by the means each kind of editor offers. It expects storedValue to be showing, because
// both the step back in a box and the minute put back are worked out from it.
void tst_PatientForm::change(const Field &field, bool back)
{
    QWidget *editor = m_form->editor(field.column);
    switch (field.editor) {
    case Editor::Line:
    case Editor::EditableBox: {
        auto *box = qobject_cast<QComboBox *>(editor);
        // An editable box is typed into through its inner line edit; a plain line is the editor
        // itself.
        QLineEdit *edit = box ? box->lineEdit() : qobject_cast<QLineEdit *>(editor);
        if (back)
            QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        else
            QTest::keyClicks(edit, field.validator == Field::Validator::IdCard ? "X" : "7");
        return;
    }
    case Editor::FixedBox:
        // From row 1, Up goes to row 0 and Down returns to row 1.
        QTest::keyClick(editor, back ? Qt::Key_Down : Qt::Key_Up);
        return;
    case Editor::DayButton:
    case Editor::SendTimeButton: {
        // The picker confirmed on another minute, or on the stored one again.
        const QString minute = back ? shownText(field, storedValue(field)).right(2)
                                    : QStringLiteral("59");
        // Set up before the click, because the click opens the modal picker and returns only when
        // that is closed. The references caught by the lambda are still alive then.
        ModalAnswer<SelectDateDialog> answer([&](SelectDateDialog *picker) {
            if (picker->minuteField())
                picker->minuteField()->setText(minute);
            QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        });
        QTest::mouseClick(editor, Qt::LeftButton);
        // Fails when the click opened no picker; otherwise a dead button would look like an
        // unchanged value.
        QVERIFY(answer.answered());
        return;
    }
    }
}

void tst_PatientForm::savedFieldsAreTheTablesColumns()
{
    makeForm();
    m_form->showRecord(PatientRecord::fromRow(storedSample()));
    QStringList saved;
    for (const Field &field : Field::table()) {
        if (field.isSaved())
            saved << column(field);
    }
    // The keys of a QVariantMap come in ascending order, while the table keeps the order of the
    // form.
    saved.sort();
    QCOMPARE(m_form->fields().keys(), saved);
}

void tst_PatientForm::boxesOfferTheirDictionaries_data()
{
    QTest::addColumn<const Field *>("field");
    for (const Field &field : Field::table()) {
        if (field.isBox())
            QTest::newRow(field.column) << &field;
    }
}

void tst_PatientForm::boxesOfferTheirDictionaries()
{
    QFETCH(const Field *, field);
    makeForm();
    auto *box = qobject_cast<QComboBox *>(m_form->editor(field->column));
    QVERIFY(box);
    QCOMPARE(box->isEditable(), field->editor == Editor::EditableBox);
    QStringList offered;
    for (int i = 0; i < box->count(); ++i)
        offered << box->itemText(i);
    const QStringList entries = entriesOf(*field);
    // An editable box may start without entries, as it can learn them; a fixed box without any
    // would leave the operator no choice.
    QVERIFY(!entries.isEmpty() || field->editor == Editor::EditableBox);
    QCOMPARE(offered, entries);
    // A newly filled box stands on its first entry, or is empty when there is none.
    QCOMPARE(box->currentText(), entries.value(0));
    if (!box->isEditable())
        return;

    // Typed, saved and learned: the next sample offers it, and the dictionary holds it once.
    QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    // The apostrophe would end a string literal if the text were pasted into an SQL statement, so
    // the entry also checks that it reaches the dictionary whole.
    QTest::keyClicks(box->lineEdit(), "Ward 7'B");
    m_form->learnTypedEntries();
    m_form->learnTypedEntries();
    const int learned = entriesOf(*field).count(QStringLiteral("Ward 7'B"));
    // Learning ran twice, so a second copy would give 2. Fields whose entries are not learned must
    // leave the dictionary alone.
    QCOMPARE(learned, field->entries == Field::Entries::Learned ? 1 : 0);
    QCOMPARE(box->currentText(), QStringLiteral("Ward 7'B"));
    QCOMPARE(box->findText(QStringLiteral("Ward 7'B")) >= 0, learned == 1);
}

void tst_PatientForm::aStoredValueThatIsNoEntryIsKeptButNotLearned()
{
    makeForm();
    QSqlRecord record = storedSample();
    record.setValue(QStringLiteral("Patient_Sex"), QStringLiteral("M"));
    record.setValue(QStringLiteral("Age_Unit"), QStringLiteral("yrs"));
    m_form->showRecord(PatientRecord::fromRow(record));
    const QVariantMap fields = m_form->fields();
    QCOMPARE(fields.value(QStringLiteral("Patient_Sex")).toString(), QStringLiteral("M"));
    QCOMPARE(fields.value(QStringLiteral("Age_Unit")).toString(), QStringLiteral("yrs"));
    // Taken before learning, to show that the foreign value changes neither the number nor the
    // order of the entries.
    const QStringList sexes = entriesOf(fieldOf("Patient_Sex"));
    m_form->learnTypedEntries();
    QCOMPARE(entriesOf(fieldOf("Patient_Sex")), sexes);
    QCOMPARE(entriesOf(fieldOf("Age_Unit")).contains(QStringLiteral("yrs")), false);
    // Another sample shows its own entry, without the extra one.
    m_form->showRecord(PatientRecord::fromRow(storedSample()));
    auto *sex = m_form->editorAs<QComboBox>("Patient_Sex");
    // The box took "M" in for the earlier sample only; left behind, it could be chosen for any
    // later one.
    QCOMPARE(sex->findText(QStringLiteral("M")), -1);
    QCOMPARE(sex->count(), sexes.size());
}

void tst_PatientForm::refilledDictionariesKeepWhatTheFormShows_data()
{
    QTest::addColumn<QString>("before"); // what the form showed when its dictionaries refilled
    // The words are read by their parts: "odd" puts in values that are no entries, "sample" shows
    // the sample, an ending "cleared" then empties the form, and an ending "typed" types over a
    // field.
    QTest::newRow("an empty form") << "cleared";
    QTest::newRow("an empty form after a sample") << "sample cleared";
    QTest::newRow("a sample") << "sample";
    QTest::newRow("a sample with values that are no entries") << "odd sample";
    QTest::newRow("a sample typed over, not saved") << "sample typed";
}

void tst_PatientForm::refilledDictionariesKeepWhatTheFormShows()
{
    // The dictionaries are filled again (saved in the dictionary editor, or a new language)
    // while the form shows what it shows.
    QFETCH(QString, before);
    makeForm();
    QSqlRecord record = storedSample();
    if (before.startsWith("odd")) {
        record.setValue(QStringLiteral("Patient_Sex"), QStringLiteral("M"));
        record.setValue(QStringLiteral("Age_Unit"), QStringLiteral("yrs"));
    }
    if (before.contains("sample"))
        m_form->showRecord(PatientRecord::fromRow(record));
    if (before.endsWith("cleared"))
        m_form->clear();
    auto *office = m_form->editorAs<QComboBox>("Patient_Office");
    QVERIFY(office && office->isEditable());
    if (before.endsWith("typed")) {
        QTest::keyClicks(office->lineEdit(), "X");
        QVERIFY(m_form->hasUnsavedEdits());
    }
    const QVariantMap shown = m_form->fields();
    m_form->fillDictionaries();
    for (const Field &field : Field::table()) {
        if (!field.isBox())
            continue;
        auto *box = qobject_cast<QComboBox *>(m_form->editor(field.column));
        // An emptied form must stay empty, although a newly filled box would go to its first
        // entry.
        const QString expected = before.endsWith("cleared")
            ? QString()
            : shown.value(column(field)).toString();
        QCOMPARE(box->currentText(), expected);
        // The box still offers its dictionary.
        for (const QString &entry : entriesOf(field))
            QVERIFY2(box->findText(entry) >= 0, qPrintable(entry));
    }
    QCOMPARE(m_form->fields(), shown);
    // Filling the dictionaries is no edit, and it does not hide one either.
    QCOMPARE(m_form->hasUnsavedEdits(), before.endsWith("typed"));
}

void tst_PatientForm::theDayIsTheListsAndStaysUsable()
{
    makeForm();
    // The day button chooses what the list shows, so it must work while no sample is open for
    // editing.
    m_form->setEditable(false);
    for (const Field &field : Field::table())
        QCOMPARE(m_form->editor(field.column)->isEnabled(), field.editor == Editor::DayButton);
    QVERIFY(!m_save->isEnabled());
    m_form->setEditable(true);
    for (const Field &field : Field::table())
        QVERIFY(m_form->editor(field.column)->isEnabled());
    QVERIFY(m_save->isEnabled());

    auto *day = m_form->editorAs<QPushButton>("Sample_ChkDatetime");
    // Setting the text alone is enough: day() returns what the button shows.
    day->setText(QStringLiteral("2024/05/06"));
    QCOMPARE(m_form->day(), QStringLiteral("2024/05/06"));
    // A sample checked at no time shows no day, and the list's day is gone with it.
    QSqlRecord record = storedSample();
    record.setValue(QStringLiteral("Sample_ChkDatetime"), 0);
    m_form->showRecord(PatientRecord::fromRow(record));
    QCOMPARE(m_form->day(), QString());
    // Without a send time, the analyzer's interval before the check is shown (30 minutes).
    record = storedSample();
    record.setValue(QStringLiteral("Sample_SendDatetime"), 0);
    m_form->showRecord(PatientRecord::fromRow(record));
    // 1699999980 - 1800 = 1699998180, which is 05:43. fields() gives the time shown, although the
    // record itself holds 0.
    QCOMPARE(m_form->fields().value(QStringLiteral("Sample_SendDatetime")).toLongLong(),
             kCheckTime - 30 * 60);
}

void tst_PatientForm::tabFollowsTheTable()
{
    makeForm();
    // Keyboard focus moves only in an active window.
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    const QVector<Field> &table = Field::table();
    m_form->editor(table.first().column)->setFocus();
    for (int i = 1; i < table.size(); ++i) {
        // The key goes to the widget that has the focus now, so each step starts where the last
        // one ended and one wrong stop is caught at once.
        QTest::keyClick(m_page->focusWidget(), Qt::Key_Tab);
        QWidget *editor = m_form->editor(table.at(i).column);
        QWidget *focus = m_page->focusWidget();
        // The focus may rest on a part inside the editor, which counts as the editor.
        QVERIFY2(focus == editor || editor->isAncestorOf(focus), table.at(i).column);
    }
}

void tst_PatientForm::validatorsTakeWhatTheColumnHolds_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    // "typed" is sent key by key and "taken" is what remains, so a refused character is dropped
    // and the next one is tried: of 11A0105 only the A is lost, and of 10000 only the last 0.
    QTest::newRow("ID card of 18 digits") << "Patient_Idcard" << "110105194912310021"
                                          << "110105194912310021";
    QTest::newRow("ID card ending in X") << "Patient_Idcard" << "11010519491231002X"
                                         << "11010519491231002X";
    QTest::newRow("ID card with letters") << "Patient_Idcard" << "11A0105" << "110105";
    QTest::newRow("ID card of 19 digits") << "Patient_Idcard" << "1101051949123100211"
                                          << "110105194912310021";
    QTest::newRow("age") << "Patient_Age" << "9999" << "9999";
    QTest::newRow("age beyond 9999") << "Patient_Age" << "10000" << "1000";
    QTest::newRow("age with letters") << "Patient_Age" << "4y0" << "40";
    QTest::newRow("name takes anything") << "Patient_Name" << "O'Neil 7" << "O'Neil 7";
}

void tst_PatientForm::validatorsTakeWhatTheColumnHolds()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    makeForm();
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the whole call.
    auto *edit = m_form->editorAs<QLineEdit>(column.toLatin1().constData());
    QVERIFY(edit);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), taken);
    QCOMPARE(m_form->fields().value(column).toString(), taken);
}

// The class is defined in this source file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(tst_PatientForm)
#include "tst_patientform.moc"
