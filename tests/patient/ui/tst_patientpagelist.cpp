/*
 * Builds a patient page for each test row, fills the database under it and compares three things
 * with each other: the list, the form beside it and the stored rows. Samples come in by two
 * routes. Those written with insertSample are listed only after a reading step such as setDay,
 * setFilter or refresh, while storeSample is expected to reach the list without one. The page, the
 * database and the count of results live in the fixture and are set up again around each row, so
 * the order inside a test matters: make the page, insert, choose the day, select, then act.
 */
#include "PatientPageFixture.h"

#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "patient/DayRange.h"
#include "patient/PatientSearchFilter.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/PatientTestView.h"
#include "widgets/SqlLineEdit.h"

#include "MessageBoxCatcher.h"
#include "PatientFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTranslator>
#include <QtTest>

using namespace PatientFixture;

// The patient page's list on a real database: what it lists, how it takes in what the
// store tells of, and the form beside it.
class tst_PatientPageList : public PatientPageFixture
{
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every data row, not once per class, so the fixture's
    // initCase runs again for each row in spite of its name. No row can count on samples or a page
    // left by the one before.
    void init() { initCase(); }
    void cleanup() { cleanupCase(); }
    void cleanupTestCase() { cleanupAll(); }

    // By Qt Test's naming rule a slot ending in _data runs first and fills the table; the slot
    // without the ending then runs once for each row of it.
    void dayFilter_data();
    void dayFilter();
    void listTakesInTheSamplesItShows_data();
    void listTakesInTheSamplesItShows();
    void rereadListHoldsNoReadOpen();
    void listTakesResultsWhileTheOperatorTypes();
    void listFollowsResultsWhileTheOperatorWorks_data();
    void listFollowsResultsWhileTheOperatorWorks();
    void showsTheSelectedSample();
    void goneSampleLeavesTheForm_data();
    void goneSampleLeavesTheForm();
    void editAreaFollowsTheRereadList_data();
    void editAreaFollowsTheRereadList();
    void focusBackOnTheListChoosesNoSample_data();
    void focusBackOnTheListChoosesNoSample();
    void languageDecidesIdCardAndLis_data();
    void languageDecidesIdCardAndLis();
};

void tst_PatientPageList::dayFilter_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("expected");
    // Each expected entry is the check time as HHmmss, an @ and the machine number, so one string
    // pins the order, the time and the machine together.
    QTest::newRow("all devices, newest first")
        << QString() << QStringList{"235959@123456", "120000@999999", "000000@123456"};
    // The device number ends in the six characters stored as Machine_ID: KV0123456789123456 has to
    // find the samples of 123456 and leave out 999999.
    QTest::newRow("one device") << QStringLiteral("KV0123456789123456")
                                << QStringList{"235959@123456", "000000@123456"};
    // A quote ends a text literal in SQL, so this row finds its sample only if the device number
    // reaches the filter's condition properly escaped.
    QTest::newRow("machine number with a quote") << QStringLiteral("KV012345678912'456")
                                                 << QStringList{"080000@12'456"};
}

void tst_PatientPageList::dayFilter()
{
    QFETCH(QString, device);
    QFETCH(QStringList, expected);
    makePage(QStringLiteral("zh"), device);
    const QDate day(2024, 5, 6);
    // The day's limits are tested to the second: 5 May 23:59:59 and 7 May 00:00:00 lie just
    // outside, 6 May 00:00:00 and 23:59:59 are the first and last seconds that must be listed.
    const QList<QPair<qint64, QString>> samples = {
        {local(2024, 5, 5, 23, 59, 59), "123456"}, {local(2024, 5, 6, 0, 0, 0), "123456"},
        {local(2024, 5, 6, 12, 0, 0), "999999"},   {local(2024, 5, 6, 23, 59, 59), "123456"},
        {local(2024, 5, 7, 0, 0, 0), "123456"},    {local(2024, 5, 6, 8, 0, 0), "12'456"},
    };
    for (const auto &sample : samples)
        QVERIFY(insertSample(sample.first, sample.second));
    // The quoted machine's sample belongs only to its own device.
    if (device.isEmpty())
        QVERIFY(QSqlQuery().exec("DELETE FROM Table_PatientInfo WHERE Machine_ID = '12''456'"));
    // The day is chosen after the rows are written, because insertSample alone does not make the
    // list read them.
    setDay(day);
    QStringList got;
    for (const SampleKey &key : listed()) {
        got << QDateTime::fromSecsSinceEpoch(key.chkDatetime).toString("HHmmss") + "@"
                + key.machineId;
    }
    QCOMPARE(got, expected);
    // No test was inserted and no sample selected, so the list of tests has to stay empty although
    // samples are listed.
    QCOMPARE(tests()->rowCount(), 0);
}

