/*
 * Builds a patient page over a test database, fills it with samples and plays named events on it
 * as mouse and key input. makePage has to run first, since the other helpers reach through the
 * page and its database; set-up then inserts rows and calls setDay to list them. play runs one
 * event while a timer answers the message boxes it raises, and playEvent ends by settling the
 * clock. Counters and texts collected on the way are left in members for the test to check, and
 * cleanupCase resets them.
 */
#include "PatientPageFixture.h"

#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "foundation/ClockTimer.h"
#include "foundation/LanguageSetting.h"
#include "patient/ui/PatientForm.h"
#include "patient/ui/PatientListPanel.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/PatientTestView.h"
#include "patient/ui/SearchPatientDialog.h"
#include "widgets/SelectDateDialog.h"
#include "widgets/SqlLineEdit.h"

#include "ButtonNamed.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "PatientFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QtTest>

using namespace PatientFixture;

// The fields are read in the machine's own time zone, so the number differs between machines while
// the shown day stays the same.
qint64 PatientPageFixture::local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime)
        .toSecsSinceEpoch();
}

// The argument is the trigger's timing and table, such as "BEFORE DELETE ON Table_PatientTest".
// The trigger has one fixed name, so a second call in the same case returns false.
bool PatientPageFixture::refuseWhen(const QString &when)
{
    return QSqlQuery().exec(QStringLiteral("CREATE TRIGGER Refuse %1 BEGIN "
                                           "SELECT RAISE(ABORT, 'refused by the test'); END")
                                .arg(when));
}

bool PatientPageFixture::storeSample(qint64 time, const QString &machine, const QString &name)
{
    PatientSample sample;
    sample.name = name;
    sample.chkDatetime = time;
    sample.machineId = machine;
    return SampleStore::instance()->store(sample, "SerialCom").isStored();
}

QString PatientPageFixture::field(qint64 time, const QString &machine, const QString &column)
{
    // A placeholder can stand for a value but not for a column name, so the column is written into
    // the text and the key is bound.
    return value(QStringLiteral("SELECT %1 FROM Table_PatientInfo WHERE Sample_ChkDatetime = ? "
                                "AND Machine_ID = ?").arg(column),
                 {time, machine}).toString();
}

void PatientPageFixture::initCase()
{
    GlobalVariable::gs_testnames = testNames().split(QLatin1Char(','));
}

void PatientPageFixture::cleanupCase()
{
    // The page goes before the clocks are handed back, so it never lives through the switch from
    // driven to real time.
    m_page.reset();
    ClockTimer::drive(false);
    Clock::setFixedNow(QDateTime());
    m_results = 0;
    m_unsavedAnswer.clear();
    m_resultWhileAsked = false;
    m_questions = 0;
    m_unexpected = 0;
    m_questionTexts.clear();
    m_otherBoxes.clear();
    // The database outlives the case, so a trigger left behind could refuse the deletes with which
    // the next makePage begins.
    QSqlQuery().exec(QStringLiteral("DROP TRIGGER IF EXISTS Refuse"));
}

void PatientPageFixture::cleanupAll()
{
    // The page works on models owned by the database, so it has to go first.
    m_page.reset();
    m_db.reset();
}

