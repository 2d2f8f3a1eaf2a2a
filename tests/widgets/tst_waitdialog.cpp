#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "widgets/WaitDialog.h"

#include "TestArtefacts.h"
#include "TestWorkDir.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

class tst_WaitDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void isAFramelessWindowOfFixedSize();
    void burstOfResultsShowsOnceAndHidesAfterTheFirst();
    void showAfterHidingRearmsAFullPeriod();
    void showDialogHasNoTimeLimit();
    void earlierTimerStillHidesAfterHideAndShow();
    void shownAsAPlainWidgetHidesByItself_data();
    void shownAsAPlainWidgetHidesByItself();
    void untimedShowingEndsWithItsHide();
    void windowSystemShowArmsNothing();
    void languageChoosesTheAnimation_data();
    void languageChoosesTheAnimation();
    void missingAnimationStillShowsAndHides();
    void shownDialogPlaysTheAnimation_data();
    void shownDialogPlaysTheAnimation();
    void placement_data();
    void placement();
    void standsInTheMiddleOfItsWindow_data();
    void standsInTheMiddleOfItsWindow();
    void captionSaysWhatItWaitsForOnce();

private:
    TestWorkDir *m_dir = nullptr;
};

static int autoHideTimers(const WaitDialog &dialog)
{
    return dialog.findChildren<QTimer *>(QStringLiteral("WaitDialogAutoHide")).size();
}

// Something that emits a signal a caller connects to the dialog.
class Notifier final : public QObject
{
    Q_OBJECT
signals:
    void arrived();
};

using ShowWay = std::function<void(WaitDialog &)>;
Q_DECLARE_METATYPE(ShowWay)

void tst_WaitDialog::init()
{
    m_dir = new TestWorkDir;
    AppSetting::instance().open();
    AppSetting::instance().setLanguage(QStringLiteral("en"));
    LanguageSetting::instance().reload();
}

void tst_WaitDialog::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void tst_WaitDialog::isAFramelessWindowOfFixedSize()
{
    QWidget owner;
    owner.show();
    WaitDialog dialog(&owner);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.size(), QSize(355, 100));
    QCOMPARE(dialog.autoHideMs(), 3000);
    // The results' box is shown without blocking and takes neither the keyboard nor a click.
    dialog.show();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    QVERIFY(dialog.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(dialog.windowFlags() & Qt::WindowTransparentForInput);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    dialog.hide();
    // A wait to sit out holds every window.
    dialog.showDialog();
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowDoesNotAcceptFocus));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowTransparentForInput));
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    dialog.hide();
    dialog.showUntilHidden();
    QCOMPARE(QApplication::activeModalWidget(), &dialog);
    dialog.hide();
}

void tst_WaitDialog::burstOfResultsShowsOnceAndHidesAfterTheFirst()
{
    WaitDialog dialog;
    dialog.setAutoHideMs(300);
    dialog.show();
    QTimer *first = dialog.findChild<QTimer *>(QStringLiteral("WaitDialogAutoHide"));
    QVERIFY(first);
    const int remaining = first->remainingTime();
    dialog.show();
    dialog.show();
    QCOMPARE(autoHideTimers(dialog), 1);
    QVERIFY(first->remainingTime() <= remaining);
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY(!dialog.isVisible());
    QTRY_COMPARE(autoHideTimers(dialog), 0);
}

void tst_WaitDialog::showAfterHidingRearmsAFullPeriod()
{
    WaitDialog dialog;
    dialog.setAutoHideMs(50);
    dialog.show();
    QTRY_VERIFY(!dialog.isVisible());
    dialog.setAutoHideMs(60000);
    dialog.show();
    QVERIFY(dialog.isVisible());
    QTRY_COMPARE(autoHideTimers(dialog), 1);
    QTimer *timer = dialog.findChild<QTimer *>(QStringLiteral("WaitDialogAutoHide"));
    QVERIFY(timer->remainingTime() > 50000);
}

