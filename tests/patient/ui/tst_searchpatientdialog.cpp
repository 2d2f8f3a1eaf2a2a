/*
 * Runs the search dialogs against a new database for each test and checks what the patient list
 * holds afterwards. A test inserts its samples and results first, sets the dialog's fields through
 * its widgets, starts the search by a click or by search(), and then reads the rows back from the
 * patient list model. That model is the shared state: the dialog filters it, and the helpers read
 * it through AccessInterface. Modal windows block the click that opens them, so whatever answers
 * them has to be in place before that click.
 */
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "widgets/SqlLineEdit.h"
#include "patient/ui/SearchDialog.h"
#include "patient/ui/SearchOpener.h"
#include "patient/ui/SearchPatientDialog.h"

#include "ModalAnswer.h"
#include "PatientFixture.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// A fixed day keeps the inserted rows and the searched range independent of the date on which the
// tests run.
const QDate kDay(2024, 6, 14);

// Takes the time in this computer's zone, so a sample at 9:00 falls on the given day wherever the
// tests run. The result is in seconds, the unit in which the tests insert and compare sample
// times.
qint64 localTime(const QDate &day, const QTime &time)
{
    return QDateTime(day, time).toSecsSinceEpoch();
}

// Opens a plain modal window for each QC button, as the shell's opener opens the QC pages.
class RecordingOpener final : public SearchOpener
{
public:
    void openQcChart(QWidget *parent) override { open(parent, QStringLiteral("chart")); }
    void openQcSearch(QWidget *parent) override { open(parent, QStringLiteral("search")); }

    // Both lists grow by one entry per call, so the same index in each belongs to the same button
    // press.
    QStringList opened;
    QList<QWidget *> parents;

private:
    void open(QWidget *parent, const QString &what)
    {
        // Recorded before exec(), which returns when the window has been closed.
        opened << what;
        parents << parent;
        QDialog window(parent);
        // Closed as soon as its own event loop runs, as an operator closes it.
        QTimer::singleShot(0, &window, &QDialog::reject);
        // The zero timer set above fires inside this nested loop. Set after exec() it would come
        // too late, and the click that led here would never return.
        window.exec();
    }
};

// Sorted, so that a comparison depends on which samples are listed and not on the order of the
// model.
QList<qint64> listedTimes()
{
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    QList<qint64> times;
    for (int row = 0; row < patients->rowCount(); ++row)
        times << patients->sampleKey(row).chkDatetime;
    std::sort(times.begin(), times.end());
    return times;
}

// One column of the listed rows, sorted; an empty list when the filter was refused.
QStringList listedValues(const char *column)
{
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    // A refused filter comes back as one entry with the filter's text, so it cannot pass for a
    // search without matches, and a failing comparison prints the filter.
    if (patients->isRefused())
        return {QStringLiteral("refused: ") + patients->filter()};
    QStringList values;
    for (int row = 0; row < patients->rowCount(); ++row)
        values << patients->record(row).fields().value(QLatin1String(column)).toString();
    values.sort();
    return values;
}

} // namespace

// The result search hub and the patient search on a real database: what each button opens,
// and what the patient page lists after a search.
class tst_SearchPatientDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hubButtonsInOrder();
    void qcWindowsReturnToTheHub();
    void searchClosesBothAndListsTheMatches();
    void closingWithoutSearchKeepsThePage();
    void sameDayInThisZone();
    void nameWithAQuote();
    void resultBoundsAreExclusive();
    void testWithoutMatchListsNothing();
    void testResultOfTheListedSample_data();
    void testResultOfTheListedSample();
    void sexInEveryLanguage_data();
    void sexInEveryLanguage();
    void listsHoldEveryDeviceSexAndTest();

private:
    void setDays(SearchPatientDialog &dialog, const QDate &from, const QDate &to);
    static void chooseText(QComboBox *box, const QString &text);
    // Owned here and replaced for each test and each data row, so no rows are carried over from
    // one to the next.
    std::unique_ptr<TestDatabase> m_db;
};

void tst_SearchPatientDialog::init()
{
    // The Chinese texts expected by the tests below rest on this language; sexInEveryLanguage
    // replaces the database to use others.
    m_db = std::make_unique<TestDatabase>("zh");
    QVERIFY(m_db->db()->isOpen());
}

void tst_SearchPatientDialog::cleanup()
{
    // Released here because the test object outlives the single tests. Otherwise init() would
    // build the next database while the old one still exists.
    m_db.reset();
}

