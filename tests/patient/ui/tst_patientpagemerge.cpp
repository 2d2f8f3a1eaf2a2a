/*
 * Drives merging and deleting of ticked samples on a patient page, then checks the database rows,
 * the list, the ticks, the current sample and the message boxes. Each case builds the page with
 * makePage, puts samples straight into the tables and calls setDay only afterwards, so the listed
 * day already holds them. The ticks choose what mergeTicked or deleteTicked works on. A
 * MessageBoxCatcher answers and records the boxes, so it has to exist before the step that raises
 * one. Refusals by the database are staged with refuseWhen, after the inserts.
 */
#include "PatientPageFixture.h"

#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "links/LISComInterface.h"
#include "patient/ShanghaiTime.h"
#include "patient/ui/PatientListView.h"
#include "widgets/SqlLineEdit.h"

#include "MessageBoxCatcher.h"
#include "PatientFixture.h"
#include "PtyPair.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace PatientFixture;

// Merge and delete of the ticked samples on the patient page.
class tst_PatientPageMerge : public PatientPageFixture
{
    Q_OBJECT
private slots:
    // QtTest calls init and cleanup around every test function and every data row, while
    // cleanupTestCase runs once at the very end. The row counts checked below rely on each case
    // starting from empty tables.
    void init() { initCase(); }
    void cleanup() { cleanupCase(); }
    void cleanupTestCase() { cleanupAll(); }

    void mergeNeedsTwoSamples();
    void mergeStoresNewSampleAndMakesItCurrent();
    void mergeTwiceGivesTwoSamples();
    void mergeIntoTheNextDayIsStoredButNotListed();
    void mergeIsStoredWholeOrNotAtAll();
    void theMergedSampleAndItsSourceReadApart_data();
    void theMergedSampleAndItsSourceReadApart();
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
};

void tst_PatientPageMerge::mergeNeedsTwoSamples()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    // One tick is below the minimum of two, so the merge must end at the notice and leave the
    // single row alone.
    tick(0);
    MessageBoxCatcher boxes;
    m_page->mergeTicked();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QString::fromUtf8("提示"));
    QCOMPARE(boxes.last().text, QString::fromUtf8("请选择两个以上检验病例"));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 1);
}

void tst_PatientPageMerge::mergeStoresNewSampleAndMakesItCurrent()
{
    makePage();
    const qint64 older = local(2024, 5, 6, 9, 0, 0);
    const qint64 newer = local(2024, 5, 6, 10, 0, 0);
    // The samples are given different unit types, and only the newer gets a panel and an identity
    // number, so the checks below can tell which source a field came from.
    QVERIFY(insertSample(older, "000001", {{"Unit_Type", "SI"}}));
    QVERIFY(insertSample(newer, "000002", {{"Unit_Type", "Common"}, {"Panel_ID", 9},
                                           {"Patient_Idcard", "110105194912310021"}}));
    // GLU stands in both samples in different units, ALT in the older one alone. That covers
    // conversion, averaging and a test taken over from a single source.
    QVERIFY(insertTest(older, "000001", 1, "GLU", 5.0, 3.9, 6.1, "mmol/L"));
    QVERIFY(insertTest(older, "000001", 2, "ALT", 20, 0, 40, "U/L"));
    QVERIFY(insertTest(newer, "000002", 1, "GLU", 108, 70, 110, "mg/dL"));
    setDay(QDate(2024, 5, 6));
    tickAllBox()->setChecked(true);
    m_page->mergeTicked();

    // The merged sample takes the newest source's time plus one second, and its machine number:
    // here 10:00:01 under 000002.
    const qint64 merged = newer + 1;
    QCOMPARE(field(merged, "000002", "Unit_Type"), QStringLiteral("Common"));
    QCOMPARE(field(merged, "000002", "Panel_ID"), QStringLiteral("9"));
    QCOMPARE(field(merged, "000002", "Patient_Idcard"), QStringLiteral("110105194912310021"));
    QCOMPARE(field(merged, "000002", "Patient_Name"), QStringLiteral("Li Lei"));
    const QString uid = SampleKey::patientUid(merged, "000002");
    // Two rows, not three: the two GLU results become one and ALT is carried over.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?", {uid}), 2);
    // The older 5.0 mmol/L is 90 mg/dL in the newer sample's unit (factor 18), and the mean of 90
    // and 108 is 99.
    QCOMPARE(value("SELECT Test_Result FROM Table_PatientTest WHERE Patient_UID = ? AND "
                   "Test_Name = 'GLU'", {uid}).toDouble(), 99.0);
    QCOMPARE(value("SELECT Test_Unit FROM Table_PatientTest WHERE Patient_UID = ? AND "
                   "Test_Name = 'GLU'", {uid}).toString(), QStringLiteral("mg/dL"));
    // The merged samples stay as they were.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 5);
    // The new sample is the only tick and the current sample.
    QCOMPARE(tickedRows(), QList<int>{rowOf(merged, "000002")});
    QCOMPARE(m_page->currentSample(), (SampleKey{merged, "000002"}));
    // The test table follows the current sample, so it now shows the merged GLU and ALT.
    QCOMPARE(tests()->rowCount(), 2);
}

