/*
 * Drives the patient page as an operator does, by clicks, keys and its slots, and checks both what
 * the widgets show and what is left in the SQLite tables. makePage empties the sample tables and
 * builds a new page; a case then inserts samples, lists a day with setDay and chooses one with
 * select or clickRow. The page and the helpers share the database's models, so row numbers hold
 * only until the list is read again and samples are looked up by their key. cleanup takes away the
 * page, the driven clock and the refusing trigger before the next case.
 */
#include "patient/ui/PatientInfoWidget.h"

#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "database/SampleStore.h"
#include "database/TableNames.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "foundation/GlobalVariable.h"
#include "foundation/LanguageSetting.h"
#include "patient/DayRange.h"
#include "patient/PatientSearchFilter.h"
#include "patient/ui/SearchPatientDialog.h"
#include "LogCapture.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "PatientFixture.h"
#include "ProgramTranslation.h"
#include "TestDatabase.h"
#include "widgets/SelectDateDialog.h"
#include "widgets/SqlLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace PatientFixture;

namespace {

// Seconds since the epoch for a wall time in this computer's zone. The cases use it for times that
// have to fall on one side or the other of a day's border.
qint64 local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime)
        .toSecsSinceEpoch();
}

// The keys of the list in the order shown. It fetches what is left to fetch, because the model
// reads its rows in portions and counts only those it has; the call therefore changes the shared
// model when the list is long.
QList<SampleKey> listed()
{
    PatientInfoSqlTableModel *model = AccessInterface::instance()->patientInfoModel();
    while (model->canFetchMore())
        model->fetchMore();
    QList<SampleKey> keys;
    for (int row = 0; row < model->rowCount(); ++row)
        keys.append(model->sampleKey(row));
    return keys;
}

// Gives -1 for a sample that is not listed, which select, clickRow and clickTick refuse. Ask again
// after each re-read, since a newer sample moves the rows below it.
int rowOf(qint64 time, const QString &machine)
{
    return listed().indexOf(SampleKey{time, machine});
}

// Makes the engine refuse a write from now until the case ends (cleanup drops it).
bool refuseWhen(const QString &when)
{
    // `when` carries the moment, the table and the condition. RAISE(ABORT) undoes the statement
    // and hands its text to the caller as the error. The trigger has one fixed name, so a second
    // one in the same case is not created and gives false.
    return QSqlQuery().exec(QStringLiteral("CREATE TRIGGER Refuse %1 BEGIN "
                                           "SELECT RAISE(ABORT, 'refused by the test'); END")
                                .arg(when));
}

// A sample as a road hands it to the store.
bool storeSample(qint64 time, const QString &machine)
{
    // Goes through the store, whose notice the page listens to. A row put in with insertSample
    // stays unseen until the list is read again.
    PatientSample sample;
    sample.name = QStringLiteral("Arrived");
    sample.chkDatetime = time;
    sample.machineId = machine;
    return SampleStore::instance()->store(sample, "SerialCom").isStored();
}

// What the database holds, read past the page and its models. The column name is put into the
// statement, as SQL binds values but not names; a sample that does not exist gives an empty
// string.
QString field(qint64 time, const QString &machine, const QString &column)
{
    return value(QStringLiteral("SELECT %1 FROM Table_PatientInfo WHERE Sample_ChkDatetime = ? "
                                "AND Machine_ID = ?").arg(column),
                 {time, machine}).toString();
}

} // namespace

// Qt Test runs init and cleanup around each row of a data-driven case, and cleanupTestCase once at
// the end. A failed check inside a helper ends only that helper, so cases that depend on a long
// set-up ask afterwards whether it failed.
class tst_PatientInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cleanupTestCase();

    void dayFilter_data();
    void dayFilter();
    void tickAllAndUntickOne();
    void ticksFollowTheirSamplesThroughAnImport();
    void listRereadsForTheSamplesItShows_data();
    void listRereadsForTheSamplesItShows();
    void listWaitsForTheOperatorsEdits();
    void listFollowsResultsWhileTheOperatorWorks_data();
    void listFollowsResultsWhileTheOperatorWorks();
    void rereadListHoldsNoReadOpen();
    void itemsLeftOutOfTheReportAreUnticked();
    void showsTheSelectedSample();
    void showingASampleAlignsItsAddedTestsOnce();
    void saveRoundTrip();
    void saveStoresShownSendTime();
    void saveKeepsAnUnknownSex();
    void saveAddsNewDictionaryTextOnce();
    void saveFindsTheSampleAfterTheListWasReread();
    void saveAfterAChangeOnAnotherRoad_data();
    void saveAfterAChangeOnAnotherRoad();
    void saveThatStoresNothingIsReported_data();
    void saveThatStoresNothingIsReported();
    void acknowledgementKeepsTheOperatorsTyping();
    void acknowledgementNeedsTheMachine_data();
    void acknowledgementNeedsTheMachine();
    void mergeNeedsTwoSamples();
    void mergeStoresNewSampleAndMakesItCurrent();
    void mergeTwiceGivesTwoSamples();
    void mergeIntoTheNextDayIsStoredButNotListed();
    void mergeIsStoredWholeOrNotAtAll();
    void deleteWithTickAllDeletesTheDay();
    void deleteRemovesExactlyTheTicked();
    void deleteWithNothingTicked();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void noToTheDeleteQuestionLeavesThePage_data();
    void noToTheDeleteQuestionLeavesThePage();
    void deleteQuestionBreaksBetweenSentences_data();
    void deleteQuestionBreaksBetweenSentences();
    void deleteThatFailsIsReported_data();
    void deleteThatFailsIsReported();
    void goneSampleLeavesTheForm_data();
    void goneSampleLeavesTheForm();
    void editAreaFollowsTheRereadList_data();
    void editAreaFollowsTheRereadList();
    void refusalsAreToldInTheOperatorsWords_data();
    void refusalsAreToldInTheOperatorsWords();
    void addItemNumbersAndOpensTheEditor();
    void addItemWithoutNameIsReverted();
    void addItemGoesToTheShownSample_data();
    void addItemGoesToTheShownSample();
    void resultArrivingWhileATestIsNamedWaits();
    void testEditorOutlastsArrivingResults_data();
    void testEditorOutlastsArrivingResults();
    void contextMenuOnlyForAddedTests_data();
    void contextMenuOnlyForAddedTests();
    void showAllUnticksEverything();
    void languageDecidesIdCardAndLis_data();
    void languageDecidesIdCardAndLis();

private:
    void makePage(const QString &language = QStringLiteral("zh"), const QString &device = {});
    // A page with samples at nine and ten of one day; the nine o'clock one is chosen and a
    // name typed into its form.
    void typeIntoNineOfTwo(qint64 nine, qint64 ten);
    // On the driven clock, the day of a sample at nine (named "Nine", with its ALT) and, with
    // `withTen`, one at ten is listed; the nine o'clock one is shown, after a quiet spell.
    void followNineOnTheDrivenDay(bool withTen);
    void setDay(const QDate &day);
    void select(int row);
    // A click on a row of the patient list, away from its tick box.
    void clickRow(const SampleKey &key);
    // A click on a row's tick box.
    void clickTick(const SampleKey &key);
    // What the operator does on the page, one event of a sequence (see the table).
    void play(const QString &event);
    // The driven clock moves on; the list timer fires where it falls due.
    void settle(int ms = 0);
    // Ticks every listed sample and presses the button; the text of the one box it shows.
    QString tickAllAndPress(void (PatientInfoWidget::*button)());
    // Asked for on each call instead of being kept, because a change of language replaces the
    // database and its models.
    PatientInfoSqlTableModel *patients() { return m_db->db()->patientInfoModel(); }
    PatientTestSqlTableModel *tests() { return m_db->db()->patientTestModel(); }
    // What the page's test list shows in a column, one entry per row.
    QStringList testColumn(int column) const;
    // Two samples of one day: nine o'clock with an analyzer test and an added test whose
    // name case, range and unit differ from its item, ten o'clock with an analyzer test.
    void twoSamplesOneAddedTest(qint64 nine, qint64 ten);
    // A page on the day of one sample with an ALT test, chosen; "增加项目" pressed.
    void showOneTestAndAddOne(qint64 time);

    std::unique_ptr<TestDatabase> m_db;
    QString m_language;
    // Row counts of the tables as a new database ships them; makePage uses them to tell the
    // entries that cases have added.
    QHash<QString, int> m_dictionaries;
    std::unique_ptr<PatientInfoWidget> m_page;
    int m_results = 0; // samples a road stored during the case
};

void tst_PatientInfoWidget::init()
{
    // The list is global to the program, so it is set anew for each case instead of relying on
    // what the last one left.
    GlobalVariable::gs_testnames = testNames().split(QLatin1Char(','));
}

// Runs after a failed case too, so nothing of it reaches the next one.
void tst_PatientInfoWidget::cleanup()
{
    // The page goes before the driven clock is switched off, so that its timers do not outlive the
    // mode they were started in.
    m_page.reset();
    ClockTimer::drive(false);
    // An invalid time takes the fixed "now" away again.
    Clock::setFixedNow(QDateTime());
    m_results = 0;
    // The database outlives the case, and a trigger left in it would refuse the writes of later
    // cases.
    QSqlQuery().exec(QStringLiteral("DROP TRIGGER IF EXISTS Refuse"));
}

void tst_PatientInfoWidget::cleanupTestCase()
{
    m_db.reset();
}

// Leaves the form with an unsaved edit on the nine o'clock sample. The ten o'clock one keeps the
// name the fixture gives it, "Li Lei", so a save that lands in the wrong sample is noticed.
void tst_PatientInfoWidget::typeIntoNineOfTwo(qint64 nine, qint64 ten)
{
    makePage();
    QVERIFY(insertSample(nine, "000001"));
    QVERIFY(insertSample(ten, "000001"));
    setDay(QDate(2024, 5, 6));
    select(rowOf(nine, "000001"));
    m_page->m_nameEdit->setText("Typed");
}