void tst_PatientPageList::listTakesInTheSamplesItShows_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("machine");
    // Whether the list, as filtered by day and device, has to take the stored sample in.
    QTest::addColumn<bool>("listed");
    const qint64 noon = local(2024, 5, 6, 12, 0, 0);
    QTest::newRow("the shown day") << QString() << noon << "000002" << true;
    QTest::newRow("the shown day's last second")
        << QString() << local(2024, 5, 6, 23, 59, 59) << "000002" << true;
    // One second after the row before it, which makes the pair a check of the exact end of the
    // day.
    QTest::newRow("the next day") << QString() << local(2024, 5, 7, 0, 0, 0) << "000002"
                                  << false;
    QTest::newRow("the shown device") << "KR0123456789000001" << noon << "000001" << true;
    QTest::newRow("another device") << "KR0123456789000001" << noon << "000002" << false;
}

void tst_PatientPageList::listTakesInTheSamplesItShows()
{
    QFETCH(QString, device);
    QFETCH(qint64, time);
    QFETCH(QString, machine);
    QFETCH(bool, listed);
    makePage(QStringLiteral("zh"), device);
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    QVERIFY(insertSample(nine.chkDatetime, nine.machineId));
    setDay(QDate(2024, 5, 6));
    // The fetched bool named listed hides the fixture's method of that name, so the method needs
    // this-> throughout this test.
    QCOMPARE(this->listed(), QList<SampleKey>{nine});

    // The spies start only after setDay, so the reset caused by choosing the day is not counted
    // and the numbers below belong to storeSample alone.
    QSignalSpy resets(patientView()->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(patientView()->model(), &QAbstractItemModel::rowsInserted);
    QVERIFY(storeSample(time, machine));
    // The store's notice names the sample; the list takes it in at its place at once when its
    // filter takes it, as one row: nothing is read again.
    const SampleKey arrived{time, machine};
    // Newest first: a sample of noon or 23:59:59 goes above the one of nine o'clock.
    QCOMPARE(this->listed(),
             (listed ? QList<SampleKey>{arrived, nine} : QList<SampleKey>{nine}));
    QCOMPARE(inserted.size(), listed ? 1 : 0);
    QCOMPARE(resets.size(), 0);
}

void tst_PatientPageList::rereadListHoldsNoReadOpen()
{
    // A day longer than one window of the list (the model reads some hundred rows at a
    // time). A read left open keeps the engine's read of the file open; meanwhile the
    // write-ahead log cannot start over, and every sample stored during the day makes it
    // longer.
    makePage();
    // One transaction around the loop makes a single commit of 900 inserts; without it each insert
    // would be committed by itself, which is far slower.
    QSqlDatabase::database().transaction();
    // Steps of 30 seconds put the last sample 899 * 30 = 26970 seconds after 08:00, at 15:29:30.
    // All 900 stay within the day and before the sample stored at 20:00.
    for (int i = 0; i < 900; ++i)
        QVERIFY(insertSample(local(2024, 5, 6, 8, 0, 0) + i * 30, "000001"));
    QVERIFY(QSqlDatabase::database().commit());
    setDay(QDate(2024, 5, 6));
    // The scrolling below needs a view that is on the screen and laid out, otherwise its scroll
    // bar may have no range to move through.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QVERIFY(storeSample(local(2024, 5, 6, 20, 0, 0), "000002"));
    // The operator drags the scroll bar to the end and back to the middle.
    QScrollBar *bar = patientView()->verticalScrollBar();
    // Events are processed after each jump so that the view and the model react to that position
    // before the next one is set.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    // 900 inserted and one stored. The model counts all 901 rows, yet must hold fewer of them in
    // memory, which shows that the list really was read in windows and that the case under test
    // arose.
    QCOMPARE(patients()->rowCount(), 901);
    QVERIFY(patients()->heldRows() < 901);
    // With no read open, the log is copied back into the file and emptied at once.
    QSqlQuery checkpoint;
    QVERIFY(checkpoint.exec("PRAGMA wal_checkpoint(TRUNCATE)") && checkpoint.next());
    QCOMPARE(checkpoint.value(0).toInt(), 0);
    QCOMPARE(QFileInfo(m_db->filePath() + "-wal").size(), 0);
}

void tst_PatientPageList::listTakesResultsWhileTheOperatorTypes()
{
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    // The checks below rely on what this leaves: two samples, the nine o'clock one in the form,
    // and "Typed" in its name field but not yet saved.
    typeIntoNineOfTwo(nine, ten);
    const qint64 eleven = local(2024, 5, 6, 11, 0, 0);
    QVERIFY(storeSample(eleven, "000001"));
    // The result is listed at once; nothing the operator typed is lost, nor the sample being
    // edited, which stays selected in its row.
    QCOMPARE(listed().size(), 3);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Typed"));
    QCOMPARE(m_page->currentSample(), (SampleKey{nine, "000001"}));
    // The row is looked up afresh because it moves: with eleven o'clock on top, nine o'clock slips
    // from row 1 to row 2, and the selection has to move with it.
    QCOMPARE(patientView()->currentIndex().row(), rowOf(nine, "000001"));

    // Saved, the saved sample stays current.
    m_page->save();
    // Read from the database and not from the form, so this proves that the save was written.
    QCOMPARE(field(nine, "000001", "Patient_Name"), QStringLiteral("Typed"));
    QCOMPARE(m_page->currentSample(), (SampleKey{nine, "000001"}));
    QCOMPARE(patientView()->currentIndex().row(), rowOf(nine, "000001"));

    // Edits thrown away by choosing another sample.
    nameEdit()->setText("Typed again");
    QVERIFY(storeSample(local(2024, 5, 6, 12, 0, 0), "000001"));
    QCOMPARE(listed().size(), 4);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Typed again"));
    // Choosing ten o'clock must fill the form from that sample; "Typed again" may not carry over
    // into it.
    select(rowOf(ten, "000001"));
    QCOMPARE(m_page->currentSample(), (SampleKey{ten, "000001"}));
    QCOMPARE(nameEdit()->text(), QStringLiteral("Li Lei"));
}

void tst_PatientPageList::listFollowsResultsWhileTheOperatorWorks_data()
{
    // The words are played from left to right, separated by single spaces. Each "result" stores
    // one more sample.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("name");  // what the name field holds in the end
    QTest::addColumn<QString>("shown"); // the sample of the form: nine, ten or none
    QTest::addColumn<int>("resets");    // new lists during the sequence

    // Whatever the operator does, every result is listed as it is stored, and what the
    // operator typed stays in the form.
    QTest::newRow("a result is listed at once") << "result" << "Nine" << "nine" << 0;
    QTest::newRow("a burst, each at once") << "result result result result" << "Nine" << "nine"
                                           << 0;
    QTest::newRow("typing keeps the text") << "type result result" << "NineX" << "nine" << 0;
    QTest::newRow("Ctrl+Z") << "type result result undo" << "Nine" << "nine" << 0;
    QTest::newRow("the old text typed again") << "type result retype" << "Nine" << "nine" << 0;
    QTest::newRow("results after the take-back")
        << "type result undo result result" << "Nine" << "nine" << 0;
    QTest::newRow("a dictionary box typed into, then Ctrl+Z")
        << "typeward result undoward result" << "Nine" << "nine" << 0;
    QTest::newRow("typing again after Ctrl+Z") << "type undo type result" << "NineX" << "nine"
                                               << 0;
    QTest::newRow("saved") << "type result save" << "NineX" << "nine" << 0;
    QTest::newRow("a result after the save") << "type result save result" << "NineX" << "nine"
                                             << 0;
    QTest::newRow("a click on another sample, typing discarded")
        << "type result answer-discard click" << "Ten" << "ten" << 0;
    // Choosing the day builds the list anew and leaves no sample current, hence the empty name,
    // "none" and one reset, even though it is the same day.
    QTest::newRow("the day chosen again, typing discarded")
        << "type result answer-discard day" << "" << "none" << 1;
    // A search also resets the list once, but unlike a newly chosen day it has to keep the sample
    // and the unsaved text.
    QTest::newRow("a search keeps the typing") << "type result search" << "NineX" << "nine"
                                               << 1;
    QTest::newRow("a search, then Ctrl+Z and more results")
        << "type result search result undo result" << "Nine" << "nine" << 1;
    QTest::newRow("an added test named") << "editor result result named" << "Nine" << "nine"
                                         << 0;
    QTest::newRow("named while typed, then Ctrl+Z")
        << "type editor result named undo" << "Nine" << "nine" << 0;
}

void tst_PatientPageList::listFollowsResultsWhileTheOperatorWorks()
{
    QFETCH(QString, events);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(int, resets);
    followNineOnTheDrivenDay(true);
    // A failed check inside the helper returns only from the helper, so without this test the
    // sequence would go on with a page that was not set up.
    if (QTest::currentTestFailed())
        return;
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    const SampleKey ten{local(2024, 5, 6, 10, 0, 0), "000001"};

    // Created after the set-up, so only new lists made during the sequence are counted.
    QSignalSpy lists(patients(), &QAbstractItemModel::modelReset);
    for (const QString &event : events.split(' ')) {
        play(event);
        // Each result in the list as soon as it is stored.
        QCOMPARE(listed().size(), 2 + m_results);
    }
    // The final checks wait for this, so that a reread or a change of the form that comes late is
    // still caught by them.
    settle(1000);

    // The stored rows are read past the model, in the order the list should have. With four
    // results that makes 2 + 4 = 6 keys, and comparing them finds a missing, doubled or misplaced
    // row.
    QList<SampleKey> stored;
    QSqlQuery day;
    QVERIFY(day.exec(QStringLiteral("SELECT Sample_ChkDatetime, Machine_ID FROM "
                                    "Table_PatientInfo ORDER BY Sample_ChkDatetime DESC")));
    while (day.next())
        stored.append({day.value(0).toLongLong(), day.value(1).toString()});
    QCOMPARE(stored.size(), 2 + m_results);
    QCOMPARE(listed(), stored);
    QCOMPARE(nameEdit()->text(), name);
    const SampleKey current = m_page->currentSample();
    // "other" stands for a result that pushed its way into the form; no row expects it, so it
    // fails the comparison.
    QCOMPARE(QString(current == nine ? "nine" : current == ten ? "ten"
                     : current.isValid() ? "other" : "none"),
             shown);
    // The sample of the form stays the list's selected row.
    QCOMPARE(patientView()->currentIndex().row(),
             current.isValid() ? rowOf(current.chkDatetime, current.machineId) : -1);
    QCOMPARE(lists.size(), resets);
}

void tst_PatientPageList::showsTheSelectedSample()
{
    makePage();
    const qint64 time = 1700000000; // 2023/11/15 06:13:20 in Shanghai
    // Sent 3600 seconds before the check, at 05:13:20, which the button shows to the minute as
    // 05:13. The expected texts hold only in a UTC+8 time zone; in UTC the day would be 14
    // November.
    QVERIFY(insertSample(time, "000001", {{"Patient_Name", "Wang"}, {"Patient_Type", "ICU"},
                                          {"Sample_SendDatetime", time - 3600}}));
    QVERIFY(insertTest(time, "000001", 1, "ALT", 20, 0, 40, "U/L"));
    // With an empty filter the sample is listed without its day being chosen first.
    patients()->setFilter(QString());
    select(0);
    QVERIFY(saveButton()->isEnabled());
    QCOMPARE(nameEdit()->text(), QStringLiteral("Wang"));
    QCOMPARE(wardBox()->currentText(), QStringLiteral("ICU"));
    QCOMPARE(dayButton()->text(), QStringLiteral("2023/11/15"));
    QCOMPARE(sendTimeButton()->text(), QStringLiteral("2023/11/15 05:13"));
    QCOMPARE(tests()->rowCount(), 1);
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));

    // A check time of 0 must leave the day button empty and not show a date in 1970. The row was
    // written with insertSample, so refresh is needed before it can be selected.
    QVERIFY(insertSample(0, "000002"));
    patients()->refresh();
    select(rowOf(0, "000002"));
    QCOMPARE(dayButton()->text(), QString());
}

