/*
 * Checks how PatientOutputController prints and previews ticked samples, using a real table view
 * over a small test database. Each case fills the shared ticked and current samples, hands the
 * controller a set of callbacks that read them, and calls printTicked, which returns only when the
 * run is over. Hooks and signal slots therefore do their observing, and play the operator, from
 * inside that call. What the run left behind is checked afterwards: button calls, selection,
 * progress box, message boxes, temporary tables and PDF files.
 */
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "patient/ui/PatientOutputController.h"
#include "database/PatientSample.h"
#include "database/SampleStore.h"
#include "report/ReportObject.h"
#include "report/ReportPreparation.h"
#include "widgets/StepProgressDialog.h"

#include "MessageBoxCatcher.h"
#include "PdfProbe.h"
#include "ReportFixture.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "TestWorkDir.h"

#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QSignalSpy>
#include <QtTest>

// Print and preview of the patient page, driven as the page's slots drive them.
class tst_PatientOutput : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this before, and cleanup() after, every test function and every data row, so no
    // case sees the samples or settings of another.
    void init();
    void cleanup();

    void nothingTickedLeavesThePageAlone();
    void previewPreparesEveryTickedSample();
    void printGoesToThePrinter();
    void failuresAreReportedAndThePageRestored_data();
    void failuresAreReportedAndThePageRestored();
    void progressShowsWhileThePagesAreLaidOut();
    void cancelStopsThePreparationAndLeavesNothing();
    void resultsStoredMeanwhileAreTakenAndNotPrinted();
    void printingStoppedLeavesNoFile();

private:
    PatientOutputController::Page page();
    // `count` more samples of 4 tests, a minute apart before the three of every case; their
    // keys, newest first.
    QVector<SampleKey> addSamples(int count);
    // The visible progress box below the view, or null; a box that exists but is hidden counts as
    // not shown.
    StepProgressDialog *progressShown() const;
    // Number of temporary tables on the default database connection, or -1 when the query gives no
    // row, so that a failed query cannot pass for "none left".
    static int scratchTables();

    // Members are destroyed in reverse order, so the view goes before its model and the model
    // before the directory, the same order cleanup() uses.
    std::unique_ptr<TestWorkDir> m_dir;
    std::unique_ptr<QSqlTableModel> m_patients;
    std::unique_ptr<QTableView> m_view;
    QVector<SampleKey> m_ticked;
    SampleKey m_current;
    // Every call to setPrintButtonsEnabled in order: {false, true} means disabled once and enabled
    // again once, and an empty list means never touched.
    QList<bool> m_buttonStates;
};

namespace {

// The three samples of every case.
const SampleKey kJia{1609459200, "000123"};
// Shares its time with kJia, while kBing shares kJia's machine id, so code that compares only one
// half of the key picks the wrong sample.
const SampleKey kYi{1609459200, "000456"};
const SampleKey kBing{1609455600, "000123"};

} // namespace

void tst_PatientOutput::init()
{
    // The directory comes first and the database is opened only after the settings are in place;
    // cleanup() undoes this from the other end.
    m_dir = std::make_unique<TestWorkDir>();
    ReportFixture::useChineseSettings(QStringLiteral("HA5"));
    // Reports are shown and printed as in the program.
    ReportPreviewPresenter::install();
    QVERIFY(ReportFixture::open());
    GlobalVariable::gs_testnames = QStringList{"ALT", "AST", "TP"};
    ReportFixture::addSample(1609459200, "000123", 1, "甲", {{1, "ALT", 30}, {2, "AST", 20}});
    ReportFixture::addSample(1609459200, "000456", 1, "乙", {{1, "ALT", 31}});
    ReportFixture::addSample(1609455600, "000123", 1, "丙", {{1, "TP", 70}});
    m_patients = std::make_unique<QSqlTableModel>();
    m_patients->setTable("Table_PatientInfo");
    // Sort and filter only shape the query; the rows are read by select() below, which has to come
    // after the samples were added.
    m_patients->setSort(5, Qt::DescendingOrder);
    m_patients->setFilter("Sample_ChkDatetime > 0");
    QVERIFY(m_patients->select());
    m_view = std::make_unique<QTableView>();
    m_view->setModel(m_patients.get());
    // Whole rows must be selected, because selectedRows(), which the preview case relies on,
    // reports only rows selected in all their columns.
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ticked.clear();
    m_current = SampleKey();
    m_buttonStates.clear();
}

