/*
 * Checks which rows of the patient page and its test list carry a tick after the page or its data
 * changes. Each test builds a page, inserts rows into the database and then sets a day, which
 * lists them. Samples stand newest first, so row numbers shift when a later one arrives.
 */
#include "PatientPageFixture.h"

#include "database/PatientListModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "foundation/AppSetting.h"

#include "PatientFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace PatientFixture;

// The ticks of the patient page: the tick-all box, ticks that belong to samples, and the
// test list's ticks of what goes on the report.
class tst_PatientPageTicks : public PatientPageFixture
{
    Q_OBJECT
private slots:
    void init() { initCase(); }
    void cleanup() { cleanupCase(); }
    void cleanupTestCase() { cleanupAll(); }

    void tickAllAndUntickOne();
    void ticksFollowTheirSamplesThroughAnImport();
    void itemsLeftOutOfTheReportAreUnticked();
    void showAllUnticksEverything();
};

void tst_PatientPageTicks::tickAllAndUntickOne()
{
    makePage();
    for (int i = 0; i < 3; ++i)
        QVERIFY(insertSample(local(2024, 5, 6, 9 + i, 0, 0), "000001"));
    setDay(QDate(2024, 5, 6));
    tickAllBox()->setChecked(true);
    QCOMPARE(tickedRows(), (QList<int>{0, 1, 2}));

    // Unticking one row has to clear the box without touching the others: if the page took the
    // box's own change for an untick-all, rows 0 and 2 would lose their ticks too.
    tick(1, false);
    QVERIFY(!tickAllBox()->isChecked());
    QCOMPARE(tickedRows(), (QList<int>{0, 2}));

    tickAllBox()->setChecked(true);
    tickAllBox()->setChecked(false);
    QCOMPARE(tickedRows(), QList<int>());
}

void tst_PatientPageTicks::ticksFollowTheirSamplesThroughAnImport()
{
    makePage();
    const qint64 nine = local(2024, 5, 6, 9, 0, 0);
    const qint64 ten = local(2024, 5, 6, 10, 0, 0);
    QVERIFY(insertSample(nine, "000001"));
    QVERIFY(insertSample(ten, "000001"));
    setDay(QDate(2024, 5, 6));
    // Nine stands at row 1 here, below ten, and at row 2 once eleven is stored. A tick kept by row
    // number would end up on the ten o'clock sample.
    tick(rowOf(nine, "000001"));
    // A newer sample arrives and is listed first: every row moves down by one.
    QVERIFY(storeSample(local(2024, 5, 6, 11, 0, 0), "000001"));
    QCOMPARE(tickedRows(), QList<int>{rowOf(nine, "000001")});
    QCOMPARE(rowOf(nine, "000001"), 2);
    QCOMPARE(patients()->tickedSamples(), (QVector<SampleKey>{SampleKey{nine, "000001"}}));
    // Read again, the list keeps the tick with its sample.
    patients()->refresh();
    QCOMPARE(tickedRows(), QList<int>{2});
}

void tst_PatientPageTicks::itemsLeftOutOfTheReportAreUnticked()
{
    makePage();
    const qint64 time = local(2024, 5, 6, 9, 0, 0);
    QVERIFY(insertSample(time, "000001", {{"Panel_ID", 7}}));
    int id = 0;
    // CK is the start of CK-MB, and ALT the start of ALTX. Only whole names between the @ signs
    // count, so a substring search in the setting would wrongly untick CK.
    for (const char *name : {"ALT", "CK", "CK-MB", "ALTX"})
        QVERIFY(insertTest(time, "000001", ++id, name, 10));
    AppSetting::instance().setItemsDontPrint(7, QStringLiteral("ALT@CK-MB@"));
    setDay(QDate(2024, 5, 6));
    select(0);
    QStringList ticked;
    for (int row = 0; row < tests()->rowCount(); ++row) {
        if (tests()->checkState(row) == Qt::Checked)
            ticked << tests()->record(row).value("Test_Name").toString();
    }
    QCOMPARE(ticked, (QStringList{"CK", "ALTX"}));

    // The operator's own choice stays while the sample is current.
    tests()->setCheckState(0, Qt::Checked);
    // Row 0 is ALT, which the setting unticks. Applying the sample that is already current must
    // not put the setting back over the operator's tick.
    m_page->applySampleTick(patients()->index(0, 0));
    QCOMPARE(tests()->checkState(0), int(Qt::Checked));
}

void tst_PatientPageTicks::showAllUnticksEverything()
{
    makePage();
    QVERIFY(insertSample(local(2024, 5, 6, 9, 0, 0), "000001"));
    // Lies outside the chosen day, so only showAll() lists it.
    QVERIFY(insertSample(local(2023, 1, 2, 9, 0, 0), "000002"));
    setDay(QDate(2024, 5, 6));
    select(0);
    tickAllBox()->setChecked(true);
    m_page->showAll();
    QCOMPARE(listed().size(), 2);
    QCOMPARE(tickedRows(), QList<int>());
    QVERIFY(!tickAllBox()->isChecked());
    QVERIFY(!saveButton()->isEnabled());
    QVERIFY(dayButton()->isEnabled());
    // Nothing is current: Save writes nothing.
    m_page->save();
    // save() was called directly, past the disabled button, so this checks the method itself with
    // no current sample.
    QCOMPARE(count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Upload_Wire = '1'"), 0);
}

QTEST_MAIN(tst_PatientPageTicks)
#include "tst_patientpageticks.moc"