// `device` is the number of the device whose samples the page lists; an empty one lists all
// devices.
void tst_PatientInfoWidget::makePage(const QString &language, const QString &device)
{
    // The old page must be gone before the tables are emptied or the database is replaced under
    // it.
    m_page.reset();
    // One database per language (building one takes a while); each case starts from empty
    // sample tables and the shipped dictionaries.
    if (!m_db || m_language != language) {
        // Closed before the next one is built; otherwise two test databases would be open at once.
        m_db.reset();
        m_db.reset(new TestDatabase(language));
        m_language = language;
        m_dictionaries.clear();
        // Counted while the database is still new, before any case can add an entry.
        for (const QString &table : QSqlDatabase::database().tables())
            m_dictionaries.insert(table,
                                  count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)));
    }
    // Table_Item is emptied as well, because naming an added test puts that name into it.
    for (const char *table : {"Table_PatientInfo", "Table_PatientTest", "Table_Item"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
    // Removes what cases added to these two dictionaries. With 5 shipped rows numbered 1 to 5, a
    // learned sixth has rowid 6 and is deleted, while the shipped ones stay.
    for (const char *table : {"Table_PatientType", "Table_PatientSex_ZH"})
        QVERIFY(QSqlQuery().exec(QStringLiteral("DELETE FROM %1 WHERE rowid > %2")
                                     .arg(QLatin1String(table))
                                     .arg(m_dictionaries.value(QLatin1String(table)))));
    // The setting is kept outside the sample tables, so the list one case sets for panel 7 is
    // emptied for the next.
    AppSetting::instance().setItemsDontPrint(7, QString());
    // Has to follow the emptying of Table_Item, so that no item of an earlier case remains in the
    // maps.
    m_db->db()->loadNameMaps();
    // The ticks live in the shared models, not in the page, and would otherwise survive it.
    patients()->clearCheckStates();
    tests()->checkStateMap().clear();
    // Read before the page is built, so the page finds the language of this case and not that of
    // the previous one.
    LanguageSetting::instance().reload();
    m_page.reset(new PatientInfoWidget(device));
    m_page->retranslate();
    m_page->refreshDictionaries();
    m_page->showDay();
    // Wide and high enough for the cells that the cases click on to be in view.
    m_page->resize(1400, 800);
    m_page->show();
}

// Writes the day onto the button, where showDay reads it, and so chooses a day without opening the
// picker.
void tst_PatientInfoWidget::setDay(const QDate &day)
{
    m_page->m_dayButton->setText(day.toString(QStringLiteral("yyyy/MM/dd")));
    m_page->showDay();
}

void tst_PatientInfoWidget::select(int row)
{
    // Stops here for the -1 that rowOf gives for a sample that is not listed, instead of quietly
    // selecting nothing.
    QVERIFY(row >= 0);
    m_page->m_patientView->setCurrentIndex(patients()->index(row, 0));
}

// Unlike select, this sends a real mouse click, so the page must already be exposed.
void tst_PatientInfoWidget::clickRow(const SampleKey &key)
{
    const int row = rowOf(key.chkDatetime, key.machineId);
    QVERIFY(row >= 0);
    QTableView *view = m_page->m_patientView;
    // Column 0 holds the tick box, so the click goes to column 1. A cell scrolled out of view has
    // no rectangle, and the next check catches that.
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QVERIFY(!cell.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void tst_PatientInfoWidget::clickTick(const SampleKey &key)
{
    const int row = rowOf(key.chkDatetime, key.machineId);
    QVERIFY(row >= 0);
    QTableView *view = m_page->m_patientView;
    const QModelIndex index = view->model()->index(row, 0);
    // Where the view's delegate draws the tick box of the cell.
    QStyleOptionViewItem option;
    // The style places the tick box by these options, so they have to match what the delegate
    // fills in: the cell's rectangle, a check mark and a text.
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    // An empty rectangle would send the click to the corner of the view, on a different row.
    QVERIFY(!box.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
}

// Only for cases on the driven clock. With 0 it delivers waiting events and fires what is already
// due, without letting time pass.
void tst_PatientInfoWidget::settle(int ms)
{
    // Twice: a handler queued by the first round (the end of a test's editor) may start the
    // list timer at once.
    for (int round = 0; round < 2; ++round) {
        // Events come before the step in time, so a timer started by one of them sees the whole
        // step. Only the first round moves the clock by ms; the second moves it by 0.
        QCoreApplication::processEvents();
        Clock::advanceMonotonic(round == 0 ? ms : 0);
    }
}

// Takes the slot as a pointer to member, so one helper serves every button. When the slot shows no
// box or more than one, the returned text is the number, such as "2 boxes", and the comparison in
// the case prints it.
QString tst_PatientInfoWidget::tickAllAndPress(void (PatientInfoWidget::*button)())
{
    m_page->m_tickAllBox->setChecked(true);
    // Created after the ticking, so only boxes shown by the slot itself are caught.
    MessageBoxCatcher boxes;
    (m_page.get()->*button)();
    return boxes.count() == 1 ? boxes.last().text : QStringLiteral("%1 boxes").arg(boxes.count());
}

void tst_PatientInfoWidget::dayFilter_data()
{
    QTest::addColumn<QString>("device");
    // Each entry is the time and the machine number, as "235959@123456".
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all devices, newest first")
        << QString() << QStringList{"235959@123456", "120000@999999", "000000@123456"};
    // The samples carry the last six characters of the device number: KV0123456789123456 lists
    // machine 123456.
    QTest::newRow("one device") << QStringLiteral("KV0123456789123456")
                                << QStringList{"235959@123456", "000000@123456"};
    // The apostrophe is part of the machine number and has to reach the filter as text: the device
    // ending in 12'456 lists that machine's one sample.
    QTest::newRow("machine number with a quote") << QStringLiteral("KV012345678912'456")
                                                 << QStringList{"080000@12'456"};
}

void tst_PatientInfoWidget::dayFilter()
{
    QFETCH(QString, device);
    QFETCH(QStringList, expected);
    makePage(QStringLiteral("zh"), device);
    const QDate day(2024, 5, 6);
    // The first two and the last second of the day, with its neighbours, test both borders:
    // 23:59:59 of the 5th and 00:00:00 of the 7th stay out, while 00:00:00 and 23:59:59 of the 6th
    // are listed.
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
    setDay(day);
    QStringList got;
    for (const SampleKey &key : listed()) {
        got << QDateTime::fromSecsSinceEpoch(key.chkDatetime).toString("HHmmss") + "@"
                + key.machineId;
    }
    QCOMPARE(got, expected);
    // Listing a day selects no sample, so there are no tests to show.
    QCOMPARE(tests()->rowCount(), 0);
}

void tst_PatientInfoWidget::tickAllAndUntickOne()
{
    makePage();
    for (int i = 0; i < 3; ++i)
        QVERIFY(insertSample(local(2024, 5, 6, 9 + i, 0, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    m_page->m_tickAllBox->setChecked(true);
    // The box ticks every listed row, not only the current one.
    QCOMPARE(patients()->checkedRows(), (QList<int>{0, 1, 2}));

    // Goes through the model with the role a view uses for its tick boxes.
    patients()->setData(patients()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    QVERIFY(!m_page->m_tickAllBox->isChecked());
    // The tick-all box loses its tick, but the other two samples keep theirs: its change must not
    // untick the whole list.
    QCOMPARE(patients()->checkedRows(), (QList<int>{0, 2}));

    m_page->m_tickAllBox->setChecked(true);
    m_page->m_tickAllBox->setChecked(false);
    QCOMPARE(patients()->checkedRows(), QList<int>());
}

// A tick belongs to the sample's key. If it belonged to the row, an import would move it to
// another sample, and a delete would then remove the wrong one.
void tst_PatientInfoWidget::ticksFollowTheirSamplesThroughAnImport()
{
    makePage();
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(nine, "000001"));
    QVERIFY(insertSample(ten, "000001"));
    setDay(QDate(2024, 5, 6));
    // Nine is row 1 at this point, below ten.
    patients()->setData(patients()->index(rowOf(nine, "000001"), 0), Qt::Checked,
                        Qt::CheckStateRole);
    // A newer sample arrives and is listed first: every row moves down by one.
    QVERIFY(insertSample(local(2024, 5, 6, 11, 0, 0), "000001"));
    // Reads the list as an import makes it do; insertSample alone does not tell the model.
    patients()->select();
    QCOMPARE(patients()->checkedRows(), QList<int>{rowOf(nine, "000001")});
    // The order is now eleven, ten, nine, so the tick has moved from row 1 to row 2 with its
    // sample.
    QCOMPARE(rowOf(nine, "000001"), 2);
}

void tst_PatientInfoWidget::listRereadsForTheSamplesItShows_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<QString>("machine");
    // Whether the stored sample belongs to the shown list and so has to start the page's refresh
    // timer.
    QTest::addColumn<bool>("reread");
    const qint64 noon = local(2024, 5, 6, 12, 0, 0);
    QTest::newRow("the shown day") << QString() << noon << "000002" << true;
    QTest::newRow("the shown day's last second")
        << QString() << local(2024, 5, 6, 23, 59, 59) << "000002" << true;
    // One second after the last listed one, which shows that the end of the day is not taken in.
    QTest::newRow("the next day") << QString() << local(2024, 5, 7, 0, 0, 0) << "000002"
                                  << false;
    // The last six characters of this device number, 000001, are the machine whose samples are
    // listed.
    QTest::newRow("the shown device") << "KR0123456789000001" << noon << "000001" << true;
    QTest::newRow("another device") << "KR0123456789000001" << noon << "000002" << false;
}

void tst_PatientInfoWidget::listRereadsForTheSamplesItShows()
{
    QFETCH(QString, device);
    QFETCH(qint64, time);
    QFETCH(QString, machine);
    QFETCH(bool, reread);
    makePage(QStringLiteral("zh"), device);
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    const QList<SampleKey> before = listed();
    QCOMPARE(before.size(), 1);

    // Stored through the store, so that its notice reaches the page; that notice is what the case
    // is about.
    QVERIFY(storeSample(time, machine));
    // The page asks the store's notice whether the sample is one of its own; only then does
    // it read its list again, a moment later.
    QCOMPARE(m_page->m_refreshTimer->isActive(), reread);
    // No events have been handled since the notice, so the list is still the old one.
    QCOMPARE(listed(), before);
    // Called directly instead of waiting for the timer. Even then, a sample of another day or
    // device does not get into the list.
    m_page->refreshListIfClean();
    QCOMPARE(listed().contains(SampleKey{time, machine}), reread);
    QCOMPARE(listed().size(), reread ? 2 : 1);
}

void tst_PatientInfoWidget::rereadListHoldsNoReadOpen()
{
    // A day longer than the list's first read (the model reads 256 rows at a time). A list
    // left half-read keeps the engine's read of the file open; meanwhile the write-ahead log
    // cannot start over, and every sample stored during the day makes it longer.
    makePage();
    // One transaction for all the inserts, so the engine does not have to commit 300 times.
    QSqlDatabase::database().transaction();
    // One sample a minute from 8:00 to 12:59, all within the day, and more than the 256 rows of a
    // first read.
    for (int i = 0; i < 300; ++i)
        QVERIFY(insertSample(local(2024, 5, 6, 8, 0, 0) + i * 60, "000001"));
    QVERIFY(QSqlDatabase::database().commit());
    setDay(QDate(2024, 5, 6));
    QVERIFY(storeSample(local(2024, 5, 6, 20, 0, 0), "000002"));
    m_page->refreshListIfClean();
    // rowCount is read directly, because listed() would fetch the remaining rows itself and hide a
    // list left half read.
    QCOMPARE(patients()->rowCount(), 301);
    QVERIFY(!patients()->canFetchMore());
    // With no read open, the log is copied back into the file and emptied at once.
    QSqlQuery checkpoint;
    QVERIFY(checkpoint.exec("PRAGMA wal_checkpoint(TRUNCATE)") && checkpoint.next());
    // The first column of the answer is 1 when a reader or writer blocked the checkpoint and 0
    // when it ran through.
    QCOMPARE(checkpoint.value(0).toInt(), 0);
    QCOMPARE(QFileInfo(m_db->filePath() + "-wal").size(), 0);
}

void tst_PatientInfoWidget::listWaitsForTheOperatorsEdits()
{
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    typeIntoNineOfTwo(nine, ten);
    const qint64 eleven = local(2024, 5, 6, 11, 0, 0);
    // The typed name is still unsaved when this notice arrives.
    QVERIFY(storeSample(eleven, "000001"));
    // What the timer would call. With an unsaved edit in the form it must leave the list alone, as
    // a re-read resets the model and loses the current row.
    m_page->refreshListIfClean();
    // Nothing the operator typed is lost, nor the sample being edited.
    QCOMPARE(listed().size(), 2);
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("Typed"));
    QCOMPARE(m_page->currentSample(), (SampleKey{nine, "000001"}));

    // Saved, the list catches up and the saved sample stays current.
    m_page->save();
    // The save brings in the eleven o'clock sample that was held back.
    QCOMPARE(listed().size(), 3);
    QCOMPARE(m_page->currentSample(), (SampleKey{nine, "000001"}));
    QCOMPARE(m_page->m_patientView->currentIndex().row(), rowOf(nine, "000001"));
    // Nothing is left to catch up with, so no second read is waiting.
    QVERIFY(!m_page->m_refreshTimer->isActive());

    // Edits thrown away by choosing another sample let it catch up too.
    m_page->m_nameEdit->setText("Typed again");
    // Held back again, now by the second edit.
    QVERIFY(storeSample(local(2024, 5, 6, 12, 0, 0), "000001"));
    m_page->refreshListIfClean();
    QCOMPARE(listed().size(), 3);
    // Choosing another row replaces the contents of the form, so the reason for waiting is gone.
    select(rowOf(ten, "000001"));
    // The catching up happens in the event loop and not inside the selection, so the check waits
    // for it.
    QTRY_COMPARE(listed().size(), 4);
    QCOMPARE(m_page->currentSample(), (SampleKey{ten, "000001"}));
    // The form shows ten's own name, not the text typed for the other sample.
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("Li Lei"));
}

// Turns one word of the event table into an action on the page. A word such as "+1500" only moves
// the clock, here by 1500 ms; every other word is followed by settle(), which delivers its events
// while time stands still. m_results gives each result its own second, 11:00:00, 11:00:01 and so
// on, since two samples of one machine and time would share a key.
void tst_PatientInfoWidget::play(const QString &event)
{
    // The page is fetched for each event, so the function keeps nothing between two of them.
    SqlLineEdit *name = m_page->m_nameEdit;
    if (event.startsWith('+')) {
        settle(event.mid(1).toInt());
        return;
    }
    if (event == "type") {
        QTest::keyClicks(name, "X");
    } else if (event == "undo") {
        // The line edit undoes its own typing, so the field is back at the stored text.
        QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    } else if (event == "typeward") {
        QTest::keyClicks(m_page->m_wardBox->lineEdit(), "W9");
    } else if (event == "undoward") {
        // One Ctrl+Z takes back both characters of "W9", because a line edit undoes a run of
        // typing as one step.
        QTest::keyClick(m_page->m_wardBox->lineEdit(), Qt::Key_Z, Qt::ControlModifier);
    } else if (event == "retype") {
        // Everything selected and the stored name typed over it.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        // The result equals the stored name, though it was reached without undo; the page has to
        // compare texts to see that nothing is unsaved.
        QTest::keyClicks(name, "Nine");
    } else if (event == "result") {
        // A road stores a sample of the shown day.
        QVERIFY(storeSample(local(2024, 5, 6, 11, m_results++, 0), "000002"));
    } else if (event == "save") {
        QTest::mouseClick(m_page->m_saveButton, Qt::LeftButton);
    } else if (event == "click") {
        // Clicks the ten o'clock sample, which only exists when followNineOnTheDrivenDay was
        // called with true.
        clickRow({local(2024, 5, 6, 10, 0, 0), "000001"});
    } else if (event == "day") {
        // The day picker confirmed on the day it opens with.
        ModalAnswer<SelectDateDialog> answer([](SelectDateDialog *picker) {
            QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        });
        QTest::mouseClick(m_page->m_dayButton, Qt::LeftButton);
        QVERIFY(answer.answered());
    } else if (event == "search") {
        // The patient search of today, every device.
        SearchPatientDialog search(m_page.get());
        search.show();
        QPushButton *query = nullptr;
        // The button is found by its Chinese text, which works because these cases build the page
        // in Chinese.
        for (QPushButton *button : search.findChildren<QPushButton *>()) {
            if (button->text() == QString::fromUtf8("查询"))
                query = button;
        }
        // Without this check a renamed button would make the event do nothing, or end in a null
        // click.
        QVERIFY(query);
        QTest::mouseClick(query, Qt::LeftButton);
    } else if (event == "editor") {
        QTest::mouseClick(m_page->m_addItemButton, Qt::LeftButton);
        // A view makes its cell editors children of the viewport; finding one there proves that
        // the button opened it.
        QVERIFY(m_page->m_testView->viewport()->findChild<QLineEdit *>());
    } else if (event == "named") {
        auto *editor = m_page->m_testView->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "UREA");
        // Return ends the editor and hands the name over to be stored.
        QTest::keyClick(editor, Qt::Key_Return);
    } else {
        // A misspelt word in the table fails instead of leaving out a step.
        QFAIL(qPrintable("no such event: " + event));
    }
    settle();
}

void tst_PatientInfoWidget::followNineOnTheDrivenDay(bool withTen)
{
    // Switched on before the page is built, so that the timers the page creates run on the driven
    // clock from the start.
    ClockTimer::drive(true);
    // Today is the shown day, for the search dialog's days.
    Clock::setFixedNow(QDateTime(QDate(2024, 5, 6), QTime(12, 0), Qt::LocalTime));
    makePage();
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    QList<SampleKey> samples{nine};
    // The names "Nine" and "Ten" tell in the end which sample the form shows.
    QVERIFY(insertSample(nine.chkDatetime, nine.machineId, {{"Patient_Name", "Nine"}}));
    if (withTen) {
        const SampleKey ten{local(2024, 5, 6, 10, 0, 0), "000001"};
        QVERIFY(insertSample(ten.chkDatetime, ten.machineId, {{"Patient_Name", "Ten"}}));
        samples << ten;
    }
    for (const SampleKey &key : qAsConst(samples))
        QVERIFY(insertTest(key.chkDatetime, key.machineId, 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    // The samples are chosen by mouse from here on, which needs a window that is really on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    clickRow(nine);
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("Nine"));
    // Lets any pending read finish and its interval run out. The first result of a case then
    // arrives after a pause, which the counted reads depend on.
    settle(10000); // a quiet spell
}

void tst_PatientInfoWidget::listFollowsResultsWhileTheOperatorWorks_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<bool>("caughtUp"); // else the list still shows the two samples before
    QTest::addColumn<QString>("name");  // what the name field holds in the end
    QTest::addColumn<QString>("shown"); // the sample of the form: nine, ten or none
    // Counted only where the number matters; the other rows check the outcome and leave open how
    // many reads led to it.
    QTest::addColumn<int>("reads");     // list re-reads during the sequence, -1: not counted

    QTest::newRow("a result is listed at once") << "result" << true << "Nine" << "nine" << 1;
    // The first of the four results is read at once. The other three fall into the running
    // interval and share one read at its end, which makes 2.
    QTest::newRow("a burst is read once per interval")
        << "result result result result" << true << "Nine" << "nine" << 2;
    // No read at all while the field differs from the stored name.
    QTest::newRow("typing holds the list")
        << "type result result" << false << "NineX" << "nine" << 0;
    QTest::newRow("Ctrl+Z lets the list catch up")
        << "type result result undo" << true << "Nine" << "nine" << -1;
    QTest::newRow("the old text typed again lets it catch up")
        << "type result retype" << true << "Nine" << "nine" << -1;
    QTest::newRow("results after the take-back are listed too")
        << "type result undo result result" << true << "Nine" << "nine" << -1;
    QTest::newRow("a dictionary box typed into, then Ctrl+Z")
        << "typeward result undoward result" << true << "Nine" << "nine" << -1;
    // The undo must not leave the list released for good: the second typing holds it again.
    QTest::newRow("typing again after Ctrl+Z holds again")
        << "type undo type result" << false << "NineX" << "nine" << -1;
    // The saved text "NineX" is now the stored one, so nothing is unsaved any more.
    QTest::newRow("saved, the list catches up")
        << "type result save" << true << "NineX" << "nine" << -1;
    QTest::newRow("a result after the save is listed")
        << "type result save result" << true << "NineX" << "nine" << -1;
    QTest::newRow("a click on another sample")
        << "type result click" << true << "Ten" << "ten" << -1;
    // Choosing a day, even the same one, reads the list anew and empties the form: the typing is
    // dropped and no sample is current.
    QTest::newRow("the day chosen again") << "type result day" << true << "" << "none" << -1;
    // The search reads the shared list itself, so the result appears although the typing still
    // holds back the page's own re-read. The form must come through that with its text and its
    // sample.
    QTest::newRow("a search keeps the typing")
        << "type result search" << true << "NineX" << "nine" << -1;
    QTest::newRow("a search, then Ctrl+Z and more results")
        << "type result search result undo result" << true << "Nine" << "nine" << -1;
    // An open cell editor holds the list as typing does, and it is released once the test has its
    // name.
    QTest::newRow("an added test named")
        << "editor result result named" << true << "Nine" << "nine" << -1;
    // Two reasons hold the list here, the typed name and the open editor. It may catch up only
    // after the second one has ended as well.
    QTest::newRow("named while typed, then Ctrl+Z")
        << "type editor result named undo" << true << "Nine" << "nine" << -1;
}

void tst_PatientInfoWidget::listFollowsResultsWhileTheOperatorWorks()
{
    QFETCH(QString, events);
    QFETCH(bool, caughtUp);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(int, reads);
    followNineOnTheDrivenDay(true);
    // Checks inside the helper return from the helper only, so a set-up that failed has to stop
    // the case here.
    if (QTest::currentTestFailed())
        return;
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    const SampleKey ten{local(2024, 5, 6, 10, 0, 0), "000001"};

    // The model is reset once by each read of the list, so the resets count the reads. The spy
    // starts after the set-up, whose own reads do not count.
    QSignalSpy rereads(patients(), &QAbstractItemModel::modelReset);
    for (const QString &event : events.split(' '))
        play(event);
    // One second more, so that a read still waiting for its interval gets its turn before the list
    // is judged.
    settle(1000);

    // The list before any result, newest first.
    const QList<SampleKey> before{ten, nine};
    // The table itself, in the order of the list, serves as the expectation for a list that has
    // caught up.
    QList<SampleKey> stored;
    QSqlQuery day;
    QVERIFY(day.exec(QStringLiteral("SELECT Sample_ChkDatetime, Machine_ID FROM "
                                    "Table_PatientInfo ORDER BY Sample_ChkDatetime DESC")));
    while (day.next())
        stored.append({day.value(0).toLongLong(), day.value(1).toString()});
    // Every result reached the database, whether or not the list was held: waiting must never cost
    // a sample.
    QCOMPARE(stored.size(), 2 + m_results);
    QCOMPARE(listed(), caughtUp ? stored : before);
    QCOMPARE(m_page->m_nameEdit->text(), name);
    const SampleKey current = m_page->currentSample();
    // Turned into a word, so that a failure prints which sample was current.
    QCOMPARE(QString(current == nine ? "nine" : current == ten ? "ten"
                     : current.isValid() ? "other" : "none"),
             shown);
    if (reads >= 0)
        QCOMPARE(rereads.size(), reads);
}

void tst_PatientInfoWidget::itemsLeftOutOfTheReportAreUnticked()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    // Panel 7 is the one whose left-out tests are set below.
    QVERIFY(insertSample(time, "000001", {{"Panel_ID", 7}}));
    int id = 0;
    for (const char *name : {"ALT", "CK", "CK-MB", "ALTX"})
        QVERIFY(insertTest(time, "000001", ++id, name, 10));
    // Each name is closed by an @. Only whole names may match: CK stays ticked although CK-MB
    // contains it, and ALTX although it starts with ALT.
    AppSetting::instance().setItemsDontPrint(7, QStringLiteral("ALT@CK-MB@"));
    setDay(QDate(2024, 5, 6));
    select(0);
    QStringList ticked;
    // The rows are in the order of insertion, so the ticked names come out as CK and ALTX.
    for (int row = 0; row < tests()->rowCount(); ++row) {
        if (tests()->checkState(row) == Qt::Checked)
            ticked << tests()->record(row).value("Test_Name").toString();
    }
    QCOMPARE(ticked, (QStringList{"CK", "ALTX"}));

    // The operator's own choice stays while the sample is current.
    tests()->setCheckState(0, Qt::Checked);
    // Handed the row of the sample that is already shown. ALT, just ticked by hand in row 0, must
    // not be unticked by the panel's list again.
    m_page->applySampleTick(patients()->index(0, 0));
    QCOMPARE(tests()->checkState(0), int(Qt::Checked));
}

void tst_PatientInfoWidget::showsTheSelectedSample()
{
    makePage();
    const qint64 time = 1700000000; // 2023/11/15 06:13:20 in Shanghai
    QVERIFY(insertSample(time, "000001", {{"Patient_Name", "Wang"}, {"Patient_Type", "ICU"},
                                          {"Sample_SendDatetime", time - 3600}}));
    QVERIFY(insertTest(time, "000001", 1, "ALT", 20, 0, 40, "U/L"));
    // With no filter every sample is listed, so the day on the button cannot come from a chosen
    // day and has to be taken from the sample.
    patients()->setFilter(QString());
    select(0);
    QVERIFY(m_page->m_saveButton->isEnabled());
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("Wang"));
    QCOMPARE(m_page->m_wardBox->currentText(), QStringLiteral("ICU"));
    QCOMPARE(m_page->m_dayButton->text(), QStringLiteral("2023/11/15"));
    // 1700000000 - 3600 is 05:13:20 in Shanghai; the button leaves out the seconds.
    QCOMPARE(m_page->m_sendTimeButton->text(), QStringLiteral("2023/11/15 05:13"));
    QCOMPARE(tests()->rowCount(), 1);
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));

    // Time 0 means that no check time is known. The day stays empty instead of showing a day in
    // 1970.
    QVERIFY(insertSample(0, "000002"));
    patients()->select();
    select(rowOf(0, "000002"));
    QCOMPARE(m_page->m_dayButton->text(), QString());
}

