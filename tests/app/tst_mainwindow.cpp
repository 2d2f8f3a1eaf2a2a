/*
 * Builds the main window for the three connection kinds and checks its tool bar, status bar,
 * patient page, layout in small sizes, and the ways the program ends. Broker and cloud workers are
 * started once and shared, while each test has its own database and builds its window through
 * build(), which cleanup() deletes. Tests about ending the program run the application's event
 * loop themselves and tell the outcomes apart by its exit code. The cloud tests separate a link
 * closed on request from one that was lost. The restore test has to stay last.
 */
#include "app/ExitDialog.h"
#include "app/MainWindow.h"
#include "cloud/CloudServices.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MqttThread.h"
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/SearchDialog.h"
#include "qc/ui/QcChartDialog.h"
#include "qc/ui/SearchQCDialog.h"
#include "widgets/ElidingLabel.h"

#include "CloudServerStandIn.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "RestoreThroughWindow.h"
#include "TestCloudWorkers.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Lets addColumn and QFETCH carry the connection kind as a column type.
Q_DECLARE_METATYPE(ConnectionKind)

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void toolBarFollowsTheKind_data();
    void toolBarFollowsTheKind();
    void fillsTheTestNamesTitleAndHospital();
    void toolButtonsFitTheirTexts();
    void longHospitalNameIsCutOffInTheStatusBar_data();
    void longHospitalNameIsCutOffInTheStatusBar();
    void searchButtonOpensTheHub();
    void pageFillsTheAreaWithoutButtons();
    void smallWindowSqueezesNothing_data();
    void smallWindowSqueezesNothing();
    void closeRequestAsksFirst_data();
    void closeRequestAsksFirst();
    void exitButtonEndsTheProgramWithoutClosing();
    void requestedDisconnectIsNotALostConnection();
    // Last: the restore stops the cloud workers for good.
    void restoreInTheCloudKindIsNoLostConnection();

private:
    MainWindow *build(ConnectionKind kind, const QString &device = QString());
    static QStringList toolBarLayout(MainWindow *window);
    // Runs `action` inside the application's event loop and answers the exit dialog with
    // `ok`; returns the loop's exit code, or 42 when nothing ended it.
    int runAndAnswerExit(const std::function<void()> &action, bool ok);

    std::unique_ptr<TestDatabase> m_db;
    // Held for the whole class, since the installation settings that initTestCase() makes are used
    // by the tests after it.
    std::unique_ptr<TestWorkDir> m_settingsDir;
    MosquittoBroker m_broker;
    std::unique_ptr<TestLinkStart> m_linkStart;
    // A QPointer, because a window whose close was accepted deletes itself. cleanup() then deletes
    // null, and closeRequestAsksFirst() can see that the window is gone.
    QPointer<MainWindow> m_window;
};

void tst_MainWindow::initTestCase()
{
    m_linkStart = std::make_unique<TestLinkStart>();
    m_settingsDir = std::make_unique<TestWorkDir>();
    QVERIFY(m_broker.start());
    // The settings are given the running broker's port before the workers start, so a worker finds
    // the broker there when it connects.
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), PeerProcess::freePort()));
    QVERIFY(TestCloudWorkers::start());
}

void tst_MainWindow::cleanupTestCase()
{
    QVERIFY(CloudServices::shutdown(5000));
}

void tst_MainWindow::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    // The list is global and outlives a window. Emptied here, the names found after build() are
    // those which that window put there.
    GlobalVariable::gs_testnames.clear();
}

// The window goes before the database it was built on.
void tst_MainWindow::cleanup()
{
    delete m_window;
    m_db.reset();
}

// Puts the window where cleanup() finds it. A test builds one window; a second call would drop the
// pointer to the first without deleting it.
MainWindow *tst_MainWindow::build(ConnectionKind kind, const QString &device)
{
    m_window = new MainWindow(kind, device);
    return m_window;
}

// Describes the bar as a list, with a "|" for a separator and the object name for a widget. An
// action that has no widget on the bar is left out.
QStringList tst_MainWindow::toolBarLayout(MainWindow *window)
{
    QStringList layout;
    auto *bar = window->findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    for (QAction *action : bar->actions()) {
        if (action->isSeparator())
            layout << QStringLiteral("|");
        else if (QWidget *widget = bar->widgetForAction(action))
            layout << widget->objectName();
    }
    return layout;
}