void tst_PatientOutput::cleanup()
{
    // The view lets go of the model first, then the model of its query, so nothing still uses the
    // database when it is closed and its directory removed.
    m_view.reset();
    m_patients.reset();
    ReportFixture::close();
    m_dir.reset();
}

// The callbacks read the members when they are called, not when the page is built, so a case may
// change m_ticked or m_current after making its controller. They capture this, and the view
// pointer is borrowed, so a page must not outlive the case.
PatientOutputController::Page tst_PatientOutput::page()
{
    PatientOutputController::Page p;
    p.widget = m_view.get();
    p.patientView = m_view.get();
    p.tickedSamples = [this] { return m_ticked; };
    p.currentSample = [this] { return m_current; };
    // Looks the sample up by both halves of its key; when no row matches, the selection stays as
    // it was.
    p.selectSample = [this](const SampleKey &key) {
        for (int row = 0; row < m_patients->rowCount(); ++row) {
            const QSqlRecord r = m_patients->record(row);
            if (SampleKey{r.value("Sample_ChkDatetime").toLongLong(),
                          r.value("Machine_ID").toString()}
                == key)
                m_view->selectRow(row);
        }
    };
    p.setPrintButtonsEnabled = [this](bool on) { m_buttonStates << on; };
    return p;
}

void tst_PatientOutput::nothingTickedLeavesThePageAlone()
{
    MessageBoxCatcher boxes;
    m_current = kYi;
    m_view->selectRow(1);
    // Created after selectRow(1), so the row change made by the setup is not counted. A current
    // sample is set as well, which shows that it is not previewed in place of the missing ticks.
    QSignalSpy rowChanges(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged);
    PatientOutputController controller(page());
    bool previewed = false;
    controller.setPreviewHook([&](ReportObject &) { previewed = true; });
    QVERIFY(!controller.printTicked(PatientOutputController::Output::Preview));
    QVERIFY(!previewed);
    // Nothing is touched: the buttons, the selection (the page's form follows it), the wait.
    QCOMPARE(m_buttonStates, QList<bool>());
    QCOMPARE(m_view->currentIndex().row(), 1);
    QCOMPARE(rowChanges.count(), 0);
    QVERIFY(!progressShown());
    QCOMPARE(boxes.count(), 0);
}

void tst_PatientOutput::previewPreparesEveryTickedSample()
{
    m_ticked = {kJia, kYi, kBing};
    m_current = kYi;
    page().selectSample(kYi);
    // Taken from the selection just made rather than written as a number, so the check at the end
    // does not depend on how the model sorts samples of equal time.
    const int yiRow = m_view->selectionModel()->selectedRows().value(0).row();
    PatientOutputController controller(page());
    int pages = 0;
    // Starts as true so that the check below fails if the hook never runs; the box must already be
    // gone when the preview opens.
    bool progressUp = true;
    controller.setPreviewHook([&](ReportObject &report) {
        pages = report.preparedDocument().pageCount();
        progressUp = progressShown();
    });
    QVERIFY(controller.printTicked(PatientOutputController::Output::Preview));
    QCOMPARE(pages, 3);
    QVERIFY(!progressUp);
    QCOMPARE(m_buttonStates, (QList<bool>{false, true}));
    QCOMPARE(m_view->selectionModel()->selectedRows().value(0).row(), yiRow);
}

void tst_PatientOutput::printGoesToThePrinter()
{
    m_ticked = {kJia, kBing};
    PatientOutputController controller(page());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir->filePath("printed.pdf"));
    controller.setPrinter(&printer);
    QVERIFY(controller.printTicked(PatientOutputController::Output::Print));
    PdfProbe probe(m_dir->filePath("printed.pdf"));
    QVERIFY2(probe.isValid(), qPrintable(probe.error()));
    // One page for each ticked sample, in ticked order: 甲 then 丙. 乙 is in the database but not
    // ticked, so a third page would mean it was printed too.
    QCOMPARE(probe.pageCount(), 2);
    QVERIFY(qAbs(probe.pageSizes().first().width() - 595) < 1);
    QVERIFY(probe.pageText(0).contains("甲"));
    QVERIFY(probe.pageText(1).contains("丙"));
}