QStringList tst_PatientInfoWidget::testColumn(int column) const
{
    // Read from the view's model and not from the table, because the formatted texts are what the
    // operator sees: "5.10" for a stored 5.1, "4 -- 6" for two limits.
    QAbstractItemModel *shown = m_page->m_testView->model();
    QStringList texts;
    for (int row = 0; row < shown->rowCount(); ++row)
        texts << shown->index(row, column).data().toString();
    return texts;
}

void tst_PatientInfoWidget::twoSamplesOneAddedTest(qint64 nine, qint64 ten)
{
    makePage();
    // The item the added test has to be brought in line with: name HbA1c, range 4 to 6, unit %.
    QVERIFY(QSqlQuery().exec(QString::fromUtf8(
        "INSERT INTO Table_Item VALUES ('HbA1c', '糖化血红蛋白', 4, 6, '%')")));
    // The maps were loaded by makePage when Table_Item was empty, so they are loaded again now
    // that the item is in.
    m_db->db()->loadNameMaps();
    QVERIFY(insertSample(nine, "000001"));
    QVERIFY(insertTest(nine, "000001", 1, "ALT", 55, 0, 40, "U/L"));
    // The same test in other letters, with limits 1 to 2 and the unit mmol/mol: everything but the
    // result disagrees with the item.
    QVERIFY(insertTest(nine, "000001", 2, "hba1c", 5.1, 1, 2, "mmol/mol"));
    QVERIFY(insertSample(ten, "000001"));
    QVERIFY(insertTest(ten, "000001", 1, "AST", 20, 0, 40, "U/L"));
    setDay(QDate(2024, 5, 6));
}