void tst_PatientPageMerge::mergeTwiceGivesTwoSamples()
{
    makePage();
    const qint64 older = local(2024, 5, 6, 9, 0, 0);
    const qint64 newer = local(2024, 5, 6, 10, 0, 0);
    // Both sources share one machine number, so only their times keep the two keys apart.
    QVERIFY(insertSample(older, "000001"));
    QVERIFY(insertSample(newer, "000001"));
    QVERIFY(insertTest(older, "000001", 1, "ALT", 10));
    QVERIFY(insertTest(newer, "000001", 1, "ALT", 30));
    setDay(QDate(2024, 5, 6));
    for (int i = 0; i < 2; ++i) {
        // The first merge leaves its own result as the only tick. Without clearing it, the second
        // pass would merge three samples. The rows are looked up by key because the merged sample,
        // being the newest, pushes the sources down the list.
        patients()->clearTicks();
        tick(rowOf(older, "000001"));
        tick(rowOf(newer, "000001"));
        m_page->mergeTicked();
    }
    // Two sources and two merged samples. The first merge takes 10:00:01; that key is then in use,
    // so the second moves on to 10:00:02 instead of replacing it.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 4);
    for (qint64 time : {newer + 1, newer + 2}) {
        const QString uid = SampleKey::patientUid(time, "000001");
        // ALT stood in both sources, so each merged sample holds it once.
        QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?", {uid}),
                 1);
    }
}

void tst_PatientPageMerge::mergeIntoTheNextDayIsStoredButNotListed()
{
    makePage();
    const qint64 late = local(2024, 5, 6, 23, 59, 58);
    // The newest source stands in the last second of 6 May, so one second more puts the merged
    // sample at 00:00:00 on 7 May, outside the listed day.
    const qint64 last = local(2024, 5, 6, 23, 59, 59);
    QVERIFY(insertSample(late, "000001"));
    QVERIFY(insertSample(last, "000001"));
    setDay(QDate(2024, 5, 6));
    tick(0);
    tick(1);
    m_page->mergeTicked();
    // Reading a field back under the new key shows that the row was stored although the page does
    // not list it.
    QCOMPARE(field(last + 1, "000001", "Machine_ID"), QStringLiteral("000001"));
    QCOMPARE(listed().size(), 2);
    // The sources lose their ticks all the same. With no listed row for the merged sample, the
    // page has no current sample rather than falling back to a source.
    QCOMPARE(tickedRows(), QList<int>());
    QVERIFY(!m_page->currentSample().isValid());
}