void PatientPageFixture::makePage(const QString &language, const QString &device)
{
    m_page.reset();
    if (!m_db || m_language != language) {
        // Emptied first, because reset(new ...) alone would build the new database while the old
        // one still exists.
        m_db.reset();
        m_db.reset(new TestDatabase(language));
        m_language = language;
        m_dictionaries.clear();
        // Remembers how many rows each table has when new; the clean-up below tells a case's
        // additions from these by the count.
        for (const QString &table : QSqlDatabase::database().tables())
            m_dictionaries.insert(table,
                                  count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_Item"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    // These tables come with rows of their own, which must stay. With rowids running from 1, a
    // table that began with 3 rows loses rowid 4 and above.
    for (const char *table : {"Table_PatientType", "Table_PatientSex_ZH"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("DELETE FROM %1 WHERE rowid > %2")
                                     .arg(QLatin1String(table))
                                     .arg(m_dictionaries.value(QLatin1String(table)))));
    // Settings, name maps, ticks and check states live outside the page, so a new page alone would
    // still show what the last case left in them. They are reset before the page is built.
    AppSetting::instance().setItemsDontPrint(7, QString());
    m_db->db()->loadNameMaps();
    patients()->clearTicks();
    tests()->checkStateMap().clear();
    LanguageSetting::instance().reload();
    m_page.reset(new PatientInfoWidget(device));
    // The results of these tests arrive one at a time, as if seconds apart: each is listed
    // as it is stored. The tests of a burst give the page's pace back on the driven clock.
    patients()->setArrivalInterval(0);
    m_page->retranslate();
    m_page->refreshDictionaries();
    m_page->showDay();
    m_page->resize(1400, 800);
    m_page->show();
}

void PatientPageFixture::typeIntoNineOfTwo(qint64 nine, qint64 ten)
{
    makePage();
    // A failed QVERIFY returns from this helper only; the test that called it runs on.
    QVERIFY(insertSample(nine, "000001"));
    QVERIFY(insertSample(ten, "000001"));
    setDay(QDate(2024, 5, 6));
    select(rowOf(nine, "000001"));
    nameEdit()->setText("Typed");
}

void PatientPageFixture::followNineOnTheDrivenDay(bool withTen)
{
    // Switched on before makePage, so the page is built and shown wholly on the driven clock.
    ClockTimer::drive(true);
    // Today is the shown day, for the search dialog's days.
    Clock::setFixedNow(QDateTime(QDate(2024, 5, 6), QTime(12, 0), Qt::LocalTime));
    makePage();
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    QList<SampleKey> samples{nine};
    QVERIFY(insertSample(nine.chkDatetime, nine.machineId, {{"Patient_Name", "Nine"}}));
    if (withTen) {
        const SampleKey ten{local(2024, 5, 6, 10, 0, 0), "000001"};
        QVERIFY(insertSample(ten.chkDatetime, ten.machineId, {{"Patient_Name", "Ten"}}));
        samples << ten;
    }
    for (const SampleKey &key : qAsConst(samples))
        QVERIFY(insertTest(key.chkDatetime, key.machineId, 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    // The click below aims at a row's place on the screen, so the window has to be up first.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    clickRow(nine);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Nine"));
    settle(10000); // a quiet spell
}

void PatientPageFixture::setDay(const QDate &day)
{
    // The day travels as the button's text, 6 May 2024 as "2024/05/06", and has to be there before
    // showDay is called.
    dayButton()->setText(day.toString(QStringLiteral("yyyy/MM/dd")));
    m_page->showDay();
}

void PatientPageFixture::select(int row)
{
    // rowOf gives -1 for a sample that is not listed, which stops here with a clear failure.
    QVERIFY(row >= 0);
    patientView()->setCurrentIndex(patientView()->model()->index(row, 0));
}

void PatientPageFixture::clickRow(const SampleKey &key, Qt::MouseButton button)
{
    const int row = rowOf(key.chkDatetime, key.machineId);
    QVERIFY(row >= 0);
    QTableView *view = patientView();
    // Column 0 holds the tick box, so the click goes to column 1 and chooses the row without
    // ticking it.
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(view->viewport(), button, {}, cell.center());
}

// Asks the style for the place of the check mark, given an option filled like the cell's. The
// result is in viewport coordinates, as visualRect is, so it can be clicked directly.
QRect PatientPageFixture::tickBox(int row) const
{
    QTableView *view = patientView();
    const QModelIndex index = view->model()->index(row, 0);
    // Where the view's delegate draws the tick box of the cell.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    // The style lays out the check mark together with the text, so both features and the text
    // itself must be set.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    return view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
}

void PatientPageFixture::clickTick(const SampleKey &key)
{
    const int row = rowOf(key.chkDatetime, key.machineId);
    QVERIFY(row >= 0);
    const QRect box = tickBox(row);
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(patientView()->viewport(), Qt::LeftButton, {}, box.center());
}

void PatientPageFixture::settle(int ms)
{
    // Twice: a handler queued by the first round (the end of a test's editor) may start a
    // timer at once.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::processEvents();
        // Only the first round moves the clock: settle(400) advances 400 ms in all. The second
        // advances by 0, which fires timers that are due at once.
        Clock::advanceMonotonic(round == 0 ? ms : 0);
    }
}

QString PatientPageFixture::tickAllAndPress(void (PatientInfoWidget::*button)())
{
    tickAllBox()->setChecked(true);
    // The catcher must be in place before the button's handler runs, as the box appears during
    // that call.
    MessageBoxCatcher boxes;
    (m_page.get()->*button)();
    // With no box or several, a text such as "0 boxes" comes back, so the test's comparison fails
    // and shows why.
    return boxes.count() == 1 ? boxes.last().text : QStringLiteral("%1 boxes").arg(boxes.count());
}

void PatientPageFixture::tick(int row, bool ticked)
{
    QAbstractItemModel *shown = patientView()->model();
    // Goes through the view's model with the check state role, as a delegate does; a refused
    // change fails the test.
    QVERIFY(shown->setData(shown->index(row, 0), ticked ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole));
}

QList<int> PatientPageFixture::tickedRows() const
{
    QList<int> rows;
    for (const SampleKey &key : patients()->tickedSamples())
        rows << patients()->rowOf(key);
    // Sorted by row, so the order in which samples were ticked does not matter. A ticked sample
    // that is no longer listed appears as -1 at the front.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<SampleKey> PatientPageFixture::listed()
{
    // A static method has no m_db to ask, so the model is reached through the access singleton.
    PatientListModel *model = AccessInterface::instance()->patientListModel();
    QList<SampleKey> keys;
    for (int row = 0; row < model->rowCount(); ++row)
        keys.append(model->sampleKey(row));
    return keys;
}

int PatientPageFixture::rowOf(qint64 time, const QString &machine)
{
    return AccessInterface::instance()->patientListModel()->rowOf(SampleKey{time, machine});
}

PatientListModel *PatientPageFixture::patients() const
{
    return m_db->db()->patientListModel();
}

PatientTestSqlTableModel *PatientPageFixture::tests() const
{
    return m_db->db()->patientTestModel();
}

QStringList PatientPageFixture::testColumn(int column) const
{
    // Read from the view's own model, so the rows and texts are those on display.
    QAbstractItemModel *shown = testView()->model();
    QStringList texts;
    for (int row = 0; row < shown->rowCount(); ++row)
        texts << shown->index(row, column).data().toString();
    return texts;
}

void PatientPageFixture::twoSamplesOneAddedTest(qint64 nine, qint64 ten)
{
    makePage();
    QVERIFY(QSqlQuery().exec(QString::fromUtf8(
        "INSERT INTO Table_Item VALUES ('HbA1c', '糖化血红蛋白', 4, 6, '%')")));
    // makePage loaded the name maps while Table_Item was empty, so they are loaded again now that
    // the item exists.
    m_db->db()->loadNameMaps();
    QVERIFY(insertSample(nine, "000001"));
    QVERIFY(insertTest(nine, "000001", 1, "ALT", 55, 0, 40, "U/L"));
    // 5.1 lies within the item's range of 4 to 6 but above the test's own 1 to 2, so a result
    // shows which range was used.
    QVERIFY(insertTest(nine, "000001", 2, "hba1c", 5.1, 1, 2, "mmol/mol"));
    QVERIFY(insertSample(ten, "000001"));
    QVERIFY(insertTest(ten, "000001", 1, "AST", 20, 0, 40, "U/L"));
    setDay(QDate(2024, 5, 6));
}

void PatientPageFixture::showOneTestAndAddOne(qint64 time)
{
    makePage();
    QVERIFY(insertSample(time, "000001"));
    QVERIFY(insertTest(time, "000001", 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->addTest();
}

// Called by play's timer, also while a box runs its own event loop. It handles at most one box per
// call: the question about unsaved typing is known by its discard button, and other boxes are
// noted and closed.
void PatientPageFixture::answerBoxes()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (!box || !box->isVisible() || box->property("answered").toBool())
            continue;
        // Marked before the click, so a box still visible at a later tick is not counted or
        // answered again.
        box->setProperty("answered", true);
        QPushButton *discard = buttonNamed(box, QString::fromUtf8("放弃修改"));
        if (!discard) {
            m_otherBoxes << box->text();
            // Falls back from the default button to OK, and then to rejecting the box, so that it
            // does not block the event.
            if (QPushButton *button = box->defaultButton())
                button->click();
            else if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
            return;
        }
        ++m_questions;
        m_questionTexts << box->text();
        if (m_resultWhileAsked) {
            // The running count is the minute, so results come at 11:00, 11:01 and so on, each
            // with a key of its own.
            QVERIFY(storeSample(local(2024, 5, 6, 11, m_results++, 0), "000002"));
            QCoreApplication::processEvents();
        }
        // With no answer chosen this also ends at cancel, which leaves the typing alone; the lines
        // below count the question as unexpected.
        const char *answer = m_unsavedAnswer == "save"      ? "保存"
                             : m_unsavedAnswer == "discard" ? "放弃修改"
                                                            : "取消";
        if (m_unsavedAnswer.isEmpty())
            ++m_unexpected;
        buttonNamed(box, QString::fromUtf8(answer))->click();
        return;
    }
}

void PatientPageFixture::play(const QString &event)
{
    if (event.startsWith("answer-")) {
        // From "answer-save-result" the part after the seventh character is "save-result", whose
        // first section is "save". Such an event only sets what later questions get and does not
        // touch the page.
        m_unsavedAnswer = event.mid(7).section('-', 0, 0);
        m_resultWhileAsked = event.endsWith("-result");
        return;
    }
    // An ordinary timer, not one on the driven clock, so boxes are answered while that clock
    // stands still. It ends with this call, so boxes raised outside play are left alone.
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, [this] { answerBoxes(); });
    boxes.start(10);
    playEvent(event);
}

void PatientPageFixture::playEvent(const QString &event)
{
    // "+500" lets 500 ms pass on the driven clock and does nothing else.
    if (event.startsWith('+')) {
        settle(event.mid(1).toInt());
        return;
    }
    SqlLineEdit *name = nameEdit();
    if (event == "type") {
        QTest::keyClicks(name, "X");
    } else if (event == "undo") {
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    } else if (event == "typeward") {
        QTest::keyClicks(wardBox()->lineEdit(), "W9");
    } else if (event == "undoward") {
        QTest::keyClick(wardBox()->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    } else if (event == "retype") {
        // Everything selected and the stored name typed over it.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, "Nine");
    } else if (event == "result") {
        // A road stores a sample of the shown day.
        QVERIFY(storeSample(local(2024, 5, 6, 11, m_results++, 0), "000002"));
    } else if (event == "save") {
        QTest::mouseClick(saveButton(), Qt::LeftButton);
    } else if (event == "click") {
        // This and the other events on the ten o'clock sample need it listed, as
        // followNineOnTheDrivenDay(true) does.
        clickRow({local(2024, 5, 6, 10, 0, 0), "000001"});
    } else if (event == "rightclick") {
        clickRow({local(2024, 5, 6, 10, 0, 0), "000001"}, Qt::RightButton);
    } else if (event == "righttickten") {
        const QRect box = tickBox(rowOf(local(2024, 5, 6, 10, 0, 0), "000001"));
        QVERIFY(!box.isEmpty());
        QTest::mouseClick(patientView()->viewport(), Qt::RightButton, {}, box.center());
    } else if (event == "day") {
        // The day picker confirmed on the day it opens with.
        ModalAnswer<SelectDateDialog> answer([](SelectDateDialog *picker) {
            QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        });
        // The answer is set up before the press because the picker is modal and is answered while
        // the press is still being handled.
        QTest::mouseClick(dayButton(), Qt::LeftButton);
        QVERIFY(answer.answered());
    } else if (event == "search") {
        // The patient search of today, every device.
        SearchPatientDialog search(m_page.get());
        search.show();
        QPushButton *query = nullptr;
        // The button has no accessor here, so it is found by its label.
        for (QPushButton *button : search.findChildren<QPushButton *>()) {
            if (button->text() == QString::fromUtf8("查询"))
                query = button;
        }
        QVERIFY(query);
        QTest::mouseClick(query, Qt::LeftButton);
    } else if (event == "showall") {
        QTest::mouseClick(showAllButton(), Qt::LeftButton);
    } else if (event == "editor") {
        QTest::mouseClick(addItemButton(), Qt::LeftButton);
        // The item editor opens as a child of the list's viewport. It stays open after this event,
        // and "named" needs it there.
        QVERIFY(testView()->viewport()->findChild<QLineEdit *>());
    } else if (event == "up") {
        // The sample above, by the key of the list.
        patientView()->setFocus();
        QTest::keyClick(patientView(), Qt::Key_Up);
    } else if (event == "focusname") {
        nameEdit()->setFocus();
    } else if (event == "tickshown") {
        tick(patients()->rowOf(m_page->currentSample()));
    } else if (event == "tickten") {
        tick(rowOf(local(2024, 5, 6, 10, 0, 0), "000001"));
    } else if (event == "tickresult") {
        // The last sample a road stored.
        QVERIFY(m_results > 0);
        // The count already stands one past the last sample: after a single "result" it is 1 and
        // the sample is at minute 0.
        tick(rowOf(local(2024, 5, 6, 11, m_results - 1, 0), "000002"));
    } else if (event == "delete") {
        QTest::mouseClick(deleteButton(), Qt::LeftButton);
    } else if (event == "merge") {
        QTest::mouseClick(mergeButton(), Qt::LeftButton);
    } else if (event == "print") {
        QTest::mouseClick(printButton(), Qt::LeftButton);
    } else if (event == "preview") {
        QTest::mouseClick(previewButton(), Qt::LeftButton);
    } else if (event == "named") {
        auto *editor = testView()->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "UREA");
        // Return commits the typed name and closes the editor.
        QTest::keyClick(editor, Qt::Key_Return);
    } else {
        // A misspelt event in a table fails the test instead of passing as a step that did
        // nothing.
        QFAIL(qPrintable("no such event: " + event));
    }
    // Handles queued events and timers already due, so the next event meets a page at rest; the
    // clock itself does not move.
    settle();
}

QWidget *PatientPageFixture::listPanel() const
{
    return m_page->m_listPanel;
}

QPushButton *PatientPageFixture::newAboveButton() const
{
    // Found by object name; null when the panel has no such button.
    return listPanel()->findChild<QPushButton *>(QStringLiteral("NewSamplesAbove"));
}

SqlLineEdit *PatientPageFixture::lineEdit(const char *column) const
{
    return m_page->m_form->editorAs<SqlLineEdit>(column);
}

QComboBox *PatientPageFixture::box(const char *column) const
{
    return m_page->m_form->editorAs<QComboBox>(column);
}

QPushButton *PatientPageFixture::formButton(const char *column) const
{
    return m_page->m_form->editorAs<QPushButton>(column);
}

QLabel *PatientPageFixture::formLabel(const char *column) const
{
    return m_page->m_form->label(column);
}

SqlLineEdit *PatientPageFixture::nameEdit() const
{
    return lineEdit("Patient_Name");
}

QComboBox *PatientPageFixture::wardBox() const
{
    return box("Patient_Type");
}

QPushButton *PatientPageFixture::dayButton() const
{
    // The day button is the form's editor for the sample time column, so setDay writes into the
    // form itself.
    return formButton("Sample_ChkDatetime");
}

QPushButton *PatientPageFixture::sendTimeButton() const
{
    return formButton("Sample_SendDatetime");
}