void tst_PatientOutput::failuresAreReportedAndThePageRestored_data()
{
    QTest::addColumn<QString>("reportType");
    QTest::addColumn<QString>("printerFile");
    QTest::addColumn<QString>("says");
    // An empty printerFile becomes the writable x.pdf, so here only the report type can fail. The
    // next row keeps the type init() sets and fails only at the output path, whose folder does not
    // exist.
    QTest::newRow("unknown paper format") << "B5" << "" << "报表准备失败";
    QTest::newRow("printer cannot write") << "HA5" << "no-such-folder/x.pdf" << "报表打印失败";
}

void tst_PatientOutput::failuresAreReportedAndThePageRestored()
{
    QFETCH(QString, reportType);
    QFETCH(QString, printerFile);
    QFETCH(QString, says);
    // Replaces the type set by init(), and has to do so before printTicked.
    AppSetting::instance().setReportType(reportType);
    m_ticked = {kJia};
    MessageBoxCatcher boxes;
    PatientOutputController controller(page());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir->filePath(printerFile.isEmpty() ? "x.pdf" : printerFile));
    controller.setPrinter(&printer);
    QVERIFY(!controller.printTicked(PatientOutputController::Output::Print));
    // Keeps the event loop turning while it waits, so the message may also appear after
    // printTicked has returned.
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith(says), qPrintable(boxes.last().text));
    QCOMPARE(boxes.last().title, QString("警告"));
    QCOMPARE(m_buttonStates, (QList<bool>{false, true}));
    QVERIFY(!progressShown());
    QCOMPARE(scratchTables(), 0);
}

QVector<SampleKey> tst_PatientOutput::addSamples(int count)
{
    QVector<SampleKey> keys;
    for (int i = 1; i <= count; ++i) {
        // Counts back from kBing's time: i = 1 gives 1609455540 and i = 30 gives 1609453800, so no
        // time repeats and the keys come out newest first.
        const qint64 time = 1609455600 - 60 * i;
        ReportFixture::addSample(time, "000789", 1, QStringLiteral("样本%1").arg(i),
                                 ReportFixture::numberedTests(4));
        keys << SampleKey{time, "000789"};
    }
    return keys;
}

