/*
 * Runs the print and preview buttons of a real patient page and reads the outcome from the preview
 * dialog, the message boxes and the button styles. The tests share one page and three samples from
 * initTestCase, so a test that adds rows, ticks or settings takes them away again at its end. A
 * preview is modal and its click does not return until it closes. The helpers therefore start a
 * timer first, which inspects and closes the dialog from inside its event loop. The last test
 * replaces the page with one built on a reopened database.
 */
#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "database/PatientSample.h"
#include "database/SampleStore.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "patient/ui/PatientInfoWidget.h"

#include "MessageBoxCatcher.h"
#include "QcFixture.h"
#include "ReportFixture.h"
#include "report/ui/ReportPageView.h"
#include "report/ui/ReportPreviewDialog.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "TestWorkDir.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <functional>
#include <QtTest>

// The patient page's print and preview buttons with the page's own ticks and current row.
class tst_PatientPagePrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void previewShowsOnePagePerTickedSample();
    void nothingTickedShowsNothing();
    void unknownPaperIsReportedAndButtonsComeBack();
    void previewShowsItsFirstPageBeforeTheLastIsLaidOut();
    void stoppedPreviewKeepsItsPagesAndPrintsNone();
    void fullFilePrintsEveryTickedSampleBeforeAnyIsShown();

private:
    QPushButton *button(const QString &text);
    int previewPagesAfterClick(QPushButton *button);
    // Presses the preview button and hands the open preview to `watch` at every turn of the
    // event loop until it answers true; the preview is then closed.
    void watchPreview(const std::function<bool(ReportPreviewDialog *)> &watch);
    // Eighty more samples (ten blocks of pages), ticked with the others; and gone again.
    void tickEighty();
    void removeEighty();

    // Members are destroyed in reverse order, so the page goes before the work folder even if
    // cleanupTestCase did not get that far.
    std::unique_ptr<TestWorkDir> m_dir;
    std::unique_ptr<PatientInfoWidget> m_page;
};

void tst_PatientPagePrint::initTestCase()
{
    m_dir = std::make_unique<TestWorkDir>();
    ReportFixture::useChineseSettings(QStringLiteral("HA5"));
    // Reports are shown and printed as in the program.
    ReportPreviewPresenter::install();
    QVERIFY(ReportFixture::open());
    GlobalVariable::gs_testnames = QStringList{"ALT", "AST"};
    // Each sample is an hour (3600 s) older than the one before. They stay for the whole run, and
    // the totals of 83 and 33 below include them.
    ReportFixture::addSample(1609459200, "000123", 1, "甲", {{1, "ALT", 30}, {2, "AST", 20}});
    ReportFixture::addSample(1609455600, "000123", 1, "乙", {{1, "ALT", 31}});
    ReportFixture::addSample(1609452000, "000123", 1, "丙", {{1, "AST", 70}});
    m_page = std::make_unique<PatientInfoWidget>(QString());
    m_page->retranslate();
    m_page->showAll();
    QCOMPARE(AccessInterface::instance()->patientListModel()->rowCount(), 3);
}

void tst_PatientPagePrint::cleanupTestCase()
{
    // The page goes first, while the database that its models read is still open, and the folder
    // goes last.
    m_page.reset();
    ReportFixture::close();
    m_dir.reset();
}

// Finds a button by its exact label, shortcut included, so the page must have been retranslated
// into Chinese before. Answers null when no label matches.
QPushButton *tst_PatientPagePrint::button(const QString &text)
{
    for (QPushButton *b : m_page->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Clicks the button, waits until the preview has all its pages, closes it and returns their
// number. The result stays -1 if no finished preview was seen, for instance because none opened.
int tst_PatientPagePrint::previewPagesAfterClick(QPushButton *button)
{
    int pages = -1;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
        // Pages are still being added while the dialog prepares, so a count taken now would be too
        // low.
        if (!dialog || dialog->isPreparing())
            return;
        pages = dialog->pageView()->pageCount();
        dialog->reject();
        poll.stop();
    });
    poll.start();
    // Limits the polling to ten seconds. With poll as the context object, a stop still pending is
    // dropped when the function returns and poll is destroyed.
    QTimer::singleShot(10000, &poll, &QTimer::stop);
    QTest::mouseClick(button, Qt::LeftButton);
    return pages;
}

void tst_PatientPagePrint::watchPreview(const std::function<bool(ReportPreviewDialog *)> &watch)
{
    QTimer poll;
    // An interval of 0 fires on each pass of the event loop, so watch gets to see the short states
    // between first paint and last page.
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog || !watch(dialog))
            return;
        dialog->reject();
        poll.stop();
    });
    poll.start();
    QTimer::singleShot(60000, &poll, &QTimer::stop);
    QTest::mouseClick(button("打印预览(V)"), Qt::LeftButton);
}

