#include "app/ProgramLook.h"
#include "qc/ui/QcChartDialog.h"

#include "QcFixture.h"
#include "TestArtefacts.h"
#include "TestDatabase.h"
#include "XvfbDisplay.h"
#include "database/AccessInterface.h"
#include "qc/ui/CurveChart.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

QSize g_screen(1366, 768);

// A lot of 25 runs over two weeks, GLU in mmol/L, one run beyond +4 SD.
void storeRuns(const QDate &last)
{
    for (int i = 0; i < 25; ++i) {
        const QDate day = last.addDays(-(i / 2));
        const double wave = std::sin(i * 0.9) * 0.35 + (i == 6 ? 1.2 : 0);
        QcFixture::Row row = QcFixture::row(QcFixture::local(day, 8 + i % 2 * 6), "GLU",
                                            5.0 + wave, "mmol/L", 5.0, 0.2);
        QcFixture::insert(row);
    }
}

} // namespace

// The chart page with a real chart on a real X display, in Chinese and English, at the
// screen size the test was started with: it fits the screen, no text is cut, the chart is
// drawn, and the screenshot is left in the test artefacts.
class tst_QcChartScreens : public QObject
{
    Q_OBJECT
private slots:
    void chartPage_data();
    void chartPage();
};

void tst_QcChartScreens::chartPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("zh") << "zh";
    QTest::newRow("en") << "en";
}

void tst_QcChartScreens::chartPage()
{
    QFETCH(QString, language);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), g_screen);
    // The translator goes in before the database builds its kit names, as in the program.
    QTranslator translator;
    const QString qm = qEnvironmentVariable("VEXALINE_BUILD_DIR")
        + QStringLiteral("/Lang/%1/tolvaris_%1.qm").arg(language);
    if (language != QLatin1String("zh")) {
        QVERIFY2(translator.load(qm), qPrintable(qm));
        QCoreApplication::installTranslator(&translator);
    }
    TestDatabase db(language);
    const QDate today = QDate::currentDate();
    storeRuns(today);

    QcChartDialog page;
    page.fromButton()->setText(today.addDays(-14).toString(QStringLiteral("yyyy/MM/dd")));
    page.reloadDevices();
    page.search();
    QCOMPARE(page.chart()->dataVector().size(), 25);
    page.move(0, 0);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(200);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize frame = page.frameGeometry().size();
    QVERIFY2(frame.width() <= screen.width() && frame.height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    // No label or button shows less than its text.
    for (QLabel *label : page.findChildren<QLabel *>())
        QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
    for (QPushButton *button : page.findChildren<QPushButton *>())
        QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->text()));
    for (QComboBox *box : page.findChildren<QComboBox *>()) {
        const QString text = box->currentText();
        QVERIFY2(box->width() > box->fontMetrics().horizontalAdvance(text), qPrintable(text));
    }

    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString name = QStringLiteral("qc-chart-page-%1-%2x%3.png")
                             .arg(language)
                             .arg(g_screen.width())
                             .arg(g_screen.height());
    QVERIFY(shot.save(TestArtefacts::path(name)));

    // The chart is on the screen: red ±3 SD lines and black markers inside its plot.
    const QRect plot = page.chart()->geometryFor(page.chart()->size()).plot.toRect().translated(
        page.chart()->mapToGlobal(QPoint(0, 0)));
    int red = 0;
    int black = 0;
    for (int y = plot.top(); y <= std::min(plot.bottom(), shot.height() - 1); ++y) {
        for (int x = plot.left(); x <= std::min(plot.right(), shot.width() - 1); ++x) {
            const QRgb c = shot.pixel(x, y);
            red += qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120 ? 1 : 0;
            black += qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40 ? 1 : 0;
        }
    }
    QVERIFY2(red > 300, qPrintable(QString::number(red)));
    QVERIFY2(black > 300, qPrintable(QString::number(black)));
    QCoreApplication::removeTranslator(&translator);
}

// Starts Xvfb at the size named on the command line ("1920x1080"; 1366x768 by default)
// before the application object exists, dressed as the program dresses itself.
int main(int argc, char **argv)
{
    QStringList rest;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const QStringList parts = arg.split(QLatin1Char('x'));
        if (i > 0 && parts.size() == 2 && parts.at(0).toInt() > 0 && parts.at(1).toInt() > 0) {
            g_screen = QSize(parts.at(0).toInt(), parts.at(1).toInt());
            continue;
        }
        args.push_back(argv[i]);
    }
    XvfbDisplay display(QStringLiteral("%1x%2x24").arg(g_screen.width()).arg(g_screen.height())
                            .toStdString());
    if (!display.start()) {
        fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    int count = int(args.size());
    QApplication app(count, args.data());
    ProgramLook::apply();
    tst_QcChartScreens test;
    return QTest::qExec(&test, count, args.data());
}

#include "tst_qcchartscreens.moc"