void tst_PatientPageList::goneSampleLeavesTheForm_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("kept"); // the form still shows the nine o'clock sample
    QTest::newRow("the sample deleted") << "delete nine" << false;
    QTest::newRow("every sample deleted") << "delete all" << false;
    QTest::newRow("another day chosen") << "day 7" << false;
    QTest::newRow("the day chosen again") << "day 6" << false;
    QTest::newRow("another sample deleted: the form stays") << "delete ten" << true;
}

void tst_PatientPageList::goneSampleLeavesTheForm()
{
    QFETCH(QString, how);
    QFETCH(bool, kept);
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    typeIntoNineOfTwo(nine, ten);
    // Ward and sex are filled as well, so that emptying the form is checked on a typed box and a
    // chosen one besides the name's text field.
    wardBox()->setEditText("W9");
    box("Patient_Sex")->setCurrentText(QString::fromUtf8("女"));
    if (how.startsWith("delete")) {
        for (const SampleKey &key : {SampleKey{nine, "000001"}, SampleKey{ten, "000001"}}) {
            // Both sides are compared as bools: "delete nine" gives true and ticks only nine
            // o'clock, "delete ten" gives false and ticks only the other one, and "delete all"
            // ticks both.
            if (how == "delete all" || (how == "delete nine") == (key.chkDatetime == nine))
                tick(rowOf(key.chkDatetime, key.machineId));
        }
        // Has to exist before deleteTicked, whose question it answers with Yes.
        MessageBoxCatcher boxes(QMessageBox::Yes);
        m_page->deleteTicked();
    } else {
        setDay(QDate(2024, 5, how.endsWith('7') ? 7 : 6));
    }
    QCOMPARE(saveButton()->isEnabled(), kept);
    QCOMPARE(m_page->currentSample().isValid(), kept);
    QCOMPARE(nameEdit()->text(), kept ? QString("Typed") : QString());
    QCOMPARE(wardBox()->currentText(), kept ? QString("W9") : QString());
    QCOMPARE(box("Patient_Sex")->currentText(), kept ? QString::fromUtf8("女") : QString());
    QCOMPARE(sendTimeButton()->text().isEmpty(), !kept);
    // Nothing is written into a sample the operator no longer sees, even through the slot.
    m_page->save();
    // Without kept, the row may be deleted or may still be there on a day no longer shown. Both
    // are right as long as the typed name did not get into it, so only "Typed" is ruled out.
    const QString nineName = field(nine, "000001", "Patient_Name");
    if (kept)
        QCOMPARE(nineName, QString("Typed"));
    else
        QVERIFY2(nineName != QLatin1String("Typed"), qPrintable(nineName));
    // A deleted sample reads back as an empty name; one that was not deleted must still have its
    // own, whatever was typed into the form for nine o'clock.
    QCOMPARE(field(ten, "000001", "Patient_Name"), how.contains("ten") || how == "delete all"
                                                        ? QString()
                                                        : QString("Li Lei"));
}