// The separators are part of the expected text, so a moved separator fails as a moved button does.
// Cable alone has findDeviceButton, and Wireless alone has switchDeviceButton.
void tst_MainWindow::toolBarFollowsTheKind_data()
{
    QTest::addColumn<ConnectionKind>("kind");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("deviceLabelShown");
    QTest::newRow("cable") << ConnectionKind::Cable
                           << "findDeviceButton | syncButton | backupButton | searchButton | "
                              "systemButton | helpButton | exitButton | deviceArea"
                           << false;
    QTest::newRow("wireless") << ConnectionKind::Wireless
                              << "syncButton | switchDeviceButton | backupButton | searchButton"
                                 " | systemButton | helpButton | exitButton | deviceArea"
                              << true;
    QTest::newRow("lan") << ConnectionKind::Lan
                         << "syncButton | backupButton | searchButton | systemButton | "
                            "helpButton | exitButton | deviceArea"
                         << false;
}

void tst_MainWindow::toolBarFollowsTheKind()
{
    QFETCH(ConnectionKind, kind);
    QFETCH(QString, layout);
    QFETCH(bool, deviceLabelShown);
    MainWindow *window = build(kind, kind == ConnectionKind::Wireless
                                         ? QStringLiteral("KR0000000000123456") : QString());
    QCOMPARE(toolBarLayout(window).join(QLatin1Char(' ')), layout);
    QCOMPARE(window->connectionKind(), kind);
    // In the Wireless kind the label stands in the device area, centred between stretches.
    QWidget *labelParent = window->GetDeviceLabel()->parentWidget();
    // Compared in both directions: the label must be in the device area for Wireless and must not
    // be there for the other kinds. It exists in any case, so GetDeviceLabel() can be asked for
    // its object name afterwards.
    QCOMPARE(labelParent && labelParent->objectName() == QLatin1String("deviceArea"),
             deviceLabelShown);
    QCOMPARE(window->GetDeviceLabel()->objectName(), QString("MainWindowDeviceLabel"));
    // Both globals must point at the newest window and its page.
    QCOMPARE(g_mainWindow, window);
    QCOMPARE(g_patientInfoWidget, window->patientInfoWidget());
    QVERIFY(window->isMaximized());
}

void tst_MainWindow::fillsTheTestNamesTitleAndHospital()
{
    MainWindow *window = build(ConnectionKind::Lan);
    // A copy, because removeDuplicates() below changes the list it is called on. That call returns
    // how many entries it removed, so 0 means no test name occurs twice.
    QStringList names = GlobalVariable::gs_testnames;
    QCOMPARE(names.size(), 38);
    QCOMPARE(names.first(), QString("A/G"));
    QCOMPARE(names.at(28), QString("LDL-C"));
    QCOMPARE(names.last(), QString("TBA"));
    QCOMPARE(names.removeDuplicates(), 0);
    QVERIFY(window->windowTitle().endsWith(QLatin1String(" 1.0.0.2")));
    QVERIFY(window->windowTitle().startsWith(MainWindow::productTitle()));
    // The status bar has to show what the database holds, so the expected name is read from the
    // model and not written down here.
    const QString hospital = AccessInterface::instance()->hospitalModel()->record(0)
                                 .value(QStringLiteral("Hospital_Name")).toString();
    QCOMPARE(window->LabelStatusHospital()->text(), hospital);
    QCOMPARE(window->deviceNum(), QString());
}

void tst_MainWindow::toolButtonsFitTheirTexts()
{
    MainWindow *window = build(ConnectionKind::Cable);
    const auto buttons = window->findChildren<QToolButton *>(QRegularExpression("Button$"));
    // The cable tool bar has seven buttons whose object names end in "Button"; fewer would mean
    // that the loop checks too little.
    QVERIFY(buttons.size() >= 7);
    QToolButton *search = window->findChild<QToolButton *>(QStringLiteral("searchButton"));
    // One button's font measures the texts of them all, so a button with a font of its own would
    // fail too. The width expected is the text plus 40 pixels: a text 56 pixels wide needs a
    // button of exactly 96.
    const QFontMetrics metrics(search->font());
    for (QToolButton *button : buttons) {
        QCOMPARE(button->height(), 60);
        QCOMPARE(button->width(), metrics.horizontalAdvance(button->text()) + 40);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }
}