// Showing a sample first gives its added tests their item dictionary definition, in the store;
// a sample that agrees with the dictionary is shown without a write.
void tst_PatientInfoWidget::showingASampleAlignsItsAddedTestsOnce()
{
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    twoSamplesOneAddedTest(nine, ten);
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const SampleKey key{nine, "000001"};
    // The spy stores signal arguments as QVariant, which needs these types registered by the time
    // it is made.
    qRegisterMetaType<SampleStore::Change>();
    qRegisterMetaType<QVector<SampleKey>>();
    QSignalSpy changed(SampleStore::instance(), &SampleStore::samplesChanged);
    // SQLite counts the rows changed on this connection since it was opened; the difference of two
    // readings tells what an action wrote.
    int written = count("SELECT total_changes()");
    select(rowOf(nine, "000001"));
    // One row, the added test. The analyzer's own ALT is not touched.
    QCOMPARE(count("SELECT total_changes()") - written, 1);
    // The limits are joined as text straight from the table, where they are stored as real
    // numbers, hence 4.0 and 6.0.
    QCOMPARE(value("SELECT Test_Name || ' ' || Test_RRLLimit || ' ' || Test_RRULimit || ' ' || "
                   "Test_Unit FROM Table_PatientTest WHERE Test_ID = 2").toString(),
             QString("HbA1c 4.0 6.0 %"));
    // The change is announced once, as an edit of tests that names the sample, so others showing
    // it can follow.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<SampleStore::Change>(), SampleStore::Change::TestsEdited);
    QCOMPARE(changed.at(0).at(1).value<QVector<SampleKey>>(), QVector<SampleKey>{key});
    QCOMPARE(testColumn(2), (QStringList{"ALT", "HbA1c"}));
    QCOMPARE(testColumn(3), (QStringList{QString::fromUtf8("丙氨酸氨基转移酶"),
                                         QString::fromUtf8("糖化血红蛋白")}));
    QCOMPARE(testColumn(4), (QStringList{"55", "5.10"}));
    QCOMPARE(testColumn(5), (QStringList{"0 -- 40", "4 -- 6"}));
    QCOMPARE(testColumn(6), (QStringList{"U/L", "%"}));
    // The list stays where it was: a test edit is not the list's.
    QCOMPARE(m_page->currentSample(), key);

    // By now the store agrees with the dictionary. Showing the samples once more must cost neither
    // a write nor a notice.
    written = count("SELECT total_changes()");
    select(rowOf(ten, "000001"));
    select(rowOf(nine, "000001"));
    QCOMPARE(count("SELECT total_changes()"), written);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(testColumn(2), (QStringList{"ALT", "HbA1c"}));
}

void tst_PatientInfoWidget::saveRoundTrip()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    // An empty unit type, which the save has to fill in.
    QVERIFY(insertSample(time, "000001", {{"Unit_Type", ""}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->m_nameEdit->setText(QString::fromUtf8("张三"));
    m_page->m_idCardEdit->setText("11010519491231002X");
    // The fixed boxes are set to an entry they offer; the editable ones below get free text
    // through setEditText.
    m_page->m_sexBox->setCurrentText(QString::fromUtf8("女"));
    m_page->m_ageEdit->setText("52");
    m_page->m_ageUnitBox->setCurrentText(QString::fromUtf8("月"));
    m_page->m_caseNumberEdit->setText("C-17");
    m_page->m_bedEdit->setText("12");
    // The apostrophe would break a statement put together from the text, so this checks that the
    // value is stored as typed.
    m_page->m_departmentBox->setEditText("O'Neil ward");
    m_page->m_wardBox->setEditText("W2");
    m_page->m_sampleTypeBox->setEditText("Serum");
    m_page->m_diagnosisBox->setEditText("Diag");
    m_page->m_remarkBox->setEditText("Rem");
    // 07:45 in Shanghai is 23:45 UTC of the day before, or 1714952700, the number expected below.
    m_page->m_sendTimeButton->setText("2024/05/06 07:45");
    m_page->m_submitterBox->setEditText("Dr Sub");
    m_page->m_operatorBox->setEditText("Op");
    m_page->m_reviewerBox->setEditText("Rev");
    m_page->save();

    // Besides the fields entered above, the list covers what a save sets by itself: both upload
    // marks go to 1, and the empty unit type becomes SI.
    const QList<QPair<QString, QString>> expected = {
        {"Patient_Name", QString::fromUtf8("张三")}, {"Patient_Idcard", "11010519491231002X"},
        {"Patient_Sex", QString::fromUtf8("女")},    {"Patient_Age", "52"},
        {"Age_Unit", QString::fromUtf8("月")},       {"Patient_ID", "C-17"},
        {"Patient_BedID", "12"},                     {"Patient_Office", "O'Neil ward"},
        {"Patient_Type", "W2"},                      {"Sample_Type", "Serum"},
        {"Patient_Diagnosis", "Diag"},               {"Patient_Remark", "Rem"},
        {"Submitter", "Dr Sub"},                     {"Operator", "Op"},
        {"Reviewer", "Rev"},                         {"Upload_Wire", "1"},
        {"Upload_Wireless", "1"},                    {"Unit_Type", "SI"},
        {"Sample_SendDatetime", QString::number(1714952700)},
    };
    for (const auto &pair : expected)
        QCOMPARE(field(time, "000001", pair.first), pair.second);
    // The saved sample is current again and shows what is stored.
    QCOMPARE(m_page->m_patientView->currentIndex().row(), rowOf(time, "000001"));
    QCOMPARE(m_page->m_departmentBox->currentText(), QStringLiteral("O'Neil ward"));
}

void tst_PatientInfoWidget::saveStoresShownSendTime()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001", {{"Unit_Type", "Common"}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    // Saved without touching a field, so every value comes from what the form shows.
    m_page->save();
    // The sample has no send time of its own; the one shown, 30 minutes before the check, is 08:30
    // and is what gets stored.
    QCOMPARE(field(time, "000001", "Sample_SendDatetime").toLongLong(), time - 30 * 60);
    // A unit type that is already there is kept; SI fills an empty one only.
    QCOMPARE(field(time, "000001", "Unit_Type"), QStringLiteral("Common"));
    // Saving again without a change stores the same time, whatever this computer's zone.
    m_page->save();
    QCOMPARE(field(time, "000001", "Sample_SendDatetime").toLongLong(), time - 30 * 60);
}

void tst_PatientInfoWidget::saveKeepsAnUnknownSex()
{
    makePage();
    const qint64 first = local(2024, 5, 6, 9, 0, 0);
    const qint64 second = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(first, "000001", {{"Patient_Sex", QString::fromUtf8("女")}}));
    QVERIFY(insertSample(second, "000001", {{"Patient_Sex", "M"}, {"Age_Unit", "yrs"}}));
    // Counted before the save, so an entry learned by mistake would show as one more.
    const int sexes = count("SELECT COUNT(*) FROM Table_PatientSex_ZH");
    setDay(QDate(2024, 5, 6));
    // Showing the first sample puts 女 into the box. If the unknown "M" of the next sample were
    // passed over, that value would stay and be saved into the wrong sample.
    select(rowOf(first, "000001"));
    select(rowOf(second, "000001"));
    QCOMPARE(m_page->m_sexBox->currentText(), QStringLiteral("M"));
    QCOMPARE(m_page->m_ageUnitBox->currentText(), QStringLiteral("yrs"));
    m_page->save();
    QCOMPARE(field(second, "000001", "Patient_Sex"), QStringLiteral("M"));
    QCOMPARE(field(second, "000001", "Age_Unit"), QStringLiteral("yrs"));
    // The analyzer's value is no new dictionary entry.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientSex_ZH"), sexes);
    // Another sample shows its own entry, without the extra one.
    select(rowOf(first, "000001"));
    QCOMPARE(m_page->m_sexBox->currentText(), QString::fromUtf8("女"));
    QCOMPARE(m_page->m_sexBox->findText("M"), -1);
    // A choice made by the operator wins.
    select(rowOf(second, "000001"));
    // The box now holds "M" as an extra entry, so the operator's choice is looked up by its text
    // and not by a fixed row.
    m_page->m_sexBox->setCurrentIndex(m_page->m_sexBox->findText(QString::fromUtf8("男")));
    m_page->save();
    QCOMPARE(field(second, "000001", "Patient_Sex"), QString::fromUtf8("男"));
}

void tst_PatientInfoWidget::saveAddsNewDictionaryTextOnce()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001"));
    setDay(QDate(2024, 5, 6));
    const int before = count("SELECT COUNT(*) FROM Table_PatientType");
    // The second round finds the text already in the dictionary and must not add it again.
    for (int i = 0; i < 2; ++i) {
        select(0);
        m_page->m_wardBox->setEditText("Ward 7'B");
        m_page->save();
    }
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientType"), before + 1);
    // The learned row is complete but for its mnemonic, which nobody has entered.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientType WHERE Patient_Type = ? "
                   "AND (Memonic IS NULL OR Memonic = '')",
                   {"Ward 7'B"}),
             1);
    // Entries are told apart by case, so this spelling is a second new entry.
    m_page->m_wardBox->setEditText("ward 7'b");
    m_page->save();
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientType"), before + 2);
}

void tst_PatientInfoWidget::saveFindsTheSampleAfterTheListWasReread()
{
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    typeIntoNineOfTwo(nine, ten);
    // An import arrives: the list is read again and the view loses its current row.
    QVERIFY(insertSample(local(2024, 5, 6, 11, 0, 0), "000001"));
    // The rows are now eleven, ten, nine. Nine was row 1, where ten is now, so a save that went by
    // the old row would write "Typed" into ten. The save has to find its sample by the key.
    patients()->select();
    m_page->save();
    QCOMPARE(field(nine, "000001", "Patient_Name"), QStringLiteral("Typed"));
    QCOMPARE(field(ten, "000001", "Patient_Name"), QStringLiteral("Li Lei"));
}

void tst_PatientInfoWidget::saveAfterAChangeOnAnotherRoad_data()
{
    // The column changed behind the page, the value written there, and the value expected after
    // the save.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("behind");
    QTest::addColumn<QString>("afterSave");
    // An edited sample must be sent again, whatever was acknowledged meanwhile.
    QTest::newRow("acknowledged over cable by another road") << "Upload_Wire" << "2" << "1";
    QTest::newRow("acknowledged by the cloud by another road") << "Upload_Wireless" << "2"
                                                                << "1";
    // The form has no editor for this column. A save that wrote the whole row from the list's old
    // copy would undo the correction.
    QTest::newRow("panel corrected by an import") << "Panel_Info" << "P-9" << "P-9";
}