void tst_WaitDialog::showDialogHasNoTimeLimit()
{
    WaitDialog dialog;
    dialog.setAutoHideMs(10);
    dialog.showDialog();
    QVERIFY(dialog.isVisible());
    QCOMPARE(autoHideTimers(dialog), 0);
    // A result arriving while the page's own wait stands must not cut that wait short.
    dialog.show();
    QCOMPARE(autoHideTimers(dialog), 0);
    QTest::qWait(50);
    QVERIFY(dialog.isVisible());
    dialog.hide();
    QVERIFY(!dialog.isVisible());
}

void tst_WaitDialog::earlierTimerStillHidesAfterHideAndShow()
{
    WaitDialog dialog;
    dialog.setAutoHideMs(200);
    dialog.show();
    dialog.hide();
    dialog.setAutoHideMs(60000);
    dialog.show();
    QCOMPARE(autoHideTimers(dialog), 2);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(autoHideTimers(dialog), 1);
}

void tst_WaitDialog::shownAsAPlainWidgetHidesByItself_data()
{
    QTest::addColumn<ShowWay>("showIt");
    QTest::addColumn<bool>("queued");
    QTest::newRow("QWidget::show through a QWidget pointer")
        << ShowWay([](WaitDialog &dialog) { static_cast<QWidget &>(dialog).show(); }) << false;
    QTest::newRow("setVisible(true)")
        << ShowWay([](WaitDialog &dialog) { dialog.setVisible(true); }) << false;
    QTest::newRow("QDialog::show")
        << ShowWay([](WaitDialog &dialog) { dialog.QDialog::show(); }) << false;
    QTest::newRow("queued call of QWidget::show")
        << ShowWay([](WaitDialog &dialog) {
               QWidget *widget = &dialog;
               QMetaObject::invokeMethod(widget, &QWidget::show, Qt::QueuedConnection);
           })
        << true;
    QTest::newRow("signal connected to QWidget::show")
        << ShowWay([](WaitDialog &dialog) {
               auto *notifier = new Notifier;
               QWidget *widget = &dialog;
               QObject::connect(notifier, &Notifier::arrived, widget, &QWidget::show);
               emit notifier->arrived();
               emit notifier->arrived();
               delete notifier;
           })
        << false;
}

void tst_WaitDialog::shownAsAPlainWidgetHidesByItself()
{
    // However a result's arrival shows the box, it must go again by itself: a box that stays
    // hides the middle of the main window for good.
    QFETCH(ShowWay, showIt);
    QFETCH(bool, queued);
    QWidget owner;
    owner.show();
    WaitDialog dialog(&owner);
    dialog.setAutoHideMs(300);
    showIt(dialog);
    if (queued)
        QTRY_VERIFY(dialog.isVisible());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    // Shown again while it stands: still the first showing's limit.
    showIt(dialog);
    QCoreApplication::processEvents();
    QCOMPARE(autoHideTimers(dialog), 1);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTRY_COMPARE(autoHideTimers(dialog), 0);
}

void tst_WaitDialog::untimedShowingEndsWithItsHide()
{
    WaitDialog dialog;
    dialog.setAutoHideMs(30);
    dialog.showDialog();
    // Whatever shows it while the page's wait stands changes nothing.
    static_cast<QWidget &>(dialog).show();
    dialog.setVisible(true);
    QCOMPARE(autoHideTimers(dialog), 0);
    QTest::qWait(60);
    QVERIFY(dialog.isVisible());
    dialog.hide();
    // The next showing by a result is a timed one again, however it comes.
    static_cast<QWidget &>(dialog).show();
    QCOMPARE(autoHideTimers(dialog), 1);
    QTRY_VERIFY(!dialog.isVisible());
}

