#include "database/AccessInterface.h"
#include "database/PatientListModel.h"
#include "foundation/AppSetting.h"
#include "foundation/GlobalVariable.h"
#include "patient/ui/PatientInfoWidget.h"

#include "MessageBoxCatcher.h"
#include "ReportFixture.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "TestWorkDir.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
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

private:
    QPushButton *button(const QString &text);
    int previewPagesAfterClick(QPushButton *button);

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
    m_page.reset();
    ReportFixture::close();
    m_dir.reset();
}

QPushButton *tst_PatientPagePrint::button(const QString &text)
{
    for (QPushButton *b : m_page->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

int tst_PatientPagePrint::previewPagesAfterClick(QPushButton *button)
{
    int pages = -1;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto *widget = dialog->findChild<QPrintPreviewWidget *>()) {
            widget->updatePreview();
            pages = widget->pageCount();
        }
        dialog->reject();
        poll.stop();
    });
    poll.start();
    QTimer::singleShot(10000, &poll, &QTimer::stop);
    QTest::mouseClick(button, Qt::LeftButton);
    return pages;
}

void tst_PatientPagePrint::previewShowsOnePagePerTickedSample()
{
    PatientListModel *patients = AccessInterface::instance()->patientListModel();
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
    QTRY_COMPARE(boxes.count(), 1);
    QVERIFY2(boxes.last().text.contains("B5") || boxes.last().text.contains("报表"),
             qPrintable(boxes.last().text));
    QVERIFY(button("打印(F2)")->styleSheet().contains("rgb(25,84,131)"));
    QVERIFY(button("打印预览(V)")->styleSheet().contains("rgb(25,84,131)"));
    AppSetting::instance().setReportType("HA5");
    patients->clearTicks();
}

QTEST_MAIN(tst_PatientPagePrint)
#include "tst_patientpageprint.moc"