void tst_PatientInfoWidget::saveAfterAChangeOnAnotherRoad()
{
    QFETCH(QString, column);
    QFETCH(QString, behind);
    QFETCH(QString, afterSave);
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    // Both marks start at 1, so the 2 written below is clearly the other road's.
    QVERIFY(insertSample(time, "000001", {{"Upload_Wire", "1"}, {"Upload_Wireless", "1"}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->m_nameEdit->setText("Typed");
    // Written past the page and its list, as the report's acknowledgement does.
    QVERIFY(QSqlQuery().exec(QStringLiteral("UPDATE Table_PatientInfo SET %1 = '%2'")
                                 .arg(column, behind)));
    // The list still holds the row as it was before the update, and the save goes out from that
    // state.
    m_page->save();
    QCOMPARE(field(time, "000001", "Patient_Name"), QStringLiteral("Typed"));
    QCOMPARE(field(time, "000001", column), afterSave);
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));
}

void tst_PatientInfoWidget::saveThatStoresNothingIsReported_data()
{
    QTest::addColumn<QString>("elsewhere");
    // Both rows of the table leave no sample at the old key. The engine reports no error for an
    // update that meets no row, so the page has to look at the number.
    QTest::newRow("sample removed at another station")
        << "DELETE FROM Table_PatientInfo WHERE Sample_ChkDatetime = ?";
    QTest::newRow("check time moved at another station")
        << "UPDATE Table_PatientInfo SET Sample_ChkDatetime = Sample_ChkDatetime + 30 "
           "WHERE Sample_ChkDatetime = ?";
}

void tst_PatientInfoWidget::saveThatStoresNothingIsReported()
{
    QFETCH(QString, elsewhere);
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    typeIntoNineOfTwo(nine, ten);
    QSqlQuery q;
    // Each of the two statements has one placeholder for the time, so both can be bound the same
    // way.
    q.prepare(elsewhere);
    q.addBindValue(nine);
    QVERIFY(q.exec());

    // Stays in place to the end of the case and so also counts boxes shown by the second save.
    MessageBoxCatcher boxes;
    m_page->save();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString::fromUtf8("提示"));
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("样本未保存: 数据库中有 0 条该样本的记录, 应为 1 条, 未保存"));
    // Neither the removed sample nor another one has taken the name.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Patient_Name = 'Typed'"), 0);
    // What the operator typed stays to be saved again; the shared list holds no half change.
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("Typed"));
    // A change left pending in the shared model would be written with the next submit, perhaps by
    // someone else.
    QVERIFY(!patients()->isDirty());

    select(rowOf(ten, "000001"));
    m_page->m_nameEdit->setText("Ten");
    m_page->save();
    // Still one box: the failed save does not stand in the way of the next.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(field(ten, "000001", "Patient_Name"), QStringLiteral("Ten"));
}

void tst_PatientInfoWidget::acknowledgementKeepsTheOperatorsTyping()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001", {{"Upload_Wire", "1"}}));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->m_nameEdit->setText("Half typed");
    // The time arrives as text, as part of the acknowledgement; the machine number completes the
    // key.
    m_page->acknowledgeUpload(QString::number(time), QStringLiteral("000001"));
    // 2 marks a sample as acknowledged, 1 one that is still to be sent.
    QCOMPARE(field(time, "000001", "Upload_Wire"), QStringLiteral("2"));
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("Half typed"));
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));
    // The save still finds its sample after the mark was changed beside it.
    m_page->save();
    QCOMPARE(field(time, "000001", "Patient_Name"), QStringLiteral("Half typed"));
}

// Two samples share one time, so the time alone does not say which was acknowledged. When the
// machine is unknown, none may be marked.
void tst_PatientInfoWidget::acknowledgementNeedsTheMachine_data()
{
    QTest::addColumn<bool>("wire");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("marked"); // machines marked "2" at time 5000
    QTest::newRow("wire with machine")
        << true << "5000" << "000002" << "" << QStringList{"000002"};
    QTest::newRow("wire, shared time, no machine") << true << "5000" << "" << ""
                                                   << QStringList{};
    // A time that cannot be read as a number marks nothing, even with a valid machine.
    QTest::newRow("not a number") << true << "50x0" << "000001" << "" << QStringList{};
    // The cloud sends no machine number. The page takes it from its own device, whose number ends
    // in 000002.
    QTest::newRow("cloud with the device number")
        << false << "5000" << "" << "KR0123456789000002" << QStringList{"000002"};
    QTest::newRow("cloud without device, shared time") << false << "5000" << "" << ""
                                                       << QStringList{};
}

void tst_PatientInfoWidget::acknowledgementNeedsTheMachine()
{
    QFETCH(bool, wire);
    QFETCH(QString, time);
    QFETCH(QString, machine);
    QFETCH(QString, device);
    QFETCH(QStringList, marked);
    makePage(QStringLiteral("zh"), device);
    // Two machines with the same time, 5000, differ only in the second half of the key.
    QVERIFY(insertSample(5000, "000001", {{"Upload_Wire", "1"}, {"Upload_Wireless", "1"}}));
    QVERIFY(insertSample(5000, "000002", {{"Upload_Wire", "1"}, {"Upload_Wireless", "1"}}));
    if (wire)
        m_page->acknowledgeUpload(time, machine);
    else
        m_page->uploadWirelessSuccess(time);
    const QString column = wire ? "Upload_Wire" : "Upload_Wireless";
    QStringList got;
    // Both are looked at, so a mark on the wrong sample shows up as well as a missing one.
    for (const QString &m : {QStringLiteral("000001"), QStringLiteral("000002")}) {
        if (field(5000, m, column) == QLatin1String("2"))
            got << m;
    }
    QCOMPARE(got, marked);
}

void tst_PatientInfoWidget::mergeNeedsTwoSamples()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    // One tick is one too few: the page explains that and stores nothing.
    patients()->setCheckState(0, Qt::Checked);
    MessageBoxCatcher boxes;
    m_page->mergeTicked();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString::fromUtf8("提示"));
    QCOMPARE(boxes.last().text, QString::fromUtf8("请选择两个以上检验病例"));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 1);
}

void tst_PatientInfoWidget::mergeStoresNewSampleAndMakesItCurrent()
{
    makePage();
    const qint64 older = local(2024, 5, 6, 9, 0, 0);
    const qint64 newer = local(2024, 5, 6, 10, 0, 0);
    // The two samples differ in machine, unit type, panel and ID card, so each value in the merged
    // one can be traced to its source.
    QVERIFY(insertSample(older, "000001", {{"Unit_Type", "SI"}}));
    QVERIFY(insertSample(newer, "000002", {{"Unit_Type", "Common"}, {"Panel_ID", 9},
                                           {"Patient_Idcard", "110105194912310021"}}));
    // Glucose comes in two units. 5.0 mmol/L is 90 mg/dL, and the mean of 90 and 108 is the 99
    // expected below, in the newer sample's unit. Averaging the bare numbers would give 56.5.
    QVERIFY(insertTest(older, "000001", 1, "GLU", 5.0, 3.9, 6.1, "mmol/L"));
    QVERIFY(insertTest(older, "000001", 2, "ALT", 20, 0, 40, "U/L"));
    QVERIFY(insertTest(newer, "000002", 1, "GLU", 108, 70, 110, "mg/dL"));
    setDay(QDate(2024, 5, 6));
    m_page->m_tickAllBox->setChecked(true);
    m_page->mergeTicked();

    // The merged sample takes the machine of the newest one and a time one second later, here
    // 10:00:01, so its key is free.
    const qint64 merged = newer + 1;
    QCOMPARE(field(merged, "000002", "Unit_Type"), QStringLiteral("Common"));
    QCOMPARE(field(merged, "000002", "Panel_ID"), QStringLiteral("9"));
    QCOMPARE(field(merged, "000002", "Patient_Idcard"), QStringLiteral("110105194912310021"));
    QCOMPARE(field(merged, "000002", "Patient_Name"), QStringLiteral("Li Lei"));
    const QString uid = SampleKey::patientUid(merged, "000002");
    // Two tests, not three: the glucose of both samples becomes one row, and ALT is taken over.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?", {uid}), 2);
    QCOMPARE(value("SELECT Test_Result FROM Table_PatientTest WHERE Patient_UID = ? AND "
                   "Test_Name = 'GLU'", {uid}).toDouble(), 99.0);
    QCOMPARE(value("SELECT Test_Unit FROM Table_PatientTest WHERE Patient_UID = ? AND "
                   "Test_Name = 'GLU'", {uid}).toString(), QStringLiteral("mg/dL"));
    // The merged samples stay as they were.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 5);
    // The new sample is the only tick and the current sample.
    QCOMPARE(patients()->checkedRows(), QList<int>{rowOf(merged, "000002")});
    QCOMPARE(m_page->currentSample(), (SampleKey{merged, "000002"}));
    QCOMPARE(tests()->rowCount(), 2);
}

void tst_PatientInfoWidget::mergeTwiceGivesTwoSamples()
{
    makePage();
    const qint64 older = local(2024, 5, 6, 9, 0, 0);
    const qint64 newer = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(older, "000001"));
    QVERIFY(insertSample(newer, "000001"));
    QVERIFY(insertTest(older, "000001", 1, "ALT", 10));
    QVERIFY(insertTest(newer, "000001", 1, "ALT", 30));
    setDay(QDate(2024, 5, 6));
    for (int i = 0; i < 2; ++i) {
        // The first merge leaves its result ticked; without this, the second round would merge
        // that one too.
        patients()->clearCheckStates();
        patients()->setCheckState(rowOf(older, "000001"), Qt::Checked);
        patients()->setCheckState(rowOf(newer, "000001"), Qt::Checked);
        m_page->mergeTicked();
    }
    // Two originals and two merged samples.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 4);
    // The second merge finds 10:00:01 taken and moves on to 10:00:02. It must not overwrite or add
    // to the first.
    for (qint64 time : {newer + 1, newer + 2}) {
        const QString uid = SampleKey::patientUid(time, "000001");
        QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?", {uid}),
                 1);
    }
}

void tst_PatientInfoWidget::mergeIntoTheNextDayIsStoredButNotListed()
{
    makePage();
    // The newest sample lies on the last second of the day, so one second more is 00:00:00 of the
    // next day.
    const qint64 late = local(2024, 5, 6, 23, 59, 58);
    const qint64 last = local(2024, 5, 6, 23, 59, 59);
    QVERIFY(insertSample(late, "000001"));
    QVERIFY(insertSample(last, "000001"));
    setDay(QDate(2024, 5, 6));
    patients()->setCheckState(0, Qt::Checked);
    patients()->setCheckState(1, Qt::Checked);
    m_page->mergeTicked();
    QCOMPARE(field(last + 1, "000001", "Machine_ID"), QStringLiteral("000001"));
    // The shown day keeps its two samples. The merged one cannot be ticked or made current, as it
    // has no row here.
    QCOMPARE(listed().size(), 2);
    QCOMPARE(patients()->checkedRows(), QList<int>());
    QVERIFY(!m_page->currentSample().isValid());
}

void tst_PatientInfoWidget::mergeIsStoredWholeOrNotAtAll()
{
    makePage();
    const qint64 older = local(2024, 5, 6, 9, 0, 0);
    const qint64 newer = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(older, "000001"));
    QVERIFY(insertSample(newer, "000001"));
    // Inserted before the trigger exists, which would otherwise refuse these AST rows as well.
    for (qint64 time : {older, newer}) {
        QVERIFY(insertTest(time, "000001", 1, "ALT", 10));
        QVERIFY(insertTest(time, "000001", 2, "AST", 20));
    }
    // The engine refuses the merged sample's second test.
    QVERIFY(refuseWhen("BEFORE INSERT ON Table_PatientTest WHEN NEW.Test_Name = 'AST'"));
    setDay(QDate(2024, 5, 6));
    // The merge writes the sample's row and ALT before AST is refused, so there is something to
    // take back.
    const QString box = tickAllAndPress(&PatientInfoWidget::mergeTicked);
    QCOMPARE(box, QString::fromUtf8("样本未保存: 数据库没有接受这一操作, 数据保持原样。请再试一次; "
                                    "如果仍然失败, 请联系技术支持并提供日志文件。"));
    // Neither the merged row nor its first test stays behind.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?",
                   {SampleKey::patientUid(newer + 1, "000001")}),
             0);
    // The list does not show a sample that the engine refused.
    QCOMPARE(listed().size(), 2);
}

void tst_PatientInfoWidget::deleteWithTickAllDeletesTheDay()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    QVERIFY(insertSample(local(2024, 5, 6, 10, 0, 0), "000002"));
    // Same machine, next day: "all" means the listed day and not the whole table.
    QVERIFY(insertSample(local(2024, 5, 7, 10, 0, 0), "000002"));
    setDay(QDate(2024, 5, 6));
    m_page->m_tickAllBox->setChecked(true);
    // Answers the question that a delete asks. It has to exist before the slot runs, as the box
    // holds the slot until it is answered.
    MessageBoxCatcher yes(QMessageBox::Yes);
    m_page->deleteTicked();
    QCOMPARE(listed().size(), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 1);
    // With an empty list the box may not stay ticked, or it would seem to cover samples that
    // arrive later.
    QVERIFY(!m_page->m_tickAllBox->isChecked());
}

