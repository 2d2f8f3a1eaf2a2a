#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "patient/ui/PatientOutputController.h"
#include "report/ReportObject.h"
#include "widgets/WaitDialog.h"

#include "MessageBoxCatcher.h"
#include "PdfProbe.h"
#include "ReportFixture.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "TestWorkDir.h"

#include <QPrinter>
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
    void init();
    void cleanup();

    void nothingTickedLeavesThePageAlone();
    void previewPreparesEveryTickedSample();
    void printGoesToThePrinter();
    void failuresAreReportedAndThePageRestored_data();
    void failuresAreReportedAndThePageRestored();

private:
    PatientOutputController::Page page();

    std::unique_ptr<TestWorkDir> m_dir;
    std::unique_ptr<QSqlTableModel> m_patients;
    std::unique_ptr<QTableView> m_view;
    std::unique_ptr<WaitDialog> m_wait;
    QVector<SampleKey> m_ticked;
    SampleKey m_current;
    QList<bool> m_buttonStates;
};

namespace {

// The three samples of every case.
const SampleKey kJia{1609459200, "000123"};
const SampleKey kYi{1609459200, "000456"};
const SampleKey kBing{1609455600, "000123"};

} // namespace

void tst_PatientOutput::init()
{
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
    m_patients->setSort(5, Qt::DescendingOrder);
    m_patients->setFilter("Sample_ChkDatetime > 0");
    QVERIFY(m_patients->select());
    m_view = std::make_unique<QTableView>();
    m_view->setModel(m_patients.get());
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_wait = std::make_unique<WaitDialog>(m_view.get());
    m_ticked.clear();
    m_current = SampleKey();
    m_buttonStates.clear();
}

void tst_PatientOutput::cleanup()
{
    m_wait.reset();
    m_view.reset();
    m_patients.reset();
    ReportFixture::close();
    m_dir.reset();
}

PatientOutputController::Page tst_PatientOutput::page()
{
    PatientOutputController::Page p;
    p.widget = m_view.get();
    p.patientView = m_view.get();
    p.waitDialog = m_wait.get();
    p.tickedSamples = [this] { return m_ticked; };
    p.currentSample = [this] { return m_current; };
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
    QVERIFY(!m_wait->isVisible());
    QCOMPARE(boxes.count(), 0);
}

void tst_PatientOutput::previewPreparesEveryTickedSample()
{
    m_ticked = {kJia, kYi, kBing};
    m_current = kYi;
    page().selectSample(kYi);
    const int yiRow = m_view->selectionModel()->selectedRows().value(0).row();
    PatientOutputController controller(page());
    int pages = 0;
    bool waitUp = true;
    controller.setPreviewHook([&](ReportObject &report) {
        pages = report.preparedDocument().pageCount();
        waitUp = m_wait->isVisible();
    });
    QVERIFY(controller.printTicked(PatientOutputController::Output::Preview));
    QCOMPARE(pages, 3);
    QVERIFY(!waitUp);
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
    QTest::newRow("unknown paper format") << "B5" << "" << "报表准备失败";
    QTest::newRow("printer cannot write") << "HA5" << "no-such-folder/x.pdf" << "报表打印失败";
}

void tst_PatientOutput::failuresAreReportedAndThePageRestored()
{
    QFETCH(QString, reportType);
    QFETCH(QString, printerFile);
    QFETCH(QString, says);
    AppSetting::instance().setReportType(reportType);
    m_ticked = {kJia};
    MessageBoxCatcher boxes;
    PatientOutputController controller(page());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_dir->filePath(printerFile.isEmpty() ? "x.pdf" : printerFile));
    controller.setPrinter(&printer);
    QVERIFY(!controller.printTicked(PatientOutputController::Output::Print));
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.startsWith(says), qPrintable(boxes.last().text));
    QCOMPARE(boxes.last().title, QString("警告"));
    QCOMPARE(m_buttonStates, (QList<bool>{false, true}));
    QVERIFY(!m_wait->isVisible());
}

QTEST_MAIN(tst_PatientOutput)
#include "tst_patientoutput.moc"
