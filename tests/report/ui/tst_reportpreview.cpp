#include "foundation/GlobalVariable.h"
#include "report/PatientReportDriver.h"
#include "report/ReportObject.h"

#include "ReportFixture.h"
#include "report/ui/ReportPreviewDialog.h"
#include "report/ui/ReportPreviewPresenter.h"
#include "TestArtefacts.h"
#include "TestWorkDir.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QtTest>


// The print preview on a real X display (Xvfb, started here on a display number it picks
// itself, listening on no network): it opens, shows the report, and leaves a screenshot in
// the test artefacts.
class tst_ReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void previewOpensOnARealDisplay();
};

void tst_ReportPreview::previewOpensOnARealDisplay()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestWorkDir dir;
    ReportFixture::useChineseSettings(QStringLiteral("HA5"));
    // Reports are shown and printed as in the program.
    ReportPreviewPresenter::install();
    QVERIFY(ReportFixture::open());
    GlobalVariable::gs_testnames = QStringList{"ALT", "AST", "TP"};
    ReportFixture::setHospital("ZH", "第一人民医院", QString());
    ReportFixture::addSample(1609459200, "000123", 1, "韩梅梅",
                             {{1, "ALT", 130, 0, 40}, {2, "AST", 20, 0, 40}, {3, "TP", 70, 60, 80}});
    PatientReportDriver driver(nullptr);
    ReportObject report;
    QVERIFY(driver.setupPatientReport(report, {SampleKey{1609459200, "000123"}}, false,
                                      SampleKey()));
    QVERIFY(report.prepare(true));

    QImage shot;
    bool sawDialog = false;
    QTimer poll;
    poll.setInterval(50);
    int ticks = 0;
    connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<ReportPreviewDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++ticks > 200)
                poll.stop();
            return;
        }
        if (!sawDialog) {
            sawDialog = true;
            if (!QTest::qWaitForWindowExposed(dialog))
                return;
            // Let the preview render its pages before the picture is taken.
            QTest::qWait(600);
            shot = dialog->screen()->grabWindow(0).toImage();
            dialog->reject();
            poll.stop();
        }
    });
    poll.start();
    QVERIFY(report.showPrepared(nullptr));
    QVERIFY(sawDialog);
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(TestArtefacts::path("report-preview.png")));
    // The page is white paper on the dialog's grey: the picture is not one flat colour.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 7)
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    QVERIFY(colours.size() > 20);
    ReportFixture::close();
}

// Starts Xvfb before the application object exists, so the test runs on a real X display.
int main(int argc, char **argv)
{
    return runOnXvfb<tst_ReportPreview>(argc, argv, "1280x900x24");
}

#include "tst_reportpreview.moc"