void tst_SearchPatientDialog::setDays(SearchPatientDialog &dialog, const QDate &from,
                                      const QDate &to)
{
    // The range is given as the buttons' own text, in the yyyy/MM/dd form that the dialog itself
    // shows when it opens.
    dialog.m_fromButton->setText(from.toString("yyyy/MM/dd"));
    dialog.m_toButton->setText(to.toString("yyyy/MM/dd"));
}

void tst_SearchPatientDialog::chooseText(QComboBox *box, const QString &text)
{
    const int at = box->findText(text);
    // An absent entry fails with the text that was sought. Passing its -1 on to setCurrentIndex
    // would just clear the selection.
    QVERIFY2(at >= 0, qPrintable(text));
    box->setCurrentIndex(at);
}

void tst_SearchPatientDialog::hubButtonsInOrder()
{
    RecordingOpener opener;
    SearchDialog hub(&opener);
    hub.show();
    // The positions compared below are reliable once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&hub));
    QCOMPARE(hub.windowTitle(), QString::fromUtf8("结果查询"));
    // Listed in the expected order from left to right, which the loop below checks pair by pair.
    const QList<QPushButton *> buttons{hub.patientButton(), hub.qcSearchButton(),
                                       hub.qcChartButton()};
    QCOMPARE(buttons.at(0)->text(), QString::fromUtf8("病患查询"));
    QCOMPARE(buttons.at(1)->text(), QString::fromUtf8("质控查询"));
    QCOMPARE(buttons.at(2)->text(), QString::fromUtf8("质控图"));
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->objectName(), QString("ButtonAreaObject"));
        if (i > 0) {
            // QRect::right() is the last pixel inside the button. With a left edge at 32 and a
            // width of 100 it is 131, so the next button may start at 147 or later, which leaves
            // at least 15 free pixels between them.
            QVERIFY(buttons.at(i)->geometry().left()
                    >= buttons.at(i - 1)->geometry().right() + 16);
            QCOMPARE(buttons.at(i)->geometry().top(), buttons.at(0)->geometry().top());
        }
    }
    QCOMPARE(buttons.at(0)->geometry().left(), 32);

    // Without an opener the QC windows cannot be had: their buttons say so.
    SearchDialog alone(nullptr);
    QVERIFY(alone.patientButton()->isEnabled());
    QVERIFY(!alone.qcChartButton()->isEnabled());
    QVERIFY(!alone.qcSearchButton()->isEnabled());
}

void tst_SearchPatientDialog::qcWindowsReturnToTheHub()
{
    RecordingOpener opener;
    // Created on the heap because closing it leads to its deletion; the QPointer turns null at
    // that moment and makes the deletion visible.
    QPointer<SearchDialog> hub = new SearchDialog(&opener);
    hub->show();
    // Returns after the opener's window has been closed again, so the second click finds the hub
    // free.
    QTest::mouseClick(hub->qcChartButton(), Qt::LeftButton);
    QTest::mouseClick(hub->qcSearchButton(), Qt::LeftButton);
    QCOMPARE(opener.opened, (QStringList{"chart", "search"}));
    QCOMPARE(opener.parents, (QList<QWidget *>{hub.data(), hub.data()}));
    QVERIFY(hub->isVisible());
    hub->close();
    // A deferred deletion waits for an event loop, and none runs here after close(), so the
    // pending deletions are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(hub.isNull()); // the hub deletes itself when closed
}

void tst_SearchPatientDialog::searchClosesBothAndListsTheMatches()
{
    // Both samples share the machine and the day, so the name is what separates them in the search
    // below.
    const qint64 t1 = localTime(kDay, QTime(9, 0));
    const qint64 t2 = localTime(kDay, QTime(10, 0));
    QVERIFY(PatientFixture::insertSample(t1, "A00123", {{"Patient_Name", "Han"}}));
    QVERIFY(PatientFixture::insertSample(t2, "A00123", {{"Patient_Name", "Li"}}));
    // The result belongs to the sample that will be found. The empty test list at the end
    // therefore does not come from a lack of stored results.
    QVERIFY(PatientFixture::insertTest(t1, "A00123", 1, "ALT", 30));
    PatientListModel *patients = m_db->db()->patientListModel();
    PatientTestSqlTableModel *tests = m_db->db()->patientTestModel();
    // Everything is listed and ticked first, so that the search has ticks and test rows to clear.
    patients->setFilter(QString());
    patients->tickAll();
    tests->setFilter(QString());
    QVERIFY(tests->select());
    QCOMPARE(tests->rowCount(), 1);

    RecordingOpener opener;
    QPointer<SearchDialog> hub = new SearchDialog(&opener);
    hub->show();
    bool searched = false;
    // Has to exist before the click below, which blocks in the modal search until this handler has
    // closed it.
    ModalAnswer<SearchPatientDialog> answer([&](SearchPatientDialog *search) {
        setDays(*search, kDay, kDay);
        search->m_nameEdit->setText("Han");
        QTest::mouseClick(search->m_queryButton, Qt::LeftButton);
        // Set after the query click, so it proves that the handler ran to its end.
        searched = true;
    });
    QTest::mouseClick(hub->patientButton(), Qt::LeftButton);
    QVERIFY(searched);
    // The deletion may still be pending at this point, so a hidden hub counts as closed just as a
    // deleted one does.
    QVERIFY(!hub || !hub->isVisible());
    QCOMPARE(listedTimes(), (QList<qint64>{t1}));
    QCOMPARE(tests->rowCount(), 0);
    QCOMPARE(tests->filter(), QString("Patient_UID = ''"));
    // Ticks from the earlier list must not survive, since they could refer to samples that are no
    // longer shown.
    QVERIFY(!patients->hasTicks());
}