void tst_MainWindow::longHospitalNameIsCutOffInTheStatusBar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atStart"); // stored before the window is built, else confirmed later
    QTest::addColumn<bool>("whole");   // shown whole, else cut off with "…"
    // Ten thousand wide characters are far more than a screen can show, so a label that asked for
    // its full text width would push the window past the screen's edge.
    const QString longName = QString(10000, QChar(0x533b));
    QTest::newRow("a short name, shown whole") << "第一人民医院" << true << true;
    QTest::newRow("300 characters, confirmed") << QString(300, QChar(0x533b)) << false << false;
    QTest::newRow("10,000 characters stored by an older version") << longName << true << false;
    QTest::newRow("10,000 characters, confirmed") << longName << false << false;
    QTest::newRow("a stored line break: one line") << "第一人民医院\n分院" << true << true;
}

void tst_MainWindow::longHospitalNameIsCutOffInTheStatusBar()
{
    QFETCH(QString, name);
    QFETCH(bool, atStart);
    QFETCH(bool, whole);
    if (atStart) {
        // The stored name has to be changed before build(), and the model selected again, because
        // the window takes the name from the model and not from the table.
        QSqlQuery update;
        QVERIFY(update.prepare("UPDATE Table_Hospital_ZH SET Hospital_Name = ?"));
        update.addBindValue(name);
        QVERIFY(update.exec());
        AccessInterface::instance()->hospitalModel()->select();
    }
    MainWindow *window = build(ConnectionKind::Cable);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The other way in: the name is set on a window that is already on the screen, which must not
    // grow because of it.
    if (!atStart)
        window->LabelStatusHospital()->setText(name);
    // Lets the layout requests caused by the new text take effect before anything is measured.
    QCoreApplication::processEvents();
    const QRect screen = window->screen()->availableGeometry();
    QLabel *label = window->LabelStatusHospital();
    QStatusBar *bar = window->statusBar();
    // The least width counts as well as the present one: a minimum beyond the screen would keep
    // the operator from making the window fit.
    QVERIFY(window->minimumSizeHint().width() <= screen.width());
    QVERIFY2(window->width() <= screen.width(), qPrintable(QString::number(window->width())));
    QVERIFY(label->isVisible());
    // The label's rectangle is moved into the status bar's coordinates, since its own position is
    // relative to its direct parent.
    const QRect inBar(label->mapTo(bar, QPoint(0, 0)), label->size());
    QVERIFY2(bar->rect().contains(inBar), qPrintable(QString("%1 px wide in a bar of %2")
                                                         .arg(inBar.width())
                                                         .arg(bar->width())));
    // The label keeps the whole name; only what is painted is cut.
    QCOMPARE(label->text(), name);
    auto *eliding = qobject_cast<ElidingLabel *>(label);
    QVERIFY(eliding);
    const QString shown = eliding->shownText();
    // The ellipsis must be there when the name is cut and absent when it is whole.
    QCOMPARE(shown.endsWith(QChar(0x2026)), !whole);
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
    QVERIFY(!shown.contains('\n'));
    // A whole name appears with its line break turned into a blank. A cut one must keep more than
    // ten characters, so that an ellipsis alone does not pass.
    if (whole)
        QCOMPARE(shown, QString(name).replace('\n', ' '));
    else
        QVERIFY(shown.size() > 10);
}

// Each dialog runs modally inside the click that opens it, so the code that answers it must be set
// up before that click. The answers are nested in the order the dialogs open, and "seen" records
// that order together with each dialog's parent.
void tst_MainWindow::searchButtonOpensTheHub()
{
    MainWindow *window = build(ConnectionKind::Cable);
    window->show();
    auto *search = window->findChild<QToolButton *>(QStringLiteral("searchButton"));
    QVERIFY(search->isEnabled());
    QStringList seen;
    // In the hub, the QC search and the QC chart page each open over it and return to it.
    ModalAnswer<SearchDialog> hub([&](SearchDialog *dialog) {
        seen << (dialog->parentWidget() == window ? "hub" : "hub without the window");
        ModalAnswer<SearchQCDialog> qcSearch([&](SearchQCDialog *shown) {
            seen << (shown->parentWidget() == dialog ? "QC search" : "QC search elsewhere");
            shown->reject();
        });
        // Returns once the QC search has been rejected, and only then is the answer for the chart
        // page set up.
        QTest::mouseClick(dialog->qcSearchButton(), Qt::LeftButton);
        ModalAnswer<QcChartDialog> chart([&](QcChartDialog *shown) {
            seen << (shown->parentWidget() == dialog ? "QC chart" : "QC chart elsewhere");
            shown->reject();
        });
        QTest::mouseClick(dialog->qcChartButton(), Qt::LeftButton);
        seen << (dialog->isVisible() ? "back in the hub" : "hub gone");
        // Without this the click on the search button would not return.
        dialog->close();
    });
    QTest::mouseClick(search, Qt::LeftButton);
    QCOMPARE(seen, (QStringList{"hub", "QC search", "QC chart", "back in the hub"}));
}