StepProgressDialog *tst_PatientOutput::progressShown() const
{
    for (StepProgressDialog *box : m_view->findChildren<StepProgressDialog *>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

int tst_PatientOutput::scratchTables()
{
    QSqlQuery q("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'");
    return q.next() ? q.value(0).toInt() : -1;
}

void tst_PatientOutput::progressShowsWhileThePagesAreLaidOut()
{
    m_ticked = addSamples(30);
    PatientOutputController controller(page());
    QList<int> shownProgress;
    controller.setPreparationHook([&](ReportPreparation &preparation) {
        // Runs during printTicked, at each step. It reads the box and not the signal's argument,
        // so the box must be up to date before this slot is called; -1 records a step without a
        // visible box.
        connect(&preparation, &ReportPreparation::progressed, this, [&] {
            StepProgressDialog *box = progressShown();
            shownProgress << (box ? box->value() : -1);
            // A failure here leaves only the lambda; the run goes on, but the test is still marked
            // as failed.
            QCOMPARE(box ? box->maximum() : -1, 30);
        });
    });
    bool done = false;
    controller.setPreviewHook([&](ReportObject &report) {
        done = report.preparedDocument().pageCount() == 30;
    });
    QVERIFY(controller.printTicked(PatientOutputController::Output::Preview));
    QVERIFY(done);
    // The box stood over the page and counted the samples laid out, a block a step.
    const int block = ReportObject::kUnitsPerBlock;
    // Five values fit only while 30 samples take four blocks, that is a block of 8 or 9: with 8
    // they are 0, 8, 16, 24, 30. Another block size needs another sample count or list.
    QCOMPARE(shownProgress, (QList<int>{0, block, 2 * block, 3 * block, 30}));
    QVERIFY(!progressShown());
}

void tst_PatientOutput::cancelStopsThePreparationAndLeavesNothing()
{
    MessageBoxCatcher boxes;
    m_ticked = addSamples(30);
    m_current = kYi;
    PatientOutputController controller(page());
    // -1 until Cancel is pressed, then 0, and one more for each progress signal that still
    // arrives.
    int stepsAfterCancel = -1;
    ReportPreparation::State state = ReportPreparation::State::Waiting;
    controller.setPreparationHook([&](ReportPreparation &preparation) {
        connect(&preparation, &ReportPreparation::progressed, this, [&](int done) {
            if (stepsAfterCancel >= 0) {
                ++stepsAfterCancel;
                return;
            }
            if (done < ReportObject::kUnitsPerBlock)
                return;
            // The operator presses Cancel once the first pages are laid out.
            QTest::mouseClick(progressShown()->cancelButton(), Qt::LeftButton);
            stepsAfterCancel = 0;
        });
        // The state is copied when the preparation finishes, so the test need not touch the object
        // after printTicked has returned.
        connect(&preparation, &ReportPreparation::finished, this,
                [&] { state = preparation.state(); });
    });
    bool previewed = false;
    controller.setPreviewHook([&](ReportObject &) { previewed = true; });
    QVERIFY(!controller.printTicked(PatientOutputController::Output::Preview));
    QCOMPARE(state, ReportPreparation::State::Cancelled);
    QCOMPARE(stepsAfterCancel, 0);
    // A step still queued when printTicked returned would run in these turns and raise the count
    // checked next.
    for (int turn = 0; turn < 10; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(stepsAfterCancel, 0);
    QVERIFY(!previewed);
    // Nothing is left: no scratch table, no print queue, no box; the page is as it was.
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(scratchTables(), 0);
    QVERIFY(GlobalVariable::gs_printuids.isEmpty());
    QVERIFY(!progressShown());
    QCOMPARE(m_buttonStates, (QList<bool>{false, true}));
}

void tst_PatientOutput::resultsStoredMeanwhileAreTakenAndNotPrinted()
{
    m_ticked = addSamples(30);
    PatientOutputController controller(page());
    int stored = 0;
    controller.setPreparationHook([&](ReportPreparation &preparation) {
        connect(&preparation, &ReportPreparation::progressed, this, [&] {
            // A result arrives between two steps of the report.
            PatientSample sample;
            sample.name = QStringLiteral("新到%1").arg(stored);
            // Newer than all other samples, and different at each step (1609460000 to 1609460004),
            // so no arrival shares a key with an earlier one.
            sample.chkDatetime = 1609460000 + stored;
            sample.machineId = QStringLiteral("000999");
            stored += SampleStore::instance()->store(sample, "SerialCom").isStored() ? 1 : 0;
        });
    });
    QStringList names;
    controller.setPreviewHook([&](ReportObject &report) {
        for (const ReportPage &p : report.preparedDocument().pages())
            names << p.texts().join(' ');
    });
    QVERIFY(controller.printTicked(PatientOutputController::Output::Preview));
    // One arrival per progress signal: the first at 0 samples, then one after each of the four
    // blocks, so this number too depends on the block size.
    QCOMPARE(stored, 5);
    // Counted in the table itself, so the check does not rest only on what the store answered.
    QSqlQuery count("SELECT COUNT(*) FROM Table_PatientInfo WHERE Machine_ID = '000999'");
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 5);
    QCOMPARE(names.size(), 30);
    QVERIFY(!names.join(' ').contains("新到"));
}

void tst_PatientOutput::printingStoppedLeavesNoFile()
{
    MessageBoxCatcher boxes;
    m_ticked = addSamples(30);
    PatientOutputController controller(page());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = m_dir->filePath("stopped.pdf");
    printer.setOutputFileName(file);
    controller.setPrinter(&printer);
    // The operator stops the printing as soon as its box shows.
    bool sawPrinting = false;
    QTimer watch;
    // With interval 0 the timer fires whenever events are processed, which lets it act while
    // printTicked is still running.
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        StepProgressDialog *box = progressShown();
        if (!box || !box->text().contains(QString::fromUtf8("打印")))
            return;
        // Noted before the click: the file must already be there, or its absence at the end would
        // not prove that stopping removed it.
        sawPrinting = QFile::exists(file);
        // Stopped before the click, so that events handled during the click cannot press the
        // button a second time.
        watch.stop();
        QTest::mouseClick(box->cancelButton(), Qt::LeftButton);
    });
    watch.start();
    QVERIFY(!controller.printTicked(PatientOutputController::Output::Print));
    watch.stop();
    QVERIFY(sawPrinting);
    QVERIFY(!QFile::exists(file));
    // A stop by the operator is not a failure: printTicked returns false, but no warning appears.
    QCOMPARE(boxes.count(), 0);
    QVERIFY(!progressShown());
    QCOMPARE(m_buttonStates, (QList<bool>{false, true}));
}

// Supplies main() with a QApplication, which the widgets need; the moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_PatientOutput)
#include "tst_patientoutput.moc"