void tst_WaitDialog::windowSystemShowArmsNothing()
{
    // A show the window system sends (a window restored from minimised) is no new showing:
    // neither a limit on the untimed wait nor a second timer on a timed one.
    WaitDialog dialog;
    dialog.setAutoHideMs(60000);
    dialog.showDialog();
    // Delivered as Qt Test delivers its input, keeping the mark (sendEvent would clear it).
    QShowEvent restored;
    QSpontaneKeyEvent::setSpontaneous(&restored);
    qApp->notify(&dialog, &restored);
    QCOMPARE(autoHideTimers(dialog), 0);
    dialog.hide();
    dialog.show();
    QCOMPARE(autoHideTimers(dialog), 1);
    QShowEvent again;
    QSpontaneKeyEvent::setSpontaneous(&again);
    qApp->notify(&dialog, &again);
    QCOMPARE(autoHideTimers(dialog), 1);
}

void tst_WaitDialog::languageChoosesTheAnimation_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << "en";
    QTest::newRow("Portuguese") << "pt";
    QTest::newRow("Italian") << "it";
    QTest::newRow("Chinese") << "zh";
    QTest::newRow("Spanish") << "sp";
}

void tst_WaitDialog::languageChoosesTheAnimation()
{
    QFETCH(QString, code);
    WaitDialog dialog;
    QCOMPARE(dialog.movieFileName(), QString("./Lang/en/images/wait.gif"));
    LanguageSetting &language = LanguageSetting::instance();
    language.setLanguage(LanguageSetting::indexOf(code));
    dialog.setWaitMovie();
    QCOMPARE(dialog.movieFileName(), QString("./Lang/%1/images/wait.gif").arg(code));
    dialog.setWaitPleaseMovie();
    QCOMPARE(dialog.movieFileName(), QString("./Lang/%1/images/waitPlease.gif").arg(code));
}

void tst_WaitDialog::missingAnimationStillShowsAndHides()
{
    // No Lang folder in the fresh working folder: the label stays empty, the timing holds.
    WaitDialog dialog;
    QLabel *label = dialog.findChild<QLabel *>();
    QVERIFY(label);
    QVERIFY(!label->movie() || !label->movie()->isValid());
    dialog.setAutoHideMs(30);
    dialog.show();
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY(!dialog.isVisible());
}

void tst_WaitDialog::shownDialogPlaysTheAnimation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("please");
    for (const char *code : {"en", "pt", "it", "zh", "sp"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 wait").arg(code))) << code << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 please wait").arg(code))) << code << true;
    }
}

void tst_WaitDialog::shownDialogPlaysTheAnimation()
{
    QFETCH(QString, code);
    QFETCH(bool, please);
    // The pictures as the program finds them: "./Lang/<code>/images/" of the build.
    QVERIFY(QFile::link(qEnvironmentVariable("VEXALINE_BUILD_DIR") + "/Lang",
                        m_dir->filePath("Lang")));
    LanguageSetting::instance().setLanguage(LanguageSetting::indexOf(code));
    WaitDialog dialog;
    if (please)
        dialog.setWaitPleaseMovie();
    else
        dialog.setWaitMovie();
    dialog.showDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QMovie *movie = dialog.findChild<QLabel *>()->movie();
    QVERIFY(movie && movie->isValid());
    QCOMPARE(movie->state(), QMovie::Running);
    // The frames go on: the animation plays, it is not one still picture.
    const int firstFrame = movie->currentFrameNumber();
    QTRY_VERIFY(movie->currentFrameNumber() != firstFrame);

    // The dialog as shown and the frame it is showing, taken in one go (no frame can change
    // in between): the picture's pixels fill the dialog.
    const QImage shot = dialog.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage frame = movie->currentImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(frame.size(), dialog.size());
    int same = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            same += shot.pixel(x, y) == frame.pixel(x, y);
            colours.insert(frame.pixel(x, y));
        }
    }
    shot.save(TestArtefacts::path(
        QStringLiteral("wait-dialog-%1%2.png").arg(code, please ? "-please" : "")));
    // Not a blank frame either.
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    const int all = shot.width() * shot.height();
    QVERIFY2(same > all * 98 / 100, qPrintable(QStringLiteral("%1 of %2").arg(same).arg(all)));
}