// Whether `widget` lies inside an item view or scroll area (headers, viewports, scroll bars):
// those lay themselves out.
static bool insideScrollArea(const QWidget *widget, const QWidget *page)
{
    // The walk starts at the parent, so a scroll area does not count as inside itself and is still
    // checked against its neighbours. It stops at the page, because the window's central QMdiArea
    // is a scroll area too and would otherwise exempt the whole page.
    for (const QWidget *up = widget->parentWidget(); up && up != page; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

// What is squeezed on `page`: a text cut off (a label, field, box or button lower than its
// font, or narrower than the least it needs), or two shown widgets of one parent over each
// other.
static QStringList squeezed(QWidget *page)
{
    QStringList found;
    // Names a widget for the failure message by object name or else class, with its text, position
    // and size.
    const auto name = [](const QWidget *w) -> QString {
        QString text = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
        if (auto *label = qobject_cast<const QLabel *>(w))
            text += QStringLiteral(" \"%1\"").arg(label->text());
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            text += QStringLiteral(" \"%1\"").arg(button->text());
        return text + QStringLiteral(" at %1,%2 %3x%4")
                          .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
    };
    // The page is in the list itself, so that its direct children are compared with each other as
    // well.
    QList<QWidget *> widgets{page};
    widgets += page->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisibleTo(page) || widget->isWindow() || insideScrollArea(widget, page))
            continue;
        // The edit field inside a combo box is laid out by the box, which is checked in its own
        // right.
        const bool insideBox = qobject_cast<QComboBox *>(widget->parentWidget()) != nullptr;
        // Heights are compared in whole numbers: with a font 20 pixels high, a widget of 15 is cut
        // (150 is less than 160) and one of 16 is not.
        const QFontMetrics metrics = widget->fontMetrics();
        // -1 means the widget is not checked for a cut text, and 0 means that only its height is.
        // A label that wraps or holds markup gets 0, since its text measured as one line would say
        // nothing about its width. Fields and boxes need room for three digits.
        int leastWidth = -1;
        if (auto *label = qobject_cast<QLabel *>(widget))
            leastWidth = label->wordWrap() || label->text().contains(QLatin1Char('<'))
                             ? 0 : metrics.horizontalAdvance(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            leastWidth = metrics.horizontalAdvance(button->text());
        else if ((qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget))
                 && !insideBox)
            leastWidth = metrics.horizontalAdvance(QStringLiteral("000"));
        // Cut: lower than four fifths of its font, or too narrow for its text.
        if (leastWidth >= 0 && (widget->height() * 10 < metrics.height() * 8
                                || widget->width() < leastWidth))
            found << name(widget) + QStringLiteral(" needs %1 wide, %2 high")
                                        .arg(leastWidth).arg(metrics.height() * 8 / 10);
        QList<QWidget *> siblings;
        // children() gives direct children and also objects such as layouts, which the cast drops.
        // Hidden widgets and separate windows cannot cover anything on the page. The parts of a
        // scroll area are left to it.
        for (QObject *child : widget->children()) {
            auto *sibling = qobject_cast<QWidget *>(child);
            if (sibling && sibling->isVisibleTo(page) && !sibling->isWindow()
                && !qobject_cast<QAbstractScrollArea *>(widget))
                siblings << sibling;
        }
        for (int i = 0; i < siblings.size(); ++i) {
            // Starting at i + 1 takes each pair once. Neighbours that merely touch do not
            // intersect: one 10 wide at x = 0 covers 0 to 9, and the next may begin at 10.
            for (int j = i + 1; j < siblings.size(); ++j) {
                if (siblings.at(i)->geometry().intersects(siblings.at(j)->geometry()))
                    found << name(siblings.at(i)) + QStringLiteral(" over ")
                                 + name(siblings.at(j));
            }
        }
    }
    return found;
}