void tst_PatientPageMerge::mergeIsStoredWholeOrNotAtAll()
{
    makePage();
    const qint64 older = local(2024, 5, 6, 9, 0, 0);
    const qint64 newer = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(older, "000001"));
    QVERIFY(insertSample(newer, "000001"));
    // The sources must be complete before the trigger below is set, as it would refuse their AST
    // rows too.
    for (qint64 time : {older, newer}) {
        QVERIFY(insertTest(time, "000001", 1, "ALT", 10));
        QVERIFY(insertTest(time, "000001", 2, "AST", 20));
    }
    // The engine refuses the merged sample's second test.
    QVERIFY(refuseWhen("BEFORE INSERT ON Table_PatientTest WHEN NEW.Test_Name = 'AST'"));
    setDay(QDate(2024, 5, 6));
    // Ticks both rows, runs the merge and hands back the text of the box that it raised.
    const QString box = tickAllAndPress(&PatientInfoWidget::mergeTicked);
    QCOMPARE(box, QString::fromUtf8("样本未保存: 数据库没有接受这一操作, 数据保持原样。请再试一次; "
                                    "如果仍然失败, 请联系技术支持并提供日志文件。"));
    // Neither the merged row nor its first test stays behind.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?",
                   {SampleKey::patientUid(newer + 1, "000001")}),
             0);
    QCOMPARE(listed().size(), 2);
}

void tst_PatientPageMerge::theMergedSampleAndItsSourceReadApart_data()
{
    QTest::addColumn<QString>("asked"); // the box that names them: "delete" or "lis"
    // These words are compared literally in the test, where anything other than "lis" takes the
    // delete path.
    QTest::newRow("the delete question") << "delete";
    QTest::newRow("the LIS notice") << "lis";
}

void tst_PatientPageMerge::theMergedSampleAndItsSourceReadApart()
{
    // A merge's sample stands a second after its newest source, of the same analyzer and
    // patient: a box that names both tells them apart.
    QFETCH(QString, asked);
    makePage();
    // With sources at 12:40:00 and 13:02:00 the merged sample stands at 13:02:01.
    const qint64 older = local(2024, 12, 18, 12, 40, 0);
    const qint64 newer = local(2024, 12, 18, 13, 2, 0);
    for (qint64 time : {older, newer})
        QVERIFY(insertSample(time, "RA0001", {{"Patient_Name", QString::fromUtf8("林娜")}}));
    setDay(QDate(2024, 12, 18));
    tick(rowOf(older, "RA0001"));
    tick(rowOf(newer, "RA0001"));
    m_page->mergeTicked();
    QCOMPARE(field(newer + 1, "RA0001", "Patient_Name"), QString::fromUtf8("林娜"));
    // The merge left its result ticked. Starting from no ticks, the newer source and the merged
    // sample are picked by key, the pair that is hardest to tell apart.
    patients()->clearTicks();
    tick(rowOf(newer, "RA0001"));
    tick(rowOf(newer + 1, "RA0001"));
    PtyPair pty;
    // Only the LIS row needs an open port. The slave end of the pseudo-terminal serves as one, so
    // pty has to outlive the close() below.
    if (asked == "lis")
        QVERIFY(LISComInterface::instance()->open(pty.slaveName()));
    // No keeps the delete question from removing anything, so both data rows end with the same
    // three samples.
    MessageBoxCatcher boxes(QMessageBox::No);
    if (asked == "lis") {
        m_page->sendToLis();
        // The notice need not be up when sendToLis returns, so the event loop is kept turning
        // until it is. The delete question, in contrast, has been answered by the time
        // deleteTicked returns.
        QTRY_COMPARE(boxes.count(), 1);
        LISComInterface::instance()->close();
    } else {
        m_page->deleteTicked();
        QCOMPARE(boxes.count(), 1);
    }
    // The seconds carry the difference: with minutes alone both lines would end in 13:02 and read
    // the same.
    const QString source = QStringLiteral("RA0001  ") + QString::fromUtf8("林娜  ")
        + ShanghaiTime::text(newer, "yyyy-MM-dd hh:mm:ss");
    const QString merged = QStringLiteral("RA0001  ") + QString::fromUtf8("林娜  ")
        + ShanghaiTime::text(newer + 1, "yyyy-MM-dd hh:mm:ss");
    // A string list's contains() compares whole entries, so each sample must fill a line of its
    // own, with nothing before or after it.
    const QStringList lines = boxes.last().text.split('\n');
    QVERIFY2(lines.contains(source) && lines.contains(merged), qPrintable(boxes.last().text));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 3);
}

