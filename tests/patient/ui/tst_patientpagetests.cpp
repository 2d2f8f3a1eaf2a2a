/*
 * Exercises the test list beside the shown sample: rows added by hand, the cell editor that names
 * them or takes their results, and the menu that removes them. Cases act on the view or on the
 * page, end the editor with Return or Escape, and then compare the list's model with
 * Table_PatientTest. An added row is pending until it has a name, so committing the editor is what
 * stores it. Notices from SampleStore are recorded where a case must show that a change was
 * announced for the right sample.
 */
#include "PatientPageFixture.h"

#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "database/TableNames.h"
#include "patient/ui/PatientTestView.h"

#include "MessageBoxCatcher.h"
#include "PatientFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace PatientFixture;

// The test list of the patient page: added tests, their editor while results arrive, and
// its menu.
class tst_PatientPageTests : public PatientPageFixture
{
    Q_OBJECT
private slots:
    void init() { initCase(); }
    void cleanup() { cleanupCase(); }
    void cleanupTestCase() { cleanupAll(); }

    void showingASampleAlignsItsAddedTestsOnce();
    void addItemNumbersAndOpensTheEditor();
    void addItemWithoutNameIsReverted();
    void addItemGoesToTheShownSample_data();
    void addItemGoesToTheShownSample();
    void resultArrivingWhileATestIsNamedLeavesTheEditor();
    void testEditorOutlastsArrivingResults_data();
    void testEditorOutlastsArrivingResults();
    void contextMenuOnlyForAddedTests_data();
    void contextMenuOnlyForAddedTests();
};

// Showing a sample completes an added test with its name, limits and unit and stores them. This
// may cost one write and one notice the first time; a sample that is already complete must be
// shown without writing.
void tst_PatientPageTests::showingASampleAlignsItsAddedTestsOnce()
{
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    twoSamplesOneAddedTest(nine, ten);
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const SampleKey key{nine, "000001"};
    // The spy keeps signal arguments as QVariant, which needs both types registered before the
    // signal is recorded.
    qRegisterMetaType<SampleStore::Change>();
    qRegisterMetaType<QVector<SampleKey>>();
    QSignalSpy changed(SampleStore::instance(), &SampleStore::samplesChanged);
    // total_changes() counts the rows changed since the connection was opened, so the difference
    // before and after is the number of rows written in between.
    int written = count("SELECT total_changes()");
    select(rowOf(nine, "000001"));
    QCOMPARE(count("SELECT total_changes()") - written, 1);
    // The columns are joined to one text, which checks four of them with one comparison. If one
    // were NULL the whole text would be NULL and the comparison would fail.
    QCOMPARE(value("SELECT Test_Name || ' ' || Test_RRLLimit || ' ' || Test_RRULimit || ' ' || "
                   "Test_Unit FROM Table_PatientTest WHERE Test_ID = 2").toString(),
             QString("HbA1c 4.0 6.0 %"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::TestsEdited);
    QCOMPARE(changed.at(0).at(1).value<QVector<SampleKey>>(), QVector<SampleKey>{key});
    QCOMPARE(testColumn(2), (QStringList{"ALT", "HbA1c"}));
    QCOMPARE(testColumn(3), (QStringList{QString::fromUtf8("丙氨酸氨基转移酶"),
                                         QString::fromUtf8("糖化血红蛋白")}));
    QCOMPARE(testColumn(4), (QStringList{"55", "5.10"}));
    // The limits are stored as 4.0 and 6.0 but shown without the needless decimals, as 4 -- 6.
    QCOMPARE(testColumn(5), (QStringList{"0 -- 40", "4 -- 6"}));
    QCOMPARE(testColumn(6), (QStringList{"U/L", "%"}));
    // The list stays where it was: a test edit is not the list's.
    QCOMPARE(m_page->currentSample(), key);

    // Goes to the other sample and back, so the completed test really is shown anew. The write
    // counter and the number of notices must both stand still.
    written = count("SELECT total_changes()");
    select(rowOf(ten, "000001"));
    select(rowOf(nine, "000001"));
    QCOMPARE(count("SELECT total_changes()"), written);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(testColumn(2), (QStringList{"ALT", "HbA1c"}));
}

// The new test takes the next free number. Twelve tests are there because numbers above 9 matter:
// compared as text, 9 would be the highest and the next would be 10, which is taken; compared as
// numbers, the next is 13.
void tst_PatientPageTests::addItemNumbersAndOpensTheEditor()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001"));
    for (int id = 1; id <= 12; ++id)
        QVERIFY(insertTest(time, "000001", id, id == 1 ? "ALT" : QString("T%1").arg(id), id));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->addTest();
    QCOMPARE(tests()->rowCount(), 13);
    QCOMPARE(tests()->record(12).value("Test_ID").toInt(), 13);
    QCOMPARE(tests()->record(12).value("Patient_UID").toString(),
             SampleKey::patientUid(time, "000001"));
    // The new row is the thirteenth, so its index is 12. Column 2 shows the name, where the editor
    // must already be open.
    QCOMPARE(testView()->currentIndex(), testView()->model()->index(12, 2));
    auto *editor = testView()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText("Ferritin X");
    QTest::keyClick(editor, Qt::Key_Return);
    // Retried for a while, because the row may be stored after the key press has returned.
    QTRY_COMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Test_ID = 13 AND "
                       "Test_Name = 'Ferritin X'"),
                 1);
    // A name that was unknown also becomes an item of the dictionary.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_Item WHERE Name_EN = 'Ferritin X'"), 1);
    QCOMPARE(tests()->rowCount(), 13);
}