void tst_MainWindow::smallWindowSqueezesNothing_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    // The page's layout follows the language (the LIS button, the tests' width).
    for (const char *language : {"zh", "en"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, restored to 800x600").arg(language)))
            << language << QSize(800, 600);
        // Asks for less than the window can shrink to, so it ends up at its own minimum size, the
        // tightest case for the page.
        QTest::newRow(qPrintable(QStringLiteral("%1, made as small as it goes").arg(language)))
            << language << QSize(100, 100);
    }
}

void tst_MainWindow::smallWindowSqueezesNothing()
{
    // The window restored from maximised, or made smaller by the operator: the patient page
    // keeps room for every row of its form and every button.
    QFETCH(QString, language);
    QFETCH(QSize, size);
    // init() made a Chinese database. It is destroyed before its successor is made, as a plain
    // assignment would have both alive at once. The language must be in place before the window is
    // built.
    m_db.reset();
    m_db = std::make_unique<TestDatabase>(language);
    MainWindow *window = build(ConnectionKind::Cable);
    // The constructor leaves the window maximised, and in that state the new size would not be
    // what the page is laid out in.
    window->showNormal();
    window->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    QWidget *page = window->patientInfoWidget();
    const QStringList found = squeezed(page);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("window %1x%2, page %3x%4: ")
                                             .arg(window->width()).arg(window->height())
                                             .arg(page->width()).arg(page->height())
                                         + found.join(QStringLiteral("; "))));
    // And a lab PC's screen holds it whole.
    QVERIFY2(window->minimumSize().width() <= 1366 && window->minimumSize().height() <= 728,
             qPrintable(QStringLiteral("%1x%2").arg(window->minimumSize().width())
                            .arg(window->minimumSize().height())));
}

void tst_MainWindow::pageFillsTheAreaWithoutButtons()
{
    MainWindow *window = build(ConnectionKind::Cable);
    // The page is the single subwindow of the area and stays maximised. Its window flags must
    // offer no way to minimise, restore or close it, as nothing else would then fill the area.
    auto *area = qobject_cast<QMdiArea *>(window->centralWidget());
    QVERIFY(area);
    QCOMPARE(area->subWindowList().size(), 1);
    QMdiSubWindow *sub = area->subWindowList().first();
    QCOMPARE(sub->widget(), window->patientInfoWidget());
    QVERIFY(sub->isMaximized());
    const Qt::WindowFlags flags = sub->windowFlags();
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
}

// The exit dialog blocks whatever opened it, so it is answered from a timer, which goes on firing
// in the dialog's own event loop. Exit code 0 means the program ended, 42 that it was still
// running after the action, and 99 that the action itself did not come back within 30 seconds.
int tst_MainWindow::runAndAnswerExit(const std::function<void()> &action, bool ok)
{
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<ExitDialog *>(widget);
            if (dialog && dialog->isVisible()) {
                // Stopped before the click, so that the dialog is answered once. The first push
                // button is OK and the second is Cancel.
                answer.stop();
                dialog->findChildren<QPushButton *>().at(ok ? 0 : 1)->click();
            }
        }
    });
    answer.start(10);
    // Local timers: none of them may outlive this run and end a later test's loop.
    QTimer nothingEnded;
    nothingEnded.setSingleShot(true);
    connect(&nothingEnded, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    // Queued so that it runs inside exec(): a request to exit made before the loop has started
    // would have no effect.
    QTimer::singleShot(0, &answer, [&] {
        // Returns after the dialog has been answered, so the 300 ms count from the answer and not
        // from the dialog's opening.
        action();
        // Long after a loop told to end would have ended.
        nothingEnded.start(300);
    });
    return QApplication::exec();
}

void tst_MainWindow::closeRequestAsksFirst_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("stillOpen");
    // A cancelled close leaves the loop running, so the 300 ms timer ends it with 42.
    QTest::newRow("cancel keeps the program running") << false << 42 << true;
    QTest::newRow("OK ends the event loop with 0") << true << 0 << false;
}

void tst_MainWindow::closeRequestAsksFirst()
{
    QFETCH(bool, ok);
    QFETCH(int, exitCode);
    QFETCH(bool, stillOpen);
    MainWindow *window = build(ConnectionKind::Cable);
    QCOMPARE(runAndAnswerExit([window] { window->close(); }, ok), exitCode);
    // Accepting the close deletes the window (it deletes itself when closed).
    QCOMPARE(!m_window.isNull() && m_window->isVisible(), stillOpen);
}