void tst_PatientPageList::editAreaFollowsTheRereadList_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept"); // the nine o'clock sample stays selected and in the form
    QTest::newRow("show all") << "show all" << false;
    QTest::newRow("back from the backup hub") << "hub" << true;
    QTest::newRow("back from a hub after the sample went elsewhere") << "hub delete" << false;
    QTest::newRow("a delete after the sample went elsewhere") << "delete" << false;
    // The sample in the form belongs to machine 000001, so a list filtered to 000002 no longer
    // holds it, and the form has to let it go.
    QTest::newRow("a result arrives in a search list without it") << "search 000002" << false;
    QTest::newRow("a delete of another sample") << "delete ten" << true;
    QTest::newRow("a result arrives in a search list with it") << "search 000001" << true;
}

void tst_PatientPageList::editAreaFollowsTheRereadList()
{
    QFETCH(QString, path);
    QFETCH(bool, kept);
    makePage();
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    const SampleKey ten{local(2024, 5, 6, 10, 0, 0), "000002"};
    QVERIFY(insertSample(nine.chkDatetime, nine.machineId, {{"Patient_Name", "Nine"}}));
    QVERIFY(insertSample(ten.chkDatetime, ten.machineId, {{"Patient_Name", "Ten"}}));
    // Only nine o'clock gets a test, so the row count of the test list tells at the end whether
    // its tests are shown.
    QVERIFY(insertTest(nine.chkDatetime, nine.machineId, 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    select(rowOf(ten.chkDatetime, ten.machineId));
    select(rowOf(nine.chkDatetime, nine.machineId));
    QCOMPARE(nameEdit()->text(), QStringLiteral("Nine"));
    if (path.startsWith("search")) {
        // The search gives the list its filter.
        PatientSearchFilter::Criteria criteria;
        criteria.days = DayRange::ofButtonText(QStringLiteral("2024/05/06"));
        // Takes what follows the first space: "search 000002" gives 000002, which is both the
        // filter and the machine of the arriving result.
        criteria.machineId = path.section(' ', 1);
        patients()->setFilter(PatientSearchFilter::filter(criteria));
        // A result of the listed device arrives and is listed.
        const SampleKey arrived{local(2024, 5, 6, 11, 0, 0), path.section(' ', 1)};
        QVERIFY(storeSample(arrived.chkDatetime, arrived.machineId));
        // The list also holds the earlier sample of that machine, so only the presence of the new
        // one is checked here.
        QVERIFY(listed().contains(arrived));
    } else if (path == "show all") {
        m_page->showAll();
    } else if (path.startsWith("hub")) {
        // What the main window does once a hub of the tool bar has closed.
        if (path == "hub delete") // at another station, while the hub stood
            QVERIFY(QSqlQuery().exec("DELETE FROM Table_PatientInfo WHERE Patient_Name = 'Nine'"));
        // The key names the sample to return to. If its row was deleted by the SQL above, which
        // goes past the store, the page can learn of it only by reading again.
        m_page->showAgainAfterWindow(nine);
    } else {
        if (path == "delete") // at another station
            QVERIFY(QSqlQuery().exec("DELETE FROM Table_PatientInfo WHERE Patient_Name = 'Nine'"));
        // It is the ten o'clock sample that is deleted in both remaining paths. In "delete", nine
        // o'clock is already gone from the table, and the list finds out when it reads again
        // afterwards.
        tick(rowOf(ten.chkDatetime, ten.machineId));
        MessageBoxCatcher yes(QMessageBox::Yes);
        m_page->deleteTicked();
    }
    QCOMPARE(m_page->currentSample(), kept ? nine : SampleKey());
    QCOMPARE(saveButton()->isEnabled(), kept);
    QCOMPARE(nameEdit()->text(), kept ? QString("Nine") : QString());
    QCOMPARE(sendTimeButton()->text().isEmpty(), !kept);
    QCOMPARE(patientView()->currentIndex().row(),
             kept ? rowOf(nine.chkDatetime, nine.machineId) : -1);
    // The sample that stays keeps its test list; one that went takes it along.
    QCOMPARE(tests()->rowCount(), kept ? 1 : 0);
    // Save writes only into the sample the operator sees, and only while it is listed.
    MessageBoxCatcher boxes;
    // Called directly, so it runs even where the button is disabled; with no sample in the form it
    // has to do nothing and show no message.
    m_page->save();
    QCOMPARE(boxes.count(), 0);
    // A save shows in the table as Upload_Wire '1'. The count covers all samples, so where nothing
    // is kept a write into any of them would give 1 instead of 0.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Upload_Wire = '1'"),
             kept ? 1 : 0);
}

void tst_PatientPageList::focusBackOnTheListChoosesNoSample_data()
{
    // How the list got no current sample before it takes the focus back (a window over the
    // page closing gives it back).
    QTest::addColumn<QString>("how");
    QTest::newRow("a new day") << "day";
    QTest::newRow("show all") << "show all";
    QTest::newRow("back from a hub after the sample went") << "hub delete";
}

void tst_PatientPageList::focusBackOnTheListChoosesNoSample()
{
    QFETCH(QString, how);
    makePage();
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    QVERIFY(insertSample(nine.chkDatetime, nine.machineId, {{"Patient_Name", "Nine"}}));
    QVERIFY(insertSample(local(2024, 5, 6, 10, 0, 0), "000001", {{"Patient_Name", "Ten"}}));
    setDay(QDate(2024, 5, 6));
    // A widget has the focus only while its window is active, so the focus checks below would fail
    // without this wait.
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    select(rowOf(nine.chkDatetime, nine.machineId));
    QCOMPARE(m_page->currentSample(), nine);
    // The sample chosen gave the list the focus; a field of the form takes it for a while.
    QVERIFY(patientView()->hasFocus());
    // Moving the focus away first makes the later setFocus a real change; on a view that already
    // had it, no focus event would be sent.
    nameEdit()->setFocus();
    if (how == "day") {
        setDay(QDate(2024, 5, 6));
    } else if (how == "show all") {
        m_page->showAll();
    } else {
        QVERIFY(QSqlQuery().exec("DELETE FROM Table_PatientInfo WHERE Patient_Name = 'Nine'"));
        m_page->showAgainAfterWindow(nine);
    }
    QCOMPARE(m_page->currentSample(), SampleKey());
    // A Qt item view that gets the focus other than by the mouse, with no current index, makes one
    // current by itself. Here that would put a sample into the form that the operator never chose,
    // so the page has to prevent it.
    patientView()->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(patientView()->hasFocus());
    QCOMPARE(m_page->currentSample(), SampleKey());
    QVERIFY(!patientView()->currentIndex().isValid());
    QCOMPARE(nameEdit()->text(), QString());
    QVERIFY(!saveButton()->isEnabled());
}

void tst_PatientPageList::languageDecidesIdCardAndLis_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("saveText");
    QTest::addColumn<int>("buttonPoints");
    QTest::newRow("zh") << "zh" << true << QString::fromUtf8("保存") << 12;
    QTest::newRow("en") << "en" << false << "Save" << 12;
    // The empty text means that the label is not compared for Italian; its smaller button font of
    // 8 points still is.
    QTest::newRow("it") << "it" << false << QString() << 8;
}