void tst_PatientPageMerge::deleteWithTickAllDeletesTheDay()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    QVERIFY(insertSample(local(2024, 5, 6, 10, 0, 0), "000002"));
    // This sample shares its machine number with a ticked one but belongs to the next day, so it
    // must survive.
    QVERIFY(insertSample(local(2024, 5, 7, 10, 0, 0), "000002"));
    setDay(QDate(2024, 5, 6));
    tickAllBox()->setChecked(true);
    MessageBoxCatcher yes(QMessageBox::Yes);
    m_page->deleteTicked();
    QCOMPARE(listed().size(), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 1);
    // With the day's list empty, the tick-all box must not stay ticked.
    QVERIFY(!tickAllBox()->isChecked());
}

void tst_PatientPageMerge::deleteRemovesExactlyTheTicked()
{
    makePage();
    QList<qint64> times;
    for (int i = 0; i < 5; ++i) {
        times << local(2024, 5, 6, 14 - i, 0, 0); // row i after the newest-first sort
        QVERIFY(insertSample(times.last(), "000001"));
        QVERIFY(insertTest(times.last(), "000001", 1, "ALT", i + 1));
        QVERIFY(insertTest(times.last(), "000001", 2, "AST", i + 1));
    }
    setDay(QDate(2024, 5, 6));
    // Rows 1, 3 and 4 are the 13:00, 11:00 and 10:00 samples. A gap and a neighbouring pair would
    // reveal a delete that loses its place as rows disappear.
    for (int row : {1, 3, 4})
        tick(row);
    MessageBoxCatcher yes(QMessageBox::Yes);
    m_page->deleteTicked();
    QCOMPARE(listed(), (QList<SampleKey>{{times.at(0), "000001"}, {times.at(2), "000001"}}));
    // The two samples left, 14:00 and 12:00, keep two tests each.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 4);
    for (int i : {1, 3, 4}) {
        QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?",
                       {SampleKey::patientUid(times.at(i), "000001")}),
                 0);
    }
    QCOMPARE(tickedRows(), QList<int>());
    // No result of a deleted sample may linger in the test table.
    QCOMPARE(tests()->rowCount(), 0);
}

void tst_PatientPageMerge::deleteWithNothingTicked()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    MessageBoxCatcher boxes;
    m_page->deleteTicked();
    // One box in all: the notice comes in place of the delete question, not after it.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().text, QString::fromUtf8("没有病例可以删除"));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 1);
}

void tst_PatientPageMerge::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps every sample") << false;
    QTest::newRow("Yes deletes the ticked") << true;
}

void tst_PatientPageMerge::deleteAsksFirst()
{
    QFETCH(bool, yes);
    makePage();
    // With one test per sample both tables count alike: 4 at the start, and 1 once rows 0, 2 and 3
    // are deleted.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(insertSample(local(2024, 5, 6, 9 + i, 0, 0), "000001"));
        QVERIFY(insertTest(local(2024, 5, 6, 9 + i, 0, 0), "000001", 1, "ALT", 10));
    }
    setDay(QDate(2024, 5, 6));
    for (int row : {0, 2, 3})
        tick(row);
    MessageBoxCatcher boxes(yes ? QMessageBox::Yes : QMessageBox::No);
    m_page->deleteTicked();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().icon, QMessageBox::Question);
    QVERIFY2(boxes.last().text.contains(QString::fromUtf8("3 个样本")),
             qPrintable(boxes.last().text));
    QCOMPARE(boxes.last().buttons.size(), 2);
    // The expected label is read from a throwaway box with a No button, so the check holds
    // whatever text Qt gives that button in the current language.
    QCOMPARE(boxes.last().defaultButton,
             QMessageBox(QMessageBox::Question, "", "", QMessageBox::No)
                 .button(QMessageBox::No)->text());
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), yes ? 1 : 4);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), yes ? 1 : 4);
}

void tst_PatientPageMerge::noToTheDeleteQuestionLeavesThePage_data()
{
    // Each word stands for one mouse click: "all" is the tick-all box, a sample's name is its
    // tick, and a leading minus marks a tick that is already set, which the click takes away.
    QTest::addColumn<QString>("ticks");
    QTest::newRow("the tick-all box ticked") << "all";
    QTest::newRow("two rows ticked by hand") << "nine eleven";
    QTest::newRow("the tick-all box ticked, then one row unticked") << "all -ten";
}