void tst_PatientPagePrint::previewShowsOnePagePerTickedSample()
{
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    // Rows 0 and 2 are ticked and row 1 between them is not, so two pages also show that the
    // unticked sample is left out.
    patients->setTicked(patients->sampleKey(0), true);
    patients->setTicked(patients->sampleKey(2), true);
    QPushButton *preview = button("打印预览(V)");
    QVERIFY(preview);
    QCOMPARE(previewPagesAfterClick(preview), 2);
    QVERIFY(preview->styleSheet().contains("rgb(25,84,131)"));
    patients->clearTicks();
}

void tst_PatientPagePrint::nothingTickedShowsNothing()
{
    AccessInterface::instance()->patientListModel()->clearTicks();
    MessageBoxCatcher boxes;
    // -1 means that no preview opened. No box appears either: with nothing ticked the button does
    // nothing at all.
    QCOMPARE(previewPagesAfterClick(button("打印预览(V)")), -1);
    QCOMPARE(boxes.count(), 0);
    QVERIFY(button("打印(F2)")->styleSheet().contains("rgb(25,84,131)"));
}

void tst_PatientPagePrint::unknownPaperIsReportedAndButtonsComeBack()
{
    AppSetting::instance().setReportType("B5");
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    patients->setTicked(patients->sampleKey(1), true);
    MessageBoxCatcher boxes;
    QTest::mouseClick(button("打印(F2)"), Qt::LeftButton);
    // The report may come after the click has returned, so the box is awaited.
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.contains("B5") || boxes.last().text.contains("报表"),
             qPrintable(boxes.last().text));
    // Both buttons must be back in this style, not just the one that was pressed.
    QVERIFY(button("打印(F2)")->styleSheet().contains("rgb(25,84,131)"));
    QVERIFY(button("打印预览(V)")->styleSheet().contains("rgb(25,84,131)"));
    // The setting is shared by the whole program, and the later tests need the paper chosen in
    // initTestCase.
    AppSetting::instance().setReportType("HA5");
    patients->clearTicks();
}

void tst_PatientPagePrint::tickEighty()
{
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    // A failed check leaves a test before its closing removeEighty, so leftovers are cleared here
    // or the count of 83 would not hold.
    removeEighty();
    for (int i = 1; i <= 80; ++i) {
        // These times, 1609400001 to 1609400080, are all older than the three shared samples.
        ReportFixture::addSample(1609400000 + i, "000456", 1, QStringLiteral("样本%1").arg(i),
                                 {{1, "ALT", 30.0 + i}, {2, "AST", 20}});
    }
    m_page->showAll();
    QCOMPARE(patients->rowCount(), 83);
    for (int row = 0; row < patients->rowCount(); ++row)
        patients->setTicked(patients->sampleKey(row), true);
}

void tst_PatientPagePrint::removeEighty()
{
    AccessInterface::instance()->patientListModel()->clearTicks();
    // 000456 marks the samples from tickEighty, 000999 the one stored while a preview is open.
    QSqlQuery("DELETE FROM Table_PatientInfo WHERE Machine_ID IN ('000456', '000999')");
    m_page->showAll();
}

void tst_PatientPagePrint::previewShowsItsFirstPageBeforeTheLastIsLaidOut()
{
    tickEighty();
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    MessageBoxCatcher boxes;
    // What the preview held when it first painted, and what it drew then.
    int pagesAtFirstPaint = -1;
    QVector<int> drawnAtFirstPaint;
    int listedWhileOpen = -1;
    bool storedWhileOpen = false;
    int pagesAtTheEnd = -1;
    bool printable = false;
    watchPreview([&](ReportPreviewDialog *dialog) {
        ReportPageView *view = dialog->pageView();
        // The callback moves on by one step per turn: it waits for the first painted page and
        // stores a new sample, then reads the list's size, then waits for the preparation to end.
        if (pagesAtFirstPaint < 0) {
            if (view->drawnPages().isEmpty())
                return false;
            pagesAtFirstPaint = view->pageCount();
            drawnAtFirstPaint = view->drawnPages();
            // A result arrives while the rest is laid out: the list takes it.
            PatientSample sample;
            sample.name = QStringLiteral("新到");
            sample.chkDatetime = 1609470000;
            sample.machineId = QStringLiteral("000999");
            storedWhileOpen = SampleStore::instance()->store(sample, "SerialCom").isStored();
            return false;
        }
        // Read on a later turn than the store, so the event loop has run in between and the list
        // could take the new row.
        if (listedWhileOpen < 0)
            listedWhileOpen = patients->wholeRows();
        if (dialog->isPreparing())
            return false;
        pagesAtTheEnd = view->pageCount();
        printable = dialog->printAction()->isEnabled();
        return true;
    });
    QCOMPARE(boxes.count(), 0);
    QVERIFY2(pagesAtFirstPaint >= 1 && pagesAtFirstPaint < 83,
             qPrintable(QString::number(pagesAtFirstPaint)));
    QCOMPARE(drawnAtFirstPaint.first(), 0);
    // Pages count from 0, so 82 is the last of the 83.
    QVERIFY(!drawnAtFirstPaint.contains(82));
    // The newcomer brings the list to 84 rows, but it was not ticked when the preview began, so
    // the preview stays at 83 pages.
    QCOMPARE(pagesAtTheEnd, 83);
    QVERIFY(printable);
    QVERIFY(storedWhileOpen);
    QCOMPARE(listedWhileOpen, 84);
    removeEighty();
}