QTEST_MAIN(tst_WaitDialog)

void tst_WaitDialog::placement_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QPoint>("corner");
    const QRect screen(0, 0, 1366, 768);
    QTest::newRow("window not shown: middle of the screen") << QRect() << QPoint(505, 333);
    QTest::newRow("maximised window") << QRect(0, 0, 1366, 768) << QPoint(505, 333);
    QTest::newRow("small window on the right")
        << QRect(900, 100, 400, 300) << QPoint(922, 199);
    QTest::newRow("window partly off the screen: kept on it")
        << QRect(1200, 700, 400, 300) << QPoint(1011, 668);
    QTest::newRow("window off the top left: kept on it")
        << QRect(-300, -200, 200, 100) << QPoint(0, 0);
    Q_UNUSED(screen)
}

void tst_WaitDialog::placement()
{
    QFETCH(QRect, owner);
    QFETCH(QPoint, corner);
    QCOMPARE(WaitDialog::placement(QSize(355, 100), owner, QRect(0, 0, 1366, 768)), corner);
}

void tst_WaitDialog::standsInTheMiddleOfItsWindow_data()
{
    QTest::addColumn<ShowWay>("showIt");
    QTest::addColumn<bool>("ownerShown");
    const ShowWay timed = [](WaitDialog &d) { d.show(); };
    const ShowWay untimed = [](WaitDialog &d) { d.showDialog(); };
    const ShowWay plain = [](WaitDialog &d) { static_cast<QWidget &>(d).show(); };
    QTest::newRow("show") << timed << true;
    QTest::newRow("showDialog") << untimed << true;
    QTest::newRow("QWidget::show") << plain << true;
    QTest::newRow("showDialog before the window is shown") << untimed << false;
}

void tst_WaitDialog::standsInTheMiddleOfItsWindow()
{
    // The LAN kind looks for another server before the main window is up: the box stood at the
    // top left corner of the screen, far from anything the operator looks at.
    QFETCH(ShowWay, showIt);
    QFETCH(bool, ownerShown);
    QWidget owner;
    owner.setGeometry(120, 90, 600, 400); // inside the test screen
    if (ownerShown) {
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
    }
    WaitDialog dialog(&owner);
    showIt(dialog);
    QVERIFY(dialog.isVisible());
    const QRect around = ownerShown ? owner.frameGeometry()
                                    : QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = dialog.frameGeometry().center() - around.center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2 around %3,%4")
                            .arg(dialog.frameGeometry().center().x())
                            .arg(dialog.frameGeometry().center().y())
                            .arg(around.center().x())
                            .arg(around.center().y())));
    dialog.hide();
}

void tst_WaitDialog::captionSaysWhatItWaitsForOnce()
{
    WaitDialog dialog;
    dialog.setWaitPleaseMovie();
    dialog.setCaption(QStringLiteral("Looking for other services on the network…"));
    dialog.showDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *line = dialog.findChild<QLabel *>(QStringLiteral("WaitCaption"));
    QVERIFY(line);
    QVERIFY(line->isVisible());
    // Whole and inside the box, under the animation's own text.
    QVERIFY(dialog.rect().contains(line->geometry()));
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());
    QVERIFY(line->geometry().top() >= dialog.height() / 2);
    // Drawn: dark pixels where the line stands.
    const QImage picture = dialog.grab().toImage();
    int ink = 0;
    for (int y = line->y(); y < line->geometry().bottom(); ++y) {
        for (int x = line->x(); x < line->geometry().right(); ++x)
            ink += qGray(picture.pixel(x, y)) < 160;
    }
    QVERIFY2(ink > 50, qPrintable(QString::number(ink)));
    // For this wait only: the next showing says nothing unless told again.
    dialog.hide();
    QVERIFY(dialog.caption().isEmpty());
    dialog.show();
    QVERIFY(!line->isVisible());
    dialog.hide();
}

#include "tst_waitdialog.moc"