void tst_PatientPageMerge::noToTheDeleteQuestionLeavesThePage()
{
    QFETCH(QString, ticks);
    makePage();
    // Each key doubles as the patient name. A QHash has no fixed order, so the samples go in in
    // any order and their rows are always found by key.
    const QHash<QString, SampleKey> samples = {
        {"nine", {local(2024, 5, 6, 9, 0, 0), "000001"}},
        {"ten", {local(2024, 5, 6, 10, 0, 0), "000001"}},
        {"eleven", {local(2024, 5, 6, 11, 0, 0), "000002"}},
    };
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        QVERIFY(insertSample(it.value().chkDatetime, it.value().machineId,
                             {{"Patient_Name", it.key()}}));
        QVERIFY(insertTest(it.value().chkDatetime, it.value().machineId, 1, "ALT", 10));
    }
    setDay(QDate(2024, 5, 6));
    // The clicks and keys below go to the page's widgets, so its window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const SampleKey ten = samples.value("ten");
    // The row is chosen before the typing, so the form holds "ten" and its name becomes "ten
    // typed", a change not yet saved.
    clickRow(ten);
    QTest::keyClicks(nameEdit(), " typed");
    for (const QString &tick : ticks.split(' ')) {
        if (tick == "all")
            QTest::mouseClick(tickAllBox(), Qt::LeftButton);
        else
            clickTick(samples.value(tick.startsWith('-') ? tick.mid(1) : tick));
    }
    const QList<int> ticked = tickedRows();
    // "all" leaves three ticks, "nine eleven" two, and "all -ten" 3 - 1 = 2.
    QCOMPARE(ticked.size(), ticks == "all" ? 3 : 2);
    const bool tickAll = tickAllBox()->isChecked();
    // Unticking a single row also unticks the tick-all box, so it stays on for "all" alone.
    QCOMPARE(tickAll, ticks == "all");
    const int currentRow = patientView()->currentIndex().row();
    QCOMPARE(currentRow, rowOf(ten.chkDatetime, ten.machineId));

    {
        // The block ends this catcher's life before the Yes catcher below takes over.
        MessageBoxCatcher no(QMessageBox::No);
        // In "nine eleven" and "all -ten" the shown sample is not among the ticked, so the delete
        // question is the only box.
        QTest::mouseClick(deleteButton(), Qt::LeftButton);
        // A delete that takes the shown sample first asks about the typing in its form
        // (answered with its default, 保存).
        QCOMPARE(no.count(), ticks == "all" ? 2 : 1);
        QCOMPARE(no.last().icon, QMessageBox::Question);
    }
    // Everything as it was: the samples, their ticks, the tick-all box, the row, the form.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 3);
    QCOMPARE(tickedRows(), ticked);
    QCOMPARE(tickAllBox()->isChecked(), tickAll);
    QCOMPARE(patientView()->currentIndex().row(), currentRow);
    QCOMPARE(m_page->currentSample(), ten);
    QCOMPARE(nameEdit()->text(), QStringLiteral("ten typed"));
    QCOMPARE(tests()->rowCount(), 1);
    // Ticked as they stand, Yes then deletes them.
    MessageBoxCatcher yes(QMessageBox::Yes);
    QTest::mouseClick(deleteButton(), Qt::LeftButton);
    // With all three ticked nothing is left (3 - 3); otherwise only "ten" is (3 - 2).
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), 3 - ticked.size());
}

void tst_PatientPageMerge::deleteQuestionBreaksBetweenSentences_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("samples");
    // Three samples is the most that the question names in full; twelve also needs the "…" line.
    QTest::newRow("zh, 3") << "zh" << 3;
    QTest::newRow("zh, 12") << "zh" << 12;
}