void tst_SearchPatientDialog::closingWithoutSearchKeepsThePage()
{
    QVERIFY(PatientFixture::insertSample(localTime(kDay, QTime(9, 0)), "A00123"));
    QVERIFY(PatientFixture::insertSample(localTime(kDay, QTime(9, 5)), "B00456"));
    PatientListModel *patients = m_db->db()->patientListModel();
    // Hides one of the two samples, so a page that was listed anew without this filter would show
    // two rows instead of one.
    patients->setFilter("Machine_ID = 'B00456'");

    RecordingOpener opener;
    // Can live on the stack because this test never closes it; a closed hub deletes itself.
    SearchDialog hub(&opener);
    hub.show();
    ModalAnswer<SearchPatientDialog> answer(
        [](SearchPatientDialog *search) { search->reject(); });
    QTest::mouseClick(hub.patientButton(), Qt::LeftButton);
    QVERIFY(answer.answered());
    QVERIFY(hub.isVisible());
    QCOMPARE(patients->filter(), QString("Machine_ID = 'B00456'"));
    QCOMPARE(patients->rowCount(), 1);
}

void tst_SearchPatientDialog::sameDayInThisZone()
{
    // The test runs under zones far from the analyzers' +8: the day is this computer's day.
    const qint64 first = kDay.startOfDay().toSecsSinceEpoch();
    // Taken from the start of the next day rather than by adding 86400 seconds, which would be
    // wrong on a day when the clocks change.
    const qint64 last = kDay.addDays(1).startOfDay().toSecsSinceEpoch() - 1;
    // One second before the day, its first second, twelve hours later, its last second and one
    // second after it. The middle three belong to the day.
    for (qint64 time : {first - 1, first, first + 43200, last, last + 1})
        QVERIFY(PatientFixture::insertSample(time, "A00123"));
    SearchPatientDialog search;
    setDays(search, kDay, kDay);
    search.search();
    QCOMPARE(listedTimes(), (QList<qint64>{first, first + 43200, last}));
}

void tst_SearchPatientDialog::nameWithAQuote()
{
    const qint64 t = localTime(kDay, QTime(8, 0));
    QVERIFY(PatientFixture::insertSample(t, "A00123", {{"Patient_Name", "O'Brien"}}));
    // The two near misses, one without the quote and one with more text behind it, show that the
    // whole name has to match.
    QVERIFY(PatientFixture::insertSample(t + 60, "A00123", {{"Patient_Name", "OBrien"}}));
    QVERIFY(PatientFixture::insertSample(t + 120, "A00123", {{"Patient_Name", "O'Brien x"}}));
    SearchPatientDialog search;
    setDays(search, kDay, kDay);
    search.m_nameEdit->setText("O'Brien");
    search.search();
    // A quote put into the filter as it is would end the SQL text early. This check tells a
    // refused filter from a wrong match.
    QVERIFY(!m_db->db()->patientListModel()->isRefused());
    QCOMPARE(listedTimes(), (QList<qint64>{t}));
}

void tst_SearchPatientDialog::resultBoundsAreExclusive()
{
    const qint64 t = localTime(kDay, QTime(8, 0));
    // The search is for ALT between 1 and 5. The results 1 and 5 lie on the bounds and drop out, 3
    // is in range but belongs to AST, and 4.99 at t + 1 remains.
    const double results[] = {1, 4.99, 5, 3};
    for (int i = 0; i < 4; ++i) {
        QVERIFY(PatientFixture::insertSample(t + i, "A00123"));
        QVERIFY(PatientFixture::insertTest(t + i, "A00123", 1, i == 3 ? "AST" : "ALT",
                                           results[i]));
    }
    SearchPatientDialog search;
    setDays(search, kDay, kDay);
    chooseText(search.m_testBox, "ALT");
    search.m_resultFrom->setText("1");
    search.m_resultTo->setText("5");
    search.search();
    QCOMPARE(listedTimes(), (QList<qint64>{t + 1}));
}