// An added row that gets no valid name must disappear, whether the operator cancels or the name is
// refused. The row count goes back from 2 to 1 in both cases.
void tst_PatientPageTests::addItemWithoutNameIsReverted()
{
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    showOneTestAndAddOne(time);
    QCOMPARE(tests()->rowCount(), 2);
    auto *editor = testView()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Escape);
    // Waits for the removal instead of expecting it directly after the key.
    QTRY_COMPARE(tests()->rowCount(), 1);
    // The same when the editor is left with a name that is refused as a duplicate.
    MessageBoxCatcher boxes;
    m_page->addTest();
    editor = testView()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText("alt");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QString::fromUtf8("该项目已存在！"));
    QTRY_COMPARE(tests()->rowCount(), 1);
    // Writes whatever the model still holds as pending. A row that had vanished from the view but
    // not from the model would be inserted now and make the count 2.
    tests()->submitAll();
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 1);
}

// The machine number is part of the sample's key, so its length and its case must reach the new
// test unchanged.
void tst_PatientPageTests::addItemGoesToTheShownSample_data()
{
    QTest::addColumn<QString>("machine");
    QTest::newRow("six characters, upper case") << "A1B2C3";
    QTest::newRow("six characters, lower-case hex") << "a1b2c3";
    QTest::newRow("five characters") << "ABCDE";
    QTest::newRow("eight characters") << "KR000001";
    QTest::newRow("eight characters, lower-case hex") << "ab12cd34";
    QTest::newRow("eight digits") << "12345678";
    QTest::newRow("one character") << "7";
}

// Adds a test the way an operator does, with clicks and keys, and follows the key from the list
// row to the stored test and to the notices. A number that was padded, cut or changed in case
// would attach the test to no sample or to another one.
void tst_PatientPageTests::addItemGoesToTheShownSample()
{
    QFETCH(QString, machine);
    makePage();
    const SampleKey key{local(2024, 5, 6, 9, 0, 0), machine};
    QVERIFY(insertSample(key.chkDatetime, machine));
    QVERIFY(insertTest(key.chkDatetime, machine, 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    clickRow(key);
    QCOMPARE(m_page->currentSample(), key);
    QCOMPARE(tests()->rowCount(), 1);

    qRegisterMetaType<SampleStore::Change>();
    qRegisterMetaType<QVector<SampleKey>>();
    QSignalSpy changed(SampleStore::instance(), &SampleStore::samplesChanged);
    QTest::mouseClick(addItemButton(), Qt::LeftButton);
    QCOMPARE(tests()->rowCount(), 2);
    auto *editor = testView()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "UREA");
    QTest::keyClick(editor, Qt::Key_Return);
    // Looks for the test under the sample's own patient UID. The total count that follows rules
    // out a second copy under another UID.
    QTRY_COMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ? AND "
                       "Test_ID = 2 AND Test_Name = 'UREA'",
                       {key.patientUid()}),
                 1);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 2);
    // Every notice names the sample, so a list showing it knows it changed.
    QVERIFY(changed.size() >= 2);
    for (const QList<QVariant> &notice : changed) {
        QCOMPARE(notice.at(0).value<SampleStore::Change>(), SampleStore::Change::TestsEdited);
        // The keys are turned into text so that a failure prints the time and machine that were
        // announced. One name is expected per notice.
        QStringList named;
        for (const SampleKey &k : notice.at(1).value<QVector<SampleKey>>())
            named << QStringLiteral("%1 %2").arg(k.chkDatetime).arg(k.machineId);
        QCOMPARE(named, QStringList{QStringLiteral("%1 %2").arg(key.chkDatetime).arg(machine)});
    }
}

// Naming a test takes several seconds, and neither a new sample nor a change of window may cut it
// short. Only Return stores the name.
void tst_PatientPageTests::resultArrivingWhileATestIsNamedLeavesTheEditor()
{
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    showOneTestAndAddOne(time);
    auto *editor = testView()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // A result of the listed day arrives while the operator names the test: it is listed,
    // and the editor stays open.
    QVERIFY(storeSample(local(2024, 5, 6, 10, 0, 0), "000001"));
    QCOMPARE(listed().size(), 2);
    // Compares the pointer, so an editor that was closed and opened again would not pass.
    QCOMPARE(testView()->viewport()->findChild<QLineEdit *>(), editor);
    // Another window takes the activation meanwhile: half a name is no name to store.
    editor->setText("UR");
    // Qt's item delegates usually commit and close an editor that loses the focus. With this
    // reason the focus went to another window, and the half name must stay unsaved.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(editor, &deactivated);
    // Lets queued work run, so that an editor closed with a delay would be noticed by the next
    // check.
    QCoreApplication::processEvents();
    QCOMPARE(testView()->viewport()->findChild<QLineEdit *>(), editor);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Test_Name = 'UR'"), 0);
    editor->setText("UREA");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Test_ID = 2 AND "
                       "Test_Name = 'UREA'"),
                 1);
    // Named, the sample stays current with both its tests.
    QCOMPARE(listed().size(), 2);
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));
    QCOMPARE(tests()->rowCount(), 2);
}