void tst_PatientInfoWidget::deleteRemovesExactlyTheTicked()
{
    makePage();
    QList<qint64> times;
    // Each sample has two tests, so both the samples and what hangs on them can be counted.
    for (int i = 0; i < 5; ++i) {
        times << local(2024, 5, 6, 14 - i, 0, 0); // row i after the newest-first sort
        QVERIFY(insertSample(times.last(), "000001"));
        QVERIFY(insertTest(times.last(), "000001", 1, "ALT", i + 1));
        QVERIFY(insertTest(times.last(), "000001", 2, "AST", i + 1));
    }
    setDay(QDate(2024, 5, 6));
    // Rows with gaps between them: removing by position would shift the later rows and hit the
    // wrong samples.
    for (int row : {1, 3, 4})
        patients()->setCheckState(row, Qt::Checked);
    MessageBoxCatcher yes(QMessageBox::Yes);
    m_page->deleteTicked();
    // Rows 0 and 2 remain, with two tests each, which makes the 4 below.
    QCOMPARE(listed(), (QList<SampleKey>{{times.at(0), "000001"}, {times.at(2), "000001"}}));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 4);
    for (int i : {1, 3, 4}) {
        QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?",
                       {SampleKey::patientUid(times.at(i), "000001")}),
                 0);
    }
    QCOMPARE(patients()->checkedRows(), QList<int>());
    // No sample is current after the delete, so the test list is empty too.
    QCOMPARE(tests()->rowCount(), 0);
}

void tst_PatientInfoWidget::deleteWithNothingTicked()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    MessageBoxCatcher boxes;
    // With nothing ticked there is no question, only one message.
    m_page->deleteTicked();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QString::fromUtf8("没有病例可以删除"));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 1);
}

void tst_PatientInfoWidget::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps every sample") << false;
    QTest::newRow("Yes deletes the ticked") << true;
}

void tst_PatientInfoWidget::deleteAsksFirst()
{
    QFETCH(bool, yes);
    makePage();
    // Four samples with one test each, so one number checks both tables.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(insertSample(local(2024, 5, 6, 9 + i, 0, 0), "000001"));
        QVERIFY(insertTest(local(2024, 5, 6, 9 + i, 0, 0), "000001", 1, "ALT", 10));
    }
    setDay(QDate(2024, 5, 6));
    // One row is left out, so deleting the ticked can be told from deleting everything.
    for (int row : {0, 2, 3})
        patients()->setCheckState(row, Qt::Checked);
    MessageBoxCatcher boxes(yes ? QMessageBox::Yes : QMessageBox::No);
    m_page->deleteTicked();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Question);
    QVERIFY2(boxes.last().text.contains(QString::fromUtf8("3 个样本")),
             qPrintable(boxes.last().text));
    // The question offers two answers, and Return must choose the harmless one.
    QCOMPARE(boxes.last().buttons.size(), 2);
    // The words on the button depend on the platform and the translation, so they are taken from a
    // box made for the comparison.
    QCOMPARE(boxes.last().defaultButton,
             QMessageBox(QMessageBox::Question, "", "", QMessageBox::No)
                 .button(QMessageBox::No)->text());
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), yes ? 1 : 4);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), yes ? 1 : 4);
}

void tst_PatientInfoWidget::noToTheDeleteQuestionLeavesThePage_data()
{
    // Words for clicks in their order: "all" is the tick-all box, a name ticks that sample, and a
    // minus before it clicks the tick away again.
    QTest::addColumn<QString>("ticks");
    QTest::newRow("the tick-all box ticked") << "all";
    QTest::newRow("two rows ticked by hand") << "nine eleven";
    QTest::newRow("the tick-all box ticked, then one row unticked") << "all -ten";
}

void tst_PatientInfoWidget::noToTheDeleteQuestionLeavesThePage()
{
    QFETCH(QString, ticks);
    makePage();
    const QHash<QString, SampleKey> samples = {
        {"nine", {local(2024, 5, 6, 9, 0, 0), "000001"}},
        {"ten", {local(2024, 5, 6, 10, 0, 0), "000001"}},
        {"eleven", {local(2024, 5, 6, 11, 0, 0), "000002"}},
    };
    // A QHash has no fixed order, which does no harm here: the list sorts by time.
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        QVERIFY(insertSample(it.value().chkDatetime, it.value().machineId,
                             {{"Patient_Name", it.key()}}));
        QVERIFY(insertTest(it.value().chkDatetime, it.value().machineId, 1, "ALT", 10));
    }
    setDay(QDate(2024, 5, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const SampleKey ten = samples.value("ten");
    clickRow(ten);
    // The typing goes to the end of the shown name "ten" and stays unsaved.
    QTest::keyClicks(m_page->m_nameEdit, " typed");
    for (const QString &tick : ticks.split(' ')) {
        if (tick == "all")
            QTest::mouseClick(m_page->m_tickAllBox, Qt::LeftButton);
        else
            clickTick(samples.value(tick.startsWith('-') ? tick.mid(1) : tick));
    }
    const QList<int> ticked = patients()->checkedRows();
    // Three when all are ticked, two in both other rows: nine and eleven by hand, or all but ten.
    QCOMPARE(ticked.size(), ticks == "all" ? 3 : 2);
    const bool tickAll = m_page->m_tickAllBox->isChecked();
    QCOMPARE(tickAll, ticks == "all");
    // Clicks on the tick boxes of other rows must not have changed the current sample.
    const int currentRow = m_page->m_patientView->currentIndex().row();
    QCOMPARE(currentRow, rowOf(ten.chkDatetime, ten.machineId));

    {
        // In a block of its own, so this catcher is gone before the one that answers Yes is made.
        MessageBoxCatcher no(QMessageBox::No);
        QTest::mouseClick(m_page->m_deleteButton, Qt::LeftButton);
        QCOMPARE(no.count(), 1);
        QCOMPARE(no.last().icon, QMessageBox::Question);
    }
    // Everything as it was: the samples, their ticks, the tick-all box, the row, the form.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 3);
    QCOMPARE(patients()->checkedRows(), ticked);
    QCOMPARE(m_page->m_tickAllBox->isChecked(), tickAll);
    QCOMPARE(m_page->m_patientView->currentIndex().row(), currentRow);
    QCOMPARE(m_page->currentSample(), ten);
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("ten typed"));
    QCOMPARE(tests()->rowCount(), 1);
    // Ticked as they stand, Yes then deletes them.
    MessageBoxCatcher yes(QMessageBox::Yes);
    QTest::mouseClick(m_page->m_deleteButton, Qt::LeftButton);
    // The ticks that came through the No are the ones deleted.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 3 - ticked.size());
}

void tst_PatientInfoWidget::deleteQuestionBreaksBetweenSentences_data()
{
    QTest::addColumn<QString>("language");
    // Numbers of one and of two digits, as a longer number makes the sentence wider.
    QTest::addColumn<int>("samples");
    QTest::newRow("zh, 3") << "zh" << 3;
    QTest::newRow("zh, 12") << "zh" << 12;
}

void tst_PatientInfoWidget::deleteQuestionBreaksBetweenSentences()
{
    // A box wraps Chinese between any two characters: left to itself it cut "恢复" in two.
    QFETCH(QString, language);
    QFETCH(int, samples);
    makePage(language);
    // One sample a minute from nine o'clock, which keeps them all on one day.
    for (int i = 0; i < samples; ++i)
        QVERIFY(insertSample(local(2024, 5, 6, 9, i, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    for (int row = 0; row < samples; ++row)
        patients()->setCheckState(row, Qt::Checked);
    MessageBoxCatcher boxes(QMessageBox::No);
    m_page->deleteTicked();
    QCOMPARE(boxes.count(), 1);
    const MessageBoxCatcher::Box box = boxes.last();
    // The text itself has a line break after each sentence. The lines the box really lays out have
    // to be the same three, so no sentence was wrapped.
    const QStringList sentences = box.text.split(QLatin1Char('\n'));
    QCOMPARE(sentences.size(), 3);
    QVERIFY2(box.textLines == sentences, qPrintable(box.textLines.join('|')));
    QVERIFY(sentences.last().contains(QString::fromUtf8("恢复")));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), samples);
}

void tst_PatientInfoWidget::deleteThatFailsIsReported_data()
{
    // The rest of a CREATE TRIGGER statement, as refuseWhen takes it.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the sample's row")
        << "BEFORE DELETE ON Table_PatientInfo WHEN old.Patient_Name = 'Kept'";
    // The sample stays whole with its tests; removing its row alone would orphan them.
    QTest::newRow("the sample's tests")
        << QStringLiteral("BEFORE DELETE ON Table_PatientTest WHEN old.Patient_UID = '%1'")
               .arg(SampleKey::patientUid(local(2024, 5, 6, 9, 0, 0), "000001"));
}

void tst_PatientInfoWidget::deleteThatFailsIsReported()
{
    QFETCH(QString, refusal);
    makePage();
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(nine, "000001", {{"Patient_Name", "Kept"}}));
    QVERIFY(insertSample(ten, "000001"));
    QVERIFY(insertTest(nine, "000001", 1, "ALT", 10));
    QVERIFY(insertTest(ten, "000001", 1, "ALT", 20));
    // The engine refuses to remove one of them.
    QVERIFY(refuseWhen(refusal));
    setDay(QDate(2024, 5, 6));
    // Both samples are ticked and only nine is refused, so the page has to deal with a delete that
    // succeeds in part.
    m_page->m_tickAllBox->setChecked(true);
    MessageBoxCatcher boxes(QMessageBox::Yes);
    m_page->deleteTicked();
    // The question, then the refusal.
    QCOMPARE(boxes.count(), 2);
    // In the operator's words: the engine's stay in the log.
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("样本未删除: 数据库没有接受这一操作, 数据保持原样。请再试一次; "
                               "如果仍然失败, 请联系技术支持并提供日志文件。"));
    // Ten is gone although nine was refused: each sample is deleted or kept by itself.
    QCOMPARE(listed(), (QList<SampleKey>{{nine, "000001"}}));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?",
                   {SampleKey::patientUid(nine, "000001")}),
             1);
    // What remains is nine's test; ten's went with its sample.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 1);
    // Nothing may stay pending in the shared model after the refusal.
    QVERIFY(!patients()->isDirty());
}

void tst_PatientInfoWidget::goneSampleLeavesTheForm_data()
{
    // The first word is the action, and the rest says which sample or which day of May.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("kept"); // the form still shows the nine o'clock sample
    QTest::newRow("the sample deleted") << "delete nine" << false;
    QTest::newRow("every sample deleted") << "delete all" << false;
    QTest::newRow("another day chosen") << "day 7" << false;
    QTest::newRow("the day chosen again") << "day 6" << false;
    QTest::newRow("another sample deleted: the form stays") << "delete ten" << true;
}

void tst_PatientInfoWidget::goneSampleLeavesTheForm()
{
    QFETCH(QString, how);
    QFETCH(bool, kept);
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    typeIntoNineOfTwo(nine, ten);
    // Edits in three kinds of editor, so that emptying only the name field would be noticed.
    m_page->m_wardBox->setEditText("W9");
    m_page->m_sexBox->setCurrentText(QString::fromUtf8("女"));
    if (how.startsWith("delete")) {
        for (const SampleKey &key : {SampleKey{nine, "000001"}, SampleKey{ten, "000001"}}) {
            // "delete nine" ticks the key whose time is nine. For "delete ten" the left side is
            // false, so the key that is not nine is ticked. "delete all" ticks both.
            if (how == "delete all" || (how == "delete nine") == (key.chkDatetime == nine))
                patients()->setCheckState(rowOf(key.chkDatetime, key.machineId), Qt::Checked);
        }
        MessageBoxCatcher boxes(QMessageBox::Yes);
        m_page->deleteTicked();
    } else {
        // Day 6 is the day already shown; choosing it again drops the form as any other day does.
        setDay(QDate(2024, 5, how.endsWith('7') ? 7 : 6));
    }
    // Save, the current sample and all the fields go together: with no sample behind them, entries
    // would have nowhere to be stored.
    QCOMPARE(m_page->m_saveButton->isEnabled(), kept);
    QCOMPARE(m_page->currentSample().isValid(), kept);
    QCOMPARE(m_page->m_nameEdit->text(), kept ? QString("Typed") : QString());
    QCOMPARE(m_page->m_wardBox->currentText(), kept ? QString("W9") : QString());
    QCOMPARE(m_page->m_sexBox->currentText(), kept ? QString::fromUtf8("女") : QString());
    QCOMPARE(m_page->m_sendTimeButton->text().isEmpty(), !kept);
    // Nothing is written into a sample the operator no longer sees, even through the slot.
    m_page->save();
    // When the sample is deleted this is an empty string, and when only the day changed it is the
    // old name; neither may be "Typed".
    const QString nineName = field(nine, "000001", "Patient_Name");
    if (kept)
        QCOMPARE(nineName, QString("Typed"));
    else
        QVERIFY2(nineName != QLatin1String("Typed"), qPrintable(nineName));
    // Ten is empty when it was deleted and "Li Lei" otherwise: the typed name must never end up
    // there.
    QCOMPARE(field(ten, "000001", "Patient_Name"), how.contains("ten") || how == "delete all"
                                                        ? QString()
                                                        : QString("Li Lei"));
}