void tst_PatientPagePrint::stoppedPreviewKeepsItsPagesAndPrintsNone()
{
    tickEighty();
    int pagesWhenStopped = -1;
    int pagesAfter = -1;
    // Both flags start at the value that fails the test, so they pass only if the callback really
    // read them after the stop.
    bool printable = true;
    bool barShown = true;
    MessageBoxCatcher boxes;
    watchPreview([&](ReportPreviewDialog *dialog) {
        // Reached on the turn after the click on stop: the pages are counted again to show that no
        // more were added.
        if (pagesWhenStopped >= 0) {
            pagesAfter = dialog->pageView()->pageCount();
            printable = dialog->printAction()->isEnabled();
            barShown = dialog->preparationBar()->isVisible();
            return true;
        }
        // Every page laid out before the operator could stop it would fail the case.
        if (!dialog->isPreparing() || !dialog->stopButton()->isVisible())
            return true;
        QTest::mouseClick(dialog->stopButton(), Qt::LeftButton);
        pagesWhenStopped = dialog->pageView()->pageCount();
        return false;
    });
    QCOMPARE(boxes.count(), 0);
    QVERIFY(pagesWhenStopped >= 1 && pagesWhenStopped < 83);
    QCOMPARE(pagesAfter, pagesWhenStopped);
    QVERIFY(!printable);
    QVERIFY(!barShown);
    // SQLite lists a connection's temporary tables here. Zero means that the stopped preparation
    // left none behind.
    QSqlQuery scratch("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'table'");
    QVERIFY(scratch.next());
    QCOMPARE(scratch.value(0).toInt(), 0);
    QVERIFY(button("打印预览(V)")->styleSheet().contains("rgb(25,84,131)"));
    removeEighty();
}

void tst_PatientPagePrint::fullFilePrintsEveryTickedSampleBeforeAnyIsShown()
{
    // The file holds more tests and QC results than a model reads at its first go when the
    // program starts; the operator ticks every sample and asks for the report before choosing
    // one or opening the QC results.
    for (int i = 1; i <= 30; ++i) {
        // 30 samples with 12 tests make 360 test rows, and 300 QC rows follow; Qt's SQL models
        // fetch about 256 rows at a time from SQLite.
        ReportFixture::addSample(1609300000 + i, "000456", 1, QStringLiteral("早%1").arg(i),
                                 ReportFixture::numberedTests(12));
    }
    for (int i = 0; i < 300; ++i)
        QVERIFY(QcFixture::insert(QcFixture::row(1609300000 + i, "GLU", 5, "mmol/L", 5.5, 0.2)));
    // The old page and its models must be gone before the database is reopened. The new page then
    // starts like a fresh program, with no sample chosen yet.
    m_page.reset();
    QVERIFY(ReportFixture::open());
    m_page = std::make_unique<PatientInfoWidget>(QString());
    m_page->retranslate();
    m_page->showAll();
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
    // The 3 shared samples and the 30 new ones: reopening kept the stored rows.
    QCOMPARE(patients->rowCount(), 33);
    for (int row = 0; row < patients->rowCount(); ++row)
        patients->setTicked(patients->sampleKey(row), true);
    MessageBoxCatcher boxes;
    const int pages = previewPagesAfterClick(button("打印预览(V)"));
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(pages, 33);
    patients->clearTicks();
    // The QC rows and the thirty samples are removed so that only the three shared samples remain.
    QVERIFY(QSqlQuery().exec("DELETE FROM Table_QCResult"));
    QVERIFY(QSqlQuery().exec("DELETE FROM Table_PatientInfo WHERE Machine_ID = '000456'"));
    m_page->showAll();
}

QTEST_MAIN(tst_PatientPagePrint)
#include "tst_patientpageprint.moc"