void tst_PatientPageMerge::deleteQuestionBreaksBetweenSentences()
{
    // A box wraps Chinese between any two characters: left to itself it cut "恢复" in two.
    QFETCH(QString, language);
    QFETCH(int, samples);
    makePage(language);
    for (int i = 0; i < samples; ++i)
        QVERIFY(insertSample(local(2024, 5, 6, 9, i, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    for (int row = 0; row < samples; ++row)
        tick(row);
    MessageBoxCatcher boxes(QMessageBox::No);
    m_page->deleteTicked();
    QCOMPARE(boxes.count(), 1);
    const MessageBoxCatcher::Box box = boxes.last();
    const QStringList sentences = box.text.split(QLatin1Char('\n'));
    // The question, the first three samples by analyzer, name and check time (newest first,
    // as listed), "…" for more, and the two sentences of what it costs.
    QStringList expected{QString::fromUtf8("确定删除勾选的 %1 个样本吗?").arg(samples)};
    // Counts down from the newest: for 12 samples i is 11, 10, 9, giving 09:11, 09:10 and 09:09.
    // The data rows must have at least three samples, or i would run below zero.
    for (int i = samples - 1; i >= samples - 3; --i) {
        expected << QStringLiteral("000001  Li Lei  ")
                + ShanghaiTime::text(local(2024, 5, 6, 9, i, 0), "yyyy-MM-dd hh:mm:ss");
    }
    if (samples > 3)
        expected << QString::fromUtf8("…");
    expected << QString::fromUtf8("样本的全部检验结果将一并删除。")
             << QString::fromUtf8("删除后无法恢复。");
    // That makes six lines for 3 samples and seven for 12.
    QCOMPARE(sentences, expected);
    // The lines as the box lays them out must equal the lines of the text, which means that no
    // sentence was wrapped.
    QVERIFY2(box.textLines == sentences, qPrintable(box.textLines.join('|')));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo"), samples);
}

void tst_PatientPageMerge::deleteThatFailsIsReported_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::newRow("the sample's row")
        << "BEFORE DELETE ON Table_PatientInfo WHEN old.Patient_Name = 'Kept'";
    // The sample stays whole with its tests; removing its row alone would orphan them.
    QTest::newRow("the sample's tests")
        << QStringLiteral("BEFORE DELETE ON Table_PatientTest WHEN old.Patient_UID = '%1'")
               .arg(SampleKey::patientUid(local(2024, 5, 6, 9, 0, 0), "000001"));
}

void tst_PatientPageMerge::deleteThatFailsIsReported()
{
    QFETCH(QString, refusal);
    makePage();
    // The second trigger is built in the data function from this same time and machine number. If
    // the two drift apart, it matches nothing and the delete goes through.
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    // The first trigger picks out its sample by this name; the other sample must not carry it.
    QVERIFY(insertSample(nine, "000001", {{"Patient_Name", "Kept"}}));
    QVERIFY(insertSample(ten, "000001"));
    QVERIFY(insertTest(nine, "000001", 1, "ALT", 10));
    QVERIFY(insertTest(ten, "000001", 1, "ALT", 20));
    // The engine refuses to remove one of them.
    QVERIFY(refuseWhen(refusal));
    setDay(QDate(2024, 5, 6));
    tickAllBox()->setChecked(true);
    MessageBoxCatcher boxes(QMessageBox::Yes);
    m_page->deleteTicked();
    // The question, then the refusal.
    QCOMPARE(boxes.count(), 2);
    // In the operator's words: the engine's stay in the log.
    QCOMPARE(boxes.last().text,
             QString::fromUtf8("样本未删除: 数据库没有接受这一操作, 数据保持原样。请再试一次; "
                               "如果仍然失败, 请联系技术支持并提供日志文件。"));
    // The 10:00 sample is gone while the 09:00 one stays, so a refusal holds back its own sample
    // and does not undo the other's deletion.
    QCOMPARE(listed(), (QList<SampleKey>{{nine, "000001"}}));
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest WHERE Patient_UID = ?",
                   {SampleKey::patientUid(nine, "000001")}),
             1);
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientTest"), 1);
    QCOMPARE(patients()->record(0).name, QStringLiteral("Kept"));
}

// Supplies main() with an application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_PatientPageMerge)
#include "tst_patientpagemerge.moc"