void tst_MainWindow::exitButtonEndsTheProgramWithoutClosing()
{
    MainWindow *window = build(ConnectionKind::Lan);
    auto *exit = window->findChild<QToolButton *>(QStringLiteral("exitButton"));
    // The button ends the event loop without closing the window, which is therefore still visible
    // afterwards and is left to cleanup().
    QCOMPARE(runAndAnswerExit([exit] { exit->click(); }, true), 0);
    QVERIFY(m_window && m_window->isVisible());
}

void tst_MainWindow::requestedDisconnectIsNotALostConnection()
{
    const QString device = QStringLiteral("KR0000000000123456");
    MainWindow *window = build(ConnectionKind::Wireless, device);
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    // Watched too, so that a refused connection ends the wait at once and fails at the count
    // below, not after 15 seconds.
    QSignalSpy failed(MqttThread::instance(), &MqttThread::connectFailed);
    CloudWorkers::mqttConnect(QStringLiteral("velqor_mqtt_brenvik_M_123456"));
    // Polled: an event loop waited on after the application's own loop ran returns at once.
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() + failed.count() > 0, 15000);
    QCOMPARE(connected.count(), 1);

    MessageBoxCatcher catcher(QMessageBox::Yes);
    window->requestCloudDisconnect();
    // The request stays marked until the disconnection has come through. While the mark is set,
    // the closed link counts as asked for, and no notice appears.
    QVERIFY(window->isCloudDisconnectRequested());
    QTRY_VERIFY_WITH_TIMEOUT(!window->isCloudDisconnectRequested(), 10000);
    // Gives a notice that was wrongly queued the time to appear before the boxes are counted.
    QTest::qWait(50);
    QCOMPARE(catcher.count(), 0);

    // Connected again, the broker going away is a lost connection: notice, then exit 0.
    connected.clear();
    // The spy was cleared, so the count below stands for this second connection. With no request
    // pending now, the same broken link has to be reported.
    CloudWorkers::mqttConnect(QStringLiteral("velqor_mqtt_brenvik_M_123456"));
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() > 0, 15000);
    // Queued so that the broker goes away while exec() is running, since the lost link must be
    // able to end that loop. The watchdog turns a loop that does not end into 99.
    QTimer::singleShot(0, [this] { m_broker.stop(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.last().title, QString("提示"));
    QCOMPARE(catcher.last().text, QString("当前实时连接已经断开，请重新登录"));
    // The restore test that follows connects to the same broker.
    QVERIFY(m_broker.restart());
}

void tst_MainWindow::restoreInTheCloudKindIsNoLostConnection()
{
    // The restore stops the cloud workers itself before it replaces the file: that closed
    // link is asked for. The operator is told the restore's outcome and the kept file, and
    // the program ends as after a restore in the other kinds.
    MainWindow *window = build(ConnectionKind::Wireless, QStringLiteral("KR0000000000123456"));
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(QStringLiteral("velqor_mqtt_brenvik_M_123456"));
    // The link has to be up before the restore, or there would be nothing for it to close.
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() > 0, 15000);
    const QString backup = m_db->dir().filePath("Backup202601010800.mdb");
    QString error;
    // The restore needs a valid source, so the test's own database is backed up first.
    QVERIFY2(DatabaseBackup::backUp(m_db->filePath(), backup, &error), qPrintable(error));

    MessageBoxCatcher boxes(QMessageBox::Yes);
    QCOMPARE(restoreThroughWindow(window, backup, 30000), 0);
    QStringList texts;
    // All boxes are searched, because a notice of a lost link could have come before the one about
    // the outcome, which is checked as the last.
    for (const MessageBoxCatcher::Box &box : boxes.boxes())
        texts << box.text;
    QVERIFY2(!texts.contains(QStringLiteral("当前实时连接已经断开，请重新登录")),
             qPrintable(texts.join(QStringLiteral(" / "))));
    QCOMPARE(boxes.last().text, QString("恢复数据成功,请重新启动管理平台软件"));
    QVERIFY2(boxes.last().informativeText.contains(QStringLiteral("原来的数据库保留为")),
             qPrintable(boxes.last().informativeText));
    // Whatever the workers queued on their way out comes after the restore's end: still no
    // notice of a lost link.
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);
    // Looks for part of the wording, in the box that came last, after the queued events have been
    // delivered.
    QVERIFY(!boxes.last().text.contains(QStringLiteral("连接已经断开")));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