void tst_SearchPatientDialog::testWithoutMatchListsNothing()
{
    const qint64 t = localTime(kDay, QTime(8, 0));
    QVERIFY(PatientFixture::insertSample(t, "A00123"));
    QVERIFY(PatientFixture::insertTest(t, "A00123", 1, "ALT", 50));
    SearchPatientDialog search;
    setDays(search, kDay, kDay);
    chooseText(search.m_testBox, "ALT");
    search.m_resultFrom->setText("1");
    search.m_resultTo->setText("5");
    search.search();
    // An empty list would also fit a filter that failed, so that case is ruled out first.
    QVERIFY(!m_db->db()->patientListModel()->isRefused());
    QCOMPARE(listedTimes(), QList<qint64>{});
}

void tst_SearchPatientDialog::testResultOfTheListedSample_data()
{
    QTest::addColumn<QStringList>("samples"); // "machine GLU-result", all in one second
    QTest::addColumn<QString>("device");      // empty: "全部"
    QTest::addColumn<QStringList>("found");
    // The range is 8 to 12 in each row. Here 10 matches and 3 does not, and a result tied to its
    // sample by time alone would list BBBBBB as well.
    QTest::newRow("another analyzer in the same second")
        << QStringList{"AAAAAA 10", "BBBBBB 3"} << "" << QStringList{"AAAAAA"};
    QTest::newRow("machine id of five characters")
        << QStringList{"ABCDE 10"} << "" << QStringList{"ABCDE"};
    // The second id is the first with a zero in front, so comparing padded ids or just their
    // endings would confuse the two.
    QTest::newRow("five characters beside six")
        << QStringList{"ABCDE 10", "0ABCDE 3"} << "" << QStringList{"ABCDE"};
    QTest::newRow("a cloud id on its own device")
        << QStringList{"RV-2024-000017 10", "A00123 3"} << "RV-2024-000017"
        << QStringList{"RV-2024-000017"};
    // The 10 in range belongs to the other analyzer and must not bring in the chosen device's
    // sample, whose own result is 3.
    QTest::newRow("a cloud id, the other analyzer's match")
        << QStringList{"RV-2024-000017 3", "A00123 10"} << "RV-2024-000017" << QStringList{};
    QTest::newRow("both analyzers match")
        << QStringList{"AAAAAA 9", "BBBBBB 11"} << "" << QStringList{"AAAAAA", "BBBBBB"};
}

void tst_SearchPatientDialog::testResultOfTheListedSample()
{
    QFETCH(QStringList, samples);
    QFETCH(QString, device);
    QFETCH(QStringList, found);
    // One time for all samples of a row, which leaves the machine id as the link between a sample
    // and its result.
    const qint64 t = localTime(kDay, QTime(8, 0));
    for (const QString &sample : samples) {
        const QStringList f = sample.split(' ');
        QVERIFY(PatientFixture::insertSample(t, f.at(0)));
        QVERIFY(PatientFixture::insertTest(t, f.at(0), 1, "GLU", f.at(1).toDouble()));
    }
    SearchPatientDialog search;
    setDays(search, kDay, kDay);
    chooseText(search.m_testBox, "GLU");
    // With no device named, the box stays on its first entry, which stands for all devices.
    if (!device.isEmpty())
        chooseText(search.m_deviceBox, device);
    search.m_resultFrom->setText("8");
    search.m_resultTo->setText("12");
    search.search();
    QCOMPARE(listedValues("Machine_ID"), found);
}

void tst_SearchPatientDialog::sexInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("found"); // the stored words of the listed samples, sorted
    const QString male = QString::fromUtf8("男");
    const QString female = QString::fromUtf8("女");
    const QString other = QString::fromUtf8("其他");
    // In the order that listedValues() sorts them, by character code, so the Chinese word comes
    // after the Latin ones.
    const QStringList males = {"Male", "Maschio", "Masculino", male};
    const QStringList females = {"Female", "Feminino", "Femmina", "Mujer", female};
    const QStringList others = {"Altro", "Other", "Otro", "Outros", other};
    QTest::newRow("zh male") << "zh" << male << males;
    QTest::newRow("zh female") << "zh" << female << females;
    QTest::newRow("zh other") << "zh" << other << others;
    QTest::newRow("en male") << "en" << "Male" << males;
    QTest::newRow("en female") << "en" << "Female" << females;
    QTest::newRow("en other") << "en" << "Other" << others;
    QTest::newRow("pt male") << "pt" << "Masculino" << males;
    QTest::newRow("pt other") << "pt" << "Outros" << others;
    QTest::newRow("it female") << "it" << "Femmina" << females;
    QTest::newRow("it other") << "it" << "Altro" << others;
    QTest::newRow("sp female") << "sp" << "Mujer" << females;
    QTest::newRow("sp other") << "sp" << "Otro" << others;
    QTest::newRow("a lab's own entry, only itself")
        << "zh" << QString::fromUtf8("未说明") << QStringList{QString::fromUtf8("未说明")};
}