void tst_PatientInfoWidget::editAreaFollowsTheRereadList_data()
{
    // The paths by which the shared list is read again without the operator choosing a row.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept"); // the nine o'clock sample stays selected and in the form
    QTest::newRow("show all") << "show all" << false;
    QTest::newRow("back from the backup hub") << "hub" << false;
    QTest::newRow("a delete after the sample went elsewhere") << "delete" << false;
    QTest::newRow("a result arrives in a search list without it") << "search 000002" << false;
    QTest::newRow("a delete of another sample") << "delete ten" << true;
    QTest::newRow("a result arrives in a search list with it") << "search 000001" << true;
}

void tst_PatientInfoWidget::editAreaFollowsTheRereadList()
{
    QFETCH(QString, path);
    QFETCH(bool, kept);
    makePage();
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    const SampleKey ten{local(2024, 5, 6, 10, 0, 0), "000002"};
    // Two samples on two machines, so a search by machine lists one and leaves out the other.
    QVERIFY(insertSample(nine.chkDatetime, nine.machineId, {{"Patient_Name", "Nine"}}));
    QVERIFY(insertSample(ten.chkDatetime, ten.machineId, {{"Patient_Name", "Ten"}}));
    QVERIFY(insertTest(nine.chkDatetime, nine.machineId, 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    // Ten is shown first and nine after it, so the form has changed samples before the list does.
    select(rowOf(ten.chkDatetime, ten.machineId));
    select(rowOf(nine.chkDatetime, nine.machineId));
    QCOMPARE(m_page->m_nameEdit->text(), QStringLiteral("Nine"));
    if (path.startsWith("search")) {
        // The search sets the shared list's filter and reads it again.
        PatientSearchFilter::Criteria criteria;
        criteria.days = DayRange::ofButtonText(QStringLiteral("2024/05/06"));
        // The word after "search", 000001 or 000002, is the machine searched for, and later the
        // one the new result comes from.
        criteria.machineId = path.section(' ', 1);
        patients()->setFilter(PatientSearchFilter::filter(criteria));
        patients()->select();
        // The search's read takes the current row away, so the sample that stays is chosen again.
        if (kept)
            select(rowOf(nine.chkDatetime, nine.machineId));
        // A result of the listed device arrives and the list is read again.
        QVERIFY(storeSample(local(2024, 5, 6, 11, 0, 0), path.section(' ', 1)));
        // The new result matches the list on show, so its notice has started the wait for a
        // re-read.
        QVERIFY(m_page->m_refreshTimer->isActive());
        m_page->refreshListIfClean();
    } else if (path == "show all") {
        m_page->showAll();
    } else if (path == "hub") {
        // What the main window does once a hub of the tool bar has closed.
        m_page->disableWidgets();
    } else {
        if (path == "delete") // at another station
            QVERIFY(QSqlQuery().exec("DELETE FROM Table_PatientInfo WHERE Patient_Name = 'Nine'"));
        // Deleting ten makes the list read itself again. In the "delete" row nine has already been
        // removed behind the page, so only this read reveals that it is gone.
        patients()->setCheckState(rowOf(ten.chkDatetime, ten.machineId), Qt::Checked);
        MessageBoxCatcher yes(QMessageBox::Yes);
        m_page->deleteTicked();
    }
    // Key, Save button, fields and current row must agree; one left behind would offer a sample
    // that is no longer listed.
    QCOMPARE(m_page->currentSample(), kept ? nine : SampleKey());
    QCOMPARE(m_page->m_saveButton->isEnabled(), kept);
    QCOMPARE(m_page->m_nameEdit->text(), kept ? QString("Nine") : QString());
    QCOMPARE(m_page->m_sendTimeButton->text().isEmpty(), !kept);
    QCOMPARE(m_page->m_patientView->currentIndex().row(),
             kept ? rowOf(nine.chkDatetime, nine.machineId) : -1);
    // The sample that stays keeps its test list; one that went takes it along.
    QCOMPARE(tests()->rowCount(), kept ? 1 : 0);
    // Save writes only into the sample the operator sees, and only while it is listed.
    MessageBoxCatcher boxes;
    m_page->save();
    QCOMPARE(boxes.count(), 0);
    // A save sets Upload_Wire to 1, so the count tells whether it wrote. With no sample it has to
    // be silent and write nothing.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Upload_Wire = '1'"),
             kept ? 1 : 0);
}

void tst_PatientInfoWidget::refusalsAreToldInTheOperatorsWords_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("engine"); // the engine's words: in the log, never in the box
    QTest::addColumn<QString>("box");
    const QString full = QString::fromUtf8("磁盘空间已满, 这一操作没有执行, 数据保持原样。"
                                           "请腾出磁盘空间后再试。");
    const QString busy = QString::fromUtf8("数据库正被另一个程序占用, 这一操作没有执行, "
                                           "数据保持原样。请稍后再试。");
    const QString other = QString::fromUtf8("数据库没有接受这一操作, 数据保持原样。请再试一次; "
                                            "如果仍然失败, 请联系技术支持并提供日志文件。");
    const QString notSaved = QString::fromUtf8("样本未保存: ");
    const QString notDeleted = QString::fromUtf8("样本未删除: ");
    // The first two are SQLite's own texts for a full and for a locked database; the third is the
    // one the refusing trigger raises.
    const QString diskFull = "database or disk is full";
    const QString locked = "database is locked";
    const QString refused = "refused by the test";
    QTest::newRow("save, disk full") << "save" << "full" << "zh" << diskFull << notSaved + full;
    QTest::newRow("save, busy") << "save" << "busy" << "zh" << locked << notSaved + busy;
    QTest::newRow("save, refused") << "save" << "trigger" << "zh" << refused << notSaved + other;
    QTest::newRow("merge, disk full") << "merge" << "full" << "zh" << diskFull << notSaved + full;
    QTest::newRow("merge, refused") << "merge" << "trigger" << "zh" << refused
                                    << notSaved + other;
    QTest::newRow("delete, busy") << "delete" << "busy" << "zh" << locked << notDeleted + busy;
    QTest::newRow("delete, refused") << "delete" << "trigger" << "zh" << refused
                                     << notDeleted + other;
    QTest::newRow("save, disk full, English")
        << "save" << "full" << "en" << diskFull
        << "The sample was not saved: The disk is full: nothing was done and the data are as "
           "they were. Free some disk space and try again.";
    QTest::newRow("delete, refused, English")
        << "delete" << "trigger" << "en" << refused
        << "The sample was not deleted: The database did not accept this: the data are as "
           "they were. Try again; if it fails again, contact support and send the log file.";
}

void tst_PatientInfoWidget::refusalsAreToldInTheOperatorsWords()
{
    QFETCH(QString, action);
    QFETCH(QString, cause);
    QFETCH(QString, language);
    QFETCH(QString, engine);
    QFETCH(QString, box);
    // Installed before the page is built, so its texts are translated from the start.
    auto translation = std::make_unique<ProgramTranslation>(language);
    QVERIFY2(translation->isReady(), qPrintable(translation->file()));
    makePage(language);
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    // Long remarks: a save or a merge of them needs new pages of the file.
    const QString remark(20000, QLatin1Char('r'));
    // The remark also shows at the end whether the refused action left the old row alone.
    QVERIFY(insertSample(nine, "000001", {{"Patient_Remark", remark}}));
    QVERIFY(insertSample(ten, "000001", {{"Patient_Remark", remark}}));
    setDay(QDate(2024, 5, 6));
    select(rowOf(nine, "000001"));
    // Twice the stored length, 40000 characters, does not fit into the pages the row has.
    m_page->m_remarkBox->setEditText(remark + remark);
    const int before = count("SELECT COUNT(*) FROM Table_PatientInfo");

    QSqlDatabase holder;
    if (cause == "full") {
        // The file may not grow by one page.
        const int pages = value("PRAGMA page_count").toInt();
        QVERIFY(QSqlQuery().exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    } else if (cause == "busy") {
        // Another program holds the write lock and the page does not wait for it.
        holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
        holder.setDatabaseName(QSqlDatabase::database().databaseName());
        QVERIFY(holder.open());
        // BEGIN IMMEDIATE takes the write lock at once and holds it until the rollback, while
        // reading stays possible.
        QVERIFY(QSqlQuery(holder).exec("BEGIN IMMEDIATE"));
        // With no waiting time the refusal comes at once; otherwise the page would wait for the
        // lock.
        QVERIFY(QSqlQuery().exec("PRAGMA busy_timeout = 0"));
    } else {
        // The statement each action starts with: a save updates the sample's row, a merge inserts
        // one, a delete removes one.
        QVERIFY(refuseWhen("BEFORE " + QString(action == "save"    ? "UPDATE"
                                               : action == "merge" ? "INSERT"
                                                                   : "DELETE")
                           + " ON Table_PatientInfo"));
    }
    // Starts after the set-up, so only warnings of the action are collected.
    LogCapture log;
    // Yes answers the question of a delete. A save and a merge show only their message.
    MessageBoxCatcher boxes(QMessageBox::Yes);
    if (action == "save") {
        m_page->save();
    } else {
        m_page->m_tickAllBox->setChecked(true);
        if (action == "merge")
            m_page->mergeTicked();
        else
            m_page->deleteTicked();
    }
    // Qt wants no copy of a connection in use when it is removed, so the handle is closed and
    // emptied before removeDatabase.
    if (holder.isValid()) {
        QSqlQuery(holder).exec("ROLLBACK");
        holder.close();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
    }
    // These settings belong to the connection, which later cases use too. They are put back before
    // the first check, as a failed check would leave the function at once.
    QSqlQuery().exec("PRAGMA busy_timeout = 5000");
    // 2^30 - 1 pages, far more than a test needs.
    QSqlQuery().exec("PRAGMA max_page_count = 1073741823");
    translation.reset();

    QCOMPARE(boxes.count(), action == "delete" ? 2 : 1); // a delete asks first
    QCOMPARE(boxes.last().text, box);
    QVERIFY2(!boxes.last().text.contains(engine), qPrintable(boxes.last().text));
    // The engine's own words stay for whoever reads the log.
    const QStringList lines = log.warnings(QRegularExpression("^patient page: .*" + engine));
    QVERIFY2(lines.size() == 1, qPrintable(log.warnings().join('\n')));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), before);
    // The old remark is still complete: a refused save or merge changed nothing, and so did a
    // refused delete.
    QCOMPARE(field(nine, "000001", "Patient_Remark"), remark);
}

void tst_PatientInfoWidget::addItemNumbersAndOpensTheEditor()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001"));
    // Numbers up to 12 show that the next one is found by value. Compared as text, 9 would be the
    // highest and 10 would come next.
    for (int id = 1; id <= 12; ++id)
        QVERIFY(insertTest(time, "000001", id, id == 1 ? "ALT" : QString("T%1").arg(id), id));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->addTest();
    QCOMPARE(tests()->rowCount(), 13);
    // Row 12 is the thirteenth, and its number is one above the highest there.
    QCOMPARE(tests()->record(12).value("Test_ID").toInt(), 13);
    QCOMPARE(tests()->record(12).value("Patient_UID").toString(),
             SampleKey::patientUid(time, "000001"));
    // The editor opens in column 2, the name, because the test cannot be stored as anything useful
    // without one.
    QCOMPARE(m_page->m_testView->currentIndex(), m_page->m_testView->model()->index(12, 2));
    auto *editor = m_page->m_testView->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->setText("Ferritin X");
    QTest::keyClick(editor, Qt::Key_Return);
    // The name is stored after the editor has closed, in the event loop, so the check waits for
    // it.
    QTRY_COMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Test_ID = 13 AND "
                       "Test_Name = 'Ferritin X'"),
                 1);
    // The name was unknown, so it is also entered in the item dictionary.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_Item WHERE Name_EN = 'Ferritin X'"), 1);
    QCOMPARE(tests()->rowCount(), 13);
}