void tst_PatientPageList::languageDecidesIdCardAndLis()
{
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    QFETCH(QString, saveText);
    QFETCH(int, buttonPoints);
    QTranslator translator;
    // arg replaces both %1, so "en" gives /Lang/en/tolvaris_en.qm below the build directory.
    const QString qm = QString::fromLocal8Bit(qgetenv("VEXALINE_BUILD_DIR"))
        + QStringLiteral("/Lang/%1/tolvaris_%1.qm").arg(language);
    // A translation that cannot be loaded is no failure; the label check further down allows for
    // it.
    const bool translated = translator.load(qm);
    if (translated)
        QCoreApplication::installTranslator(&translator);
    // The translator is installed before the page is built, so texts set during construction are
    // already translated.
    makePage(language);
    QCOMPARE(lineEdit("Patient_Idcard")->isVisible(), chinese);
    QCOMPARE(formLabel("Patient_Idcard")->isVisible(), chinese);
    // Upload to the LIS is offered in every language; only the ID card field and column 3 of the
    // test list depend on Chinese.
    QVERIFY(uploadLisButton()->isVisible());
    QCOMPARE(testView()->isColumnHidden(3), !chinese);
    QCOMPARE(saveButton()->font().pointSize(), buttonPoints);
    QCOMPARE(mergeButton()->font().pointSize(), buttonPoints);
    // Chinese is compared even without a loaded translation, English only with one.
    if (!saveText.isEmpty() && (translated || chinese))
        QCOMPARE(saveButton()->text(), saveText);
    // Pictures are taken only when the variable names a folder. The sample and test are inserted
    // just for them, after the checks, so the page is not grabbed empty.
    if (!qEnvironmentVariableIsEmpty("VEXALINE_SCREENSHOT_DIR")) {
        QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
        QVERIFY(insertTest(local(2024, 5, 6, 9, 0, 0), "000001", 1, "ALT", 55, 0, 40, "U/L"));
        setDay(QDate(2024, 5, 6));
        select(0);
        m_page->grab().save(qEnvironmentVariable("VEXALINE_SCREENSHOT_DIR")
                            + QStringLiteral("/patient-page-%1.png").arg(language));
    }
    // The page goes first, so that removing the translator sends it no language change. The
    // removal keeps this row's language out of the next one.
    m_page.reset();
    QCoreApplication::removeTranslator(&translator);
}

// The class and its Q_OBJECT stand in a .cpp file, so the moc file has to be included below for
// the test slots to be found.
QTEST_MAIN(tst_PatientPageList)
#include "tst_patientpagelist.moc"