void tst_SearchPatientDialog::sexInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, chosen);
    QFETCH(QStringList, found);
    // The database from init() goes first, so that two never exist side by side; the new one
    // brings the language of this row.
    m_db.reset();
    m_db = std::make_unique<TestDatabase>(language);
    QVERIFY(m_db->db()->isOpen());
    // Rows as imports and operators in every language leave them, plus a lab's own entry.
    const QStringList stored = {
        QString::fromUtf8("男"), "Male", "Masculino", "Maschio", QString::fromUtf8("女"),
        "Female", "Feminino", "Femmina", "Mujer", QString::fromUtf8("其他"), "Other", "Outros",
        "Altro", "Otro", QString::fromUtf8("未说明"), "", "M", "male"};
    const qint64 t = localTime(kDay, QTime(8, 0));
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(PatientFixture::insertSample(t + i, "A00123", {{"Patient_Sex", stored.at(i)}}));
    // Inserted before the dialog is built, so that its sex box can offer the entry when
    // chooseText() looks for it.
    QSqlQuery own;
    QVERIFY(own.exec(QString::fromUtf8("INSERT INTO Table_PatientSex_ZH (Patient_Sex, Memonic) "
                                       "VALUES ('未说明', 'WSM')")));

    SearchPatientDialog search;
    setDays(search, kDay, kDay);
    chooseText(search.m_sexBox, chosen);
    search.search();
    QCOMPARE(listedValues("Patient_Sex"), found);
}

void tst_SearchPatientDialog::listsHoldEveryDeviceSexAndTest()
{
    // One transaction around the 300 inserts spares a separate commit for each of them.
    QSqlDatabase::database().transaction();
    for (int i = 0; i < 300; ++i) {
        // Thirty samples per machine: i / 30 runs from 0 to 9, so sample 65 gets M00002 and the
        // last one M00009.
        QVERIFY(PatientFixture::insertSample(1700000000 + i,
                                             QStringLiteral("M%1").arg(i / 30, 5, 10, QChar('0'))));
    }
    QSqlDatabase::database().commit();
    PatientListModel *patients = m_db->db()->patientListModel();
    // The list is narrowed to one machine beforehand. A device box filled from the listed rows
    // would offer that one alone, and one that changed the filter to see the others would be
    // caught below.
    patients->setFilter("Machine_ID = 'M00002'");

    SearchPatientDialog search;
    // Ten machines and the leading entry for all of them.
    QCOMPARE(search.m_deviceBox->count(), 11);
    QCOMPARE(search.m_deviceBox->itemText(0), QString::fromUtf8("全部"));
    // Newest first, as the patient list.
    QCOMPARE(search.m_deviceBox->itemText(1), QString("M00009"));
    // Times rise with the machine number, so M00000 is the oldest and comes last.
    QCOMPARE(search.m_deviceBox->itemText(10), QString("M00000"));
    QCOMPARE(patients->filter(), QString("Machine_ID = 'M00002'"));
    QCOMPARE(patients->rowCount(), 30);

    QCOMPARE(search.m_sexBox->itemText(0), QString::fromUtf8("全部"));
    QVERIFY(search.m_sexBox->findText(QString::fromUtf8("男")) > 0);
    QVERIFY(search.m_sexBox->findText(QString::fromUtf8("女")) > 0);
    const QStringList names = m_db->db()->testNameMap().keys();
    // One more than the names, because the entry for all tests comes first; the names start at row
    // 1.
    QCOMPARE(search.m_testBox->count(), names.size() + 1);
    QCOMPARE(search.m_testBox->itemText(1), names.first());
    QCOMPARE(search.m_fromButton->text(), QDate::currentDate().toString("yyyy/MM/dd"));
    QCOMPARE(search.m_fromButton->objectName(), QString("OtherDateTimeBtn"));
}

// Creates the QApplication that the widgets need before the tests run.
QTEST_MAIN(tst_SearchPatientDialog)
#include "tst_searchpatientdialog.moc"