// `time` has to lie on 6 May 2024, the day that is listed. On return the new row is in the list
// and its name editor is open.
void tst_PatientInfoWidget::showOneTestAndAddOne(qint64 time)
{
    makePage();
    QVERIFY(insertSample(time, "000001"));
    QVERIFY(insertTest(time, "000001", 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->addTest();
}

void tst_PatientInfoWidget::addItemWithoutNameIsReverted()
{
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    showOneTestAndAddOne(time);
    QCOMPARE(tests()->rowCount(), 2);
    auto *editor = m_page->m_testView->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // Escape ends the editor without a name, and the row opened for it has to go again.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_COMPARE(tests()->rowCount(), 1);
    // The same when the editor is left with a name that is refused as a duplicate.
    MessageBoxCatcher boxes;
    m_page->addTest();
    editor = m_page->m_testView->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The sample has ALT already; the check for duplicates takes no notice of case.
    editor->setText("alt");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QString::fromUtf8("该项目已存在！"));
    QTRY_COMPARE(tests()->rowCount(), 1);
    // Writes whatever the model might still hold back. A row that had only vanished from view
    // would appear in the table now.
    tests()->submitAll();
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 1);
}

// The tests hang on the sample by an identifier made from its time and machine. Machine numbers of
// other lengths, or in letters of either case, must lead to the same sample as the fixed six
// digits do.
void tst_PatientInfoWidget::addItemGoesToTheShownSample_data()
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

void tst_PatientInfoWidget::addItemGoesToTheShownSample()
{
    QFETCH(QString, machine);
    makePage();
    const SampleKey key{local(2024, 5, 6, 9, 0, 0), machine};
    QVERIFY(insertSample(key.chkDatetime, machine));
    QVERIFY(insertTest(key.chkDatetime, machine, 1, "ALT", 10));
    setDay(QDate(2024, 5, 6));
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    clickRow(key);
    // The page's key has the machine number exactly as it was inserted, with its case and length.
    QCOMPARE(m_page->currentSample(), key);
    QCOMPARE(tests()->rowCount(), 1);

    qRegisterMetaType<SampleStore::Change>();
    qRegisterMetaType<QVector<SampleKey>>();
    // Made before the button is pressed, so it hears the notice of the new row as well as that of
    // the name.
    QSignalSpy changed(SampleStore::instance(), &SampleStore::samplesChanged);
    QTest::mouseClick(m_page->m_addItemButton, Qt::LeftButton);
    QCOMPARE(tests()->rowCount(), 2);
    auto *editor = m_page->m_testView->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, "UREA");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ? AND "
                       "Test_ID = 2 AND Test_Name = 'UREA'",
                       {key.patientUid()}),
                 1);
    // ALT and UREA: no third row was left under a differently written identifier.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 2);
    // Every notice names the sample, so a list showing it knows it changed.
    QVERIFY(changed.size() >= 2);
    for (const QList<QVariant> &notice : changed) {
        QCOMPARE(notice.at(0).value<SampleStore::Change>(), SampleStore::Change::TestsEdited);
        // Written as text, so a failure prints the key that was named instead.
        QStringList named;
        for (const SampleKey &k : notice.at(1).value<QVector<SampleKey>>())
            named << QStringLiteral("%1 %2").arg(k.chkDatetime).arg(k.machineId);
        QCOMPARE(named, QStringList{QStringLiteral("%1 %2").arg(key.chkDatetime).arg(machine)});
    }
}

// An open name editor holds the list back as unsaved typing does, because a re-read would close it
// and lose the new row.
void tst_PatientInfoWidget::resultArrivingWhileATestIsNamedWaits()
{
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    showOneTestAndAddOne(time);
    auto *editor = m_page->m_testView->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // A result of the listed day arrives while the operator names the test.
    QVERIFY(storeSample(local(2024, 5, 6, 10, 0, 0), "000001"));
    // Called in place of the timer; with the editor open it has to put the read off.
    m_page->refreshListIfClean();
    QCOMPARE(listed().size(), 1);
    QCOMPARE(m_page->m_testView->viewport()->findChild<QLineEdit *>(), editor);
    // The wait box of that result takes the activation: half a name is no name to store.
    editor->setText("UR");
    // The event a line edit gets when another window becomes active, sent directly so that no
    // second window is needed.
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(editor, &deactivated);
    // Gives a handler that was queued by the event the chance to end the editor, so the next check
    // means something.
    QCoreApplication::processEvents();
    QCOMPARE(m_page->m_testView->viewport()->findChild<QLineEdit *>(), editor);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Test_Name = 'UR'"), 0);
    QCOMPARE(listed().size(), 1);
    // The same editor goes on with the full name; "UR" has left no trace.
    editor->setText("UREA");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Test_ID = 2 AND "
                       "Test_Name = 'UREA'"),
                 1);
    // Named, the list catches up; the sample stays current with both its tests.
    QTRY_COMPARE(listed().size(), 2);
    QCOMPARE(m_page->currentSample(), (SampleKey{time, "000001"}));
    // ALT and the new UREA, read again with the list.
    QCOMPARE(tests()->rowCount(), 2);
}

void tst_PatientInfoWidget::testEditorOutlastsArrivingResults_data()
{
    namespace Tests = PatientTestTable;
    QTest::addColumn<bool>("added"); // an added test, named first; else the analyzer's ALT
    QTest::addColumn<int>("column"); // of the cell edited (the page shows the result in the
                                     // low limit's column)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // counts 1 once the editor has ended
    // The edited cell and the query that must find exactly one row: the result of ALT goes from 10
    // to 12.
    QTest::newRow("an analyzer test's result")
        << false << int(Tests::LowLimitColumn) << "12"
        << "SELECT COUNT(*) FROM Table_PatientTest WHERE Test_Name = 'ALT' AND Test_Result = 12";
    // The same for a test the operator has added, which has no result until this one is typed.
    QTest::newRow("an added test's result")
        << true << int(Tests::LowLimitColumn) << "7.5"
        << "SELECT COUNT(*) FROM Table_PatientTest WHERE Test_Name = 'UREA' "
           "AND Test_Result = 7.5";
}

void tst_PatientInfoWidget::testEditorOutlastsArrivingResults()
{
    // Results arrive while the operator types a test's result: the list follows them, and
    // neither its re-reads nor the samples' notices end the editor or lose what is typed.
    QFETCH(bool, added);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Only the nine o'clock sample is there, so the results that arrive are the only other
    // samples.
    followNineOnTheDrivenDay(false);
    if (QTest::currentTestFailed())
        return;
    const SampleKey nine{local(2024, 5, 6, 9, 0, 0), "000001"};
    if (added) {
        play("editor");
        play("named");
        // Lets the read that follows the naming pass before the next editor opens.
        settle(2000);
    }
    QTableView *view = m_page->m_testView;
    const QString name = added ? QStringLiteral("UREA") : QStringLiteral("ALT");
    QModelIndex cell;
    // Looked up by the name, since the added test stands in a different row from the analyzer's.
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, PatientTestTable::TestNameColumn).data(Qt::EditRole)
            == name)
            cell = view->model()->index(row, column);
    }
    QVERIFY(cell.isValid());
    view->setCurrentIndex(cell);
    view->edit(cell);
    // A QPointer becomes null when the editor is deleted, so the check after the results does not
    // touch a dead object.
    QPointer<QLineEdit> editor = view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The old result is selected, so the typing replaces it.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    const int before = listed().size();
    // Each result is followed by 1.5 seconds, long enough for the list to be read while the editor
    // is open.
    play("result");
    play("+1500");
    play("result");
    play("+1500");
    QVERIFY2(editor, "a result that arrived ended the editor");
    QCOMPARE(editor->text(), typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // Delivers the end of the editor and whatever was waiting for it.
    settle(2000);
    QTRY_COMPARE(count(stored), 1);
    // Both results are listed: here the list did not have to wait for the editor.
    QCOMPARE(listed().size(), before + 2);
    QCOMPARE(m_page->currentSample(), nine);
    // ALT, and UREA when it was added; typing a result creates no further row.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), added ? 2 : 1);
}

// The menu deletes a test, so it is offered for added tests only. A row without a name counts as
// one, which leaves a way to remove it; the analyzer's names are recognised in any case.
void tst_PatientInfoWidget::contextMenuOnlyForAddedTests_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("menu");
    QTest::newRow("analyzer test") << "ALT" << false;
    QTest::newRow("analyzer test in other case") << "alt" << false;
    QTest::newRow("added test") << "HbA1c" << true;
    QTest::newRow("row without a name") << "" << true;
}

void tst_PatientInfoWidget::contextMenuOnlyForAddedTests()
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
    // The slot takes a point in the view, and the middle of the name cell stands for a right click
    // there.
    const QRect cell = m_page->m_testView->visualRect(tests()->index(0, 2));
    m_page->showContextMenu(cell.center());
    QCOMPARE(m_page->m_testMenu->isVisible(), menu);
    if (menu) {
        // The first action of the menu deletes the row, and the table has to be empty afterwards.
        m_page->m_testMenu->actions().constFirst()->trigger();
        // The menu was opened by the slot and would stay open over the following cases.
        m_page->m_testMenu->hide();
        QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 0);
    }
}

void tst_PatientInfoWidget::showAllUnticksEverything()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    // Another year and another machine, so the list can only hold both when the day no longer
    // limits it.
    QVERIFY(insertSample(local(2023, 1, 2, 9, 0, 0), "000002"));
    setDay(QDate(2024, 5, 6));
    select(0);
    m_page->m_tickAllBox->setChecked(true);
    // The list grows here. A tick-all box left ticked would claim samples that nobody ticked.
    m_page->showAll();
    QCOMPARE(listed().size(), 2);
    QCOMPARE(patients()->checkedRows(), QList<int>());
    QVERIFY(!m_page->m_tickAllBox->isChecked());
    QVERIFY(!m_page->m_saveButton->isEnabled());
    // The way back to a single day has to stay open.
    QVERIFY(m_page->m_dayButton->isEnabled());
    // Nothing is current: Save writes nothing.
    m_page->save();
    // No upload mark was set to 1, so no sample was written.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Upload_Wire = '1'"), 0);
}

void tst_PatientInfoWidget::languageDecidesIdCardAndLis_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chinese");
    // Empty where the text on the button is not checked.
    QTest::addColumn<QString>("saveText");
    QTest::addColumn<int>("buttonPoints");
    QTest::newRow("zh") << "zh" << true << QString::fromUtf8("保存") << 12;
    QTest::newRow("en") << "en" << false << "Save" << 12;
    // The Italian page uses smaller letters on its buttons, 8 points instead of 12.
    QTest::newRow("it") << "it" << false << QString() << 8;
}

void tst_PatientInfoWidget::languageDecidesIdCardAndLis()
{
    QFETCH(QString, language);
    QFETCH(bool, chinese);
    QFETCH(QString, saveText);
    QFETCH(int, buttonPoints);
    QTranslator translator;
    // The translation is taken from the build directory named by the environment. It may be
    // missing: the English text is then not compared, while the Chinese one is the source text and
    // needs no translation.
    const QString qm = QString::fromLocal8Bit(qgetenv("VEXALINE_BUILD_DIR"))
        + QStringLiteral("/Lang/%1/tolvaris_%1.qm").arg(language);
    const bool translated = translator.load(qm);
    if (translated)
        QCoreApplication::installTranslator(&translator);
    makePage(language);
    QCOMPARE(m_page->m_idCardEdit->isVisible(), chinese);
    QCOMPARE(m_page->m_idCardLabel->isVisible(), chinese);
    QCOMPARE(m_page->m_uploadLisButton->isVisible(), chinese);
    // Column 3 holds the Chinese names of the tests, which only the Chinese page shows.
    QCOMPARE(m_page->m_testView->isColumnHidden(3), !chinese);
    QCOMPARE(m_page->m_saveButton->font().pointSize(), buttonPoints);
    QCOMPARE(m_page->m_mergeButton->font().pointSize(), buttonPoints);
    if (!saveText.isEmpty() && (translated || chinese))
        QCOMPARE(m_page->m_saveButton->text(), saveText);
    // Only when a directory is named in the environment: fills the page with one sample and saves
    // a picture of it for each language.
    if (!qEnvironmentVariableIsEmpty("VEXALINE_SCREENSHOT_DIR")) {
        QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
        QVERIFY(insertTest(local(2024, 5, 6, 9, 0, 0), "000001", 1, "ALT", 55, 0, 40, "U/L"));
        setDay(QDate(2024, 5, 6));
        select(0);
        m_page->grab().save(qEnvironmentVariable("VEXALINE_SCREENSHOT_DIR")
                            + QStringLiteral("/patient-page-%1.png").arg(language));
    }
    // The page goes before the translator, because removing a translator sends a language change
    // to the widgets that are still there.
    m_page.reset();
    QCoreApplication::removeTranslator(&translator);
}

QTEST_MAIN(tst_PatientInfoWidget)
#include "tst_patientinfowidget.moc"