// The last column is a complete query that finds one row after the result has been stored, so both
// the test's name and the typed number are checked by it.
void tst_PatientPageTests::testEditorOutlastsArrivingResults_data()
{
    namespace Tests = PatientTestTable;
    QTest::addColumn<bool>("added"); // an added test, named first; else the analyzer's ALT
    QTest::addColumn<int>("column"); // of the cell edited (the page shows the result in the
                                     // low limit's column)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // counts 1 once the editor has ended
    QTest::newRow("an analyzer test's result")
        << false << int(Tests::LowLimitColumn) << "12"
        << "SELECT COUNT(*) FROM Table_PatientTest WHERE Test_Name = 'ALT' AND Test_Result = 12";
    QTest::newRow("an added test's result")
        << true << int(Tests::LowLimitColumn) << "7.5"
        << "SELECT COUNT(*) FROM Table_PatientTest WHERE Test_Name = 'UREA' "
           "AND Test_Result = 7.5";
}

// The result is typed before the new samples arrive and committed after them, which puts the
// list's re-reads in the middle of the edit.
void tst_PatientPageTests::testEditorOutlastsArrivingResults()
{
    // Results arrive while the operator types a test's result: the list follows them, and
    // neither its re-reads nor the samples' notices end the editor or lose what is typed.
    QFETCH(bool, added);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    followNineOnTheDrivenDay(false);
    // A check that fails inside a helper returns from the helper alone, so the failure has to be
    // asked for here to stop the case.
    if (QTest::currentTestFailed())
        return;
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    // These steps add the test UREA and name it first; its result is then edited like that of the
    // analyzer's test.
    if (added) {
        play("editor");
        play("named");
        settle(2000);
    }
    QTableView *view = testView();
    const QString name = added ? QStringLiteral("UREA") : QStringLiteral("ALT");
    // The row is searched by name, so the case does not depend on the order of the tests. The
    // index stays invalid if the name is not listed.
    QModelIndex cell;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, PatientTestTable::TestNameColumn).data(Qt::EditRole)
            == name)
            cell = view->model()->index(row, column);
    }
    QVERIFY(cell.isValid());
    view->setCurrentIndex(cell);
    view->edit(cell);
    // A QPointer becomes null when the editor is destroyed, so the check after the arrivals does
    // not touch a dead object.
    QPointer<QLineEdit> editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // Selects the old result so that the typed one replaces it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    const int before = listed().size();
    // Two results arrive, each followed by a step of the driven clock, which gives the list time
    // to follow while the editor is open.
    play("result");
    play("+1500");
    play("result");
    play("+1500");
    QVERIFY2(editor, "a result that arrived ended the editor");
    QCOMPARE(editor->text(), typed);
    QTest::keyClick(editor, Qt::Key_Return);
    settle(2000);
    QTRY_COMPARE(count(stored), 1);
    // Both new samples are listed, so the editor did not survive merely because the list stood
    // still.
    QCOMPARE(listed().size(), before + 2);
    QCOMPARE(m_page->currentSample(), nine);
    // The arrivals brought no tests of their own, and the edit changed a row without adding one.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), added ? 2 : 1);
}

// The menu depends on the name: an analyzer test has none, whatever its case, while a row without
// a name counts as added so that it can be removed.
void tst_PatientPageTests::contextMenuOnlyForAddedTests_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("menu");
    QTest::newRow("analyzer test") << "ALT" << false;
    QTest::newRow("analyzer test in other case") << "alt" << false;
    QTest::newRow("added test") << "HbA1c" << true;
    QTest::newRow("row without a name") << "" << true;
}

void tst_PatientPageTests::contextMenuOnlyForAddedTests()
{
    QFETCH(QString, name);
    QFETCH(bool, menu);
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001"));
    QVERIFY(insertTest(time, "000001", 1, name, 10));
    setDay(QDate(2024, 5, 6));
    select(0);
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The cell's rectangle is in the coordinates of the viewport, and it is usable only once the
    // window has been laid out.
    const QRect cell = testView()->visualRect(tests()->index(0, 2));
    m_page->showContextMenu(cell.center());
    QCOMPARE(testView()->menu()->isVisible(), menu);
    if (menu) {
        // The first action deletes the test, leaving the table empty. An action triggered from
        // code does not close the menu, so it is hidden by hand.
        testView()->menu()->actions().constFirst()->trigger();
        testView()->menu()->hide();
        QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 0);
    }
}

QTEST_MAIN(tst_PatientPageTests)
#include "tst_patientpagetests.moc"
