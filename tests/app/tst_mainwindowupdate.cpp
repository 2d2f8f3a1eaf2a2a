/*
 * Runs an update from the published version.xml to the installer on disk with nobody at the
 * keyboard. A test calls useLanguage() first, publishes its files on the local server, builds the
 * window, and lets runUpdate() spin the real event loop while MessageBoxCatcher answers the boxes
 * and eventFilter() records the progress window in m_seen. It then judges the exit code, the boxes
 * caught and the file left in the working directory. The order of the slots matters, since the
 * automatic check is spent by the first window of the process.
 */
#include "app/MainWindow.h"
#include "cloud/autoUpdateInstance.h"
#include "cloud/checkVersion.h"
#include "cloud/InstallerLauncher.h"
#include "cloud/MD5.h"
#include "cloud/ui/DownloadProgressDialog.h"
#include "cloud/UpdateDownload.h"
#include "cloud/UpdateServer.h"
#include "cloud/UpdateSoft.h"
#include "foundation/InstallationSettings.h"
#include "foundation/LanguageSetting.h"

#include "MessageBoxCatcher.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"
#include "UpdateServerPeer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

// The main window's update road against a local update server: the check when the window is
// built, the notice, the download with its progress window, the digest check, and how the
// road ends (exit code 773 for a verified installer, a failure box and no file otherwise).
class tst_MainWindowUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    // First: the check runs once per process, and this is the window that starts it.
    void firstWindowChecksAndOffersTheNewerVersion();
    void checkDecidesWhetherTheOperatorHears_data();
    void checkDecidesWhetherTheOperatorHears();
    void downloadEndsVerifiedOrNotAtAll_data();
    void downloadEndsVerifiedOrNotAtAll();
    void chineseNoticeListsTheChanges_data();
    void chineseNoticeListsTheChanges();
    void progressBarFollowsTheBytes_data();
    void progressBarFollowsTheBytes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What eventFilter() noted about the first progress window of a test; init() resets it. The
    // maximum is the one in force at the latest change of value.
    struct Seen {
        bool dialogShown = false;
        bool frameless = false;
        bool applicationModal = false;
        int maximum = 0;
        QList<int> values;
    };

    void useLanguage(const QString &code);
    MainWindow *build();
    static QByteArray versionXml(const QList<QPair<QString, QString>> &entries);
    void publish(const QString &version, const QString &digestKey, const QByteArray &installer);
    // Runs `start` inside the application's event loop and answers every box. The loop ends
    // with the program's own exit code, or with 0 once `settled` holds while no box and no
    // progress window is open; 99 when nothing happened for 20 s.
    int runUpdate(const std::function<void()> &start, const std::function<bool()> &settled);
    static QList<DownloadProgressDialog *> openProgressDialogs();

    std::unique_ptr<TestWorkDir> m_home;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MessageBoxCatcher> m_boxes;
    // The Cable windows greet test ports only, never a real serial port.
    std::unique_ptr<TestLinkStart> m_links;
    UpdateServerPeer m_server;
    QPointer<MainWindow> m_window;
    Seen m_seen;
};

void tst_MainWindowUpdate::initTestCase()
{
    // The work directory and the server are made once and serve all tests, which is why cleanup()
    // has to take the published files off the server again.
    m_home = std::make_unique<TestWorkDir>();
    QVERIFY(m_server.start());
    QVERIFY(m_server.pointInstallationAt());
}

void tst_MainWindowUpdate::init()
{
    // The time-out and the digest key are set on the classes and outlast a test. The stall case
    // lowers the time-out to 400 ms, so it is raised again here for the next one.
    UpdateDownload::setTransferTimeoutMs(30000);
    InstallerLauncher::setDigestKey(QString());
    m_seen = Seen();
}

void tst_MainWindowUpdate::cleanup()
{
    // The window goes first, while the links and the database it was built on still exist. For a
    // test that built no window the pointer is null, and the delete does nothing.
    delete m_window;
    m_boxes.reset();
    m_links.reset();
    m_db.reset();
    for (const char *name : {"version.xml", "changelog.log", "Corvane_en.exe", "Corvane_zh.exe"})
        m_server.removeFile(QLatin1String(name));
}

void tst_MainWindowUpdate::useLanguage(const QString &code)
{
    // The database is created with the language code, so the setting is reloaded after that, and
    // both come before the window is built.
    m_db = std::make_unique<TestDatabase>(code);
    LanguageSetting::instance().reload();
    m_links = std::make_unique<TestLinkStart>();
    m_boxes = std::make_unique<MessageBoxCatcher>(QMessageBox::Yes);
}

MainWindow *tst_MainWindowUpdate::build()
{
    // The pointer is simply overwritten: a test that builds a second window deletes the first one
    // itself. The window is created but not shown.
    m_window = new MainWindow(ConnectionKind::Cable, QString());
    return m_window;
}

QByteArray tst_MainWindowUpdate::versionXml(const QList<QPair<QString, QString>> &entries)
{
    // Each pair becomes one item element with a key and a value attribute. The text goes in
    // unescaped, so it must hold no quotes, ampersands or angle brackets.
    QByteArray xml("<?xml version=\"1.0\"?>\n<update><Dellmore_Global>\n");
    for (const auto &entry : entries)
        xml += "<item key=\"" + entry.first.toUtf8() + "\" value=\"" + entry.second.toUtf8()
            + "\"/>\n";
    return xml + "</Dellmore_Global></update>\n";
}

void tst_MainWindowUpdate::publish(const QString &version, const QString &digestKey,
                                   const QByteArray &installer)
{
    // The digest is taken from the bytes passed in, so a test that later makes the server send
    // other bytes gets a mismatch.
    const QString digest = MD5(installer).toString().toUpper();
    // Both version entries carry the same number, so the offer does not hang on the language. The
    // digest stands under one key only; passing the key of another language leaves the installer
    // without a digest of its own.
    QVERIFY(m_server.setFile(QStringLiteral("version.xml"),
                             versionXml({{QStringLiteral("version_zh"), version},
                                         {QStringLiteral("version_global"), version},
                                         {digestKey, digest}})));
    QVERIFY(m_server.setFile(QStringLiteral("Corvane_en.exe"), installer));
    QVERIFY(m_server.setFile(QStringLiteral("Corvane_zh.exe"), installer));
}

QList<DownloadProgressDialog *> tst_MainWindowUpdate::openProgressDialogs()
{
    QList<DownloadProgressDialog *> open;
    // A closed dialog can remain among the top-level widgets until it is deleted, so only visible
    // ones count as open.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<DownloadProgressDialog *>(widget);
        if (dialog && dialog->isVisible())
            open << dialog;
    }
    return open;
}

int tst_MainWindowUpdate::runUpdate(const std::function<void()> &start,
                                    const std::function<bool()> &settled)
{
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        const QList<DownloadProgressDialog *> open = openProgressDialogs();
        bool boxOpen = false;
        // A visible box means the road is still under way: a failure signal that comes before its
        // box is answered must not end the loop, or the box would be missed.
        for (QWidget *widget : QApplication::topLevelWidgets())
            boxOpen = boxOpen || (qobject_cast<QMessageBox *>(widget) && widget->isVisible());
        if (open.isEmpty() && !boxOpen && settled())
            QCoreApplication::exit(0);
    });
    poll.start(10);
    // A filter on the application sees the events of every object in the main thread, so the
    // progress window is caught without knowing when or by whom it is created.
    qApp->installEventFilter(this);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(20000);
    // Queued rather than called, so that it runs inside exec(). An exit() issued before the loop
    // is running would be lost. Both timers are locals and stop on return, so neither can end a
    // later loop.
    QTimer::singleShot(0, &poll, start);
    const int code = QApplication::exec();
    qApp->removeEventFilter(this);
    return code;
}

bool tst_MainWindowUpdate::eventFilter(QObject *watched, QEvent *event)
{
    auto *dialog = qobject_cast<DownloadProgressDialog *>(watched);
    // Only the first Show is taken. Connecting again on a second one would record every value
    // twice.
    if (dialog && event->type() == QEvent::Show && !m_seen.dialogShown) {
        m_seen.dialogShown = true;
        m_seen.frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
        m_seen.applicationModal = dialog->windowModality() == Qt::ApplicationModal;
        QProgressBar *bar = dialog->progressBar();
        connect(bar, &QProgressBar::valueChanged, this, [this, bar](int value) {
            m_seen.maximum = bar->maximum();
            m_seen.values << value;
        });
    }
    // The event is passed on, so watching does not change how the dialog behaves.
    return QObject::eventFilter(watched, event);
}

void tst_MainWindowUpdate::firstWindowChecksAndOffersTheNewerVersion()
{
    useLanguage(QStringLiteral("en"));
    // 17 bytes repeated 10000 times make 170000 bytes. In chunks of 65536 that is two full ones
    // and 38928 bytes over, which gives the bar values to show between 0 and the end.
    const QByteArray installer = QByteArray("#!/bin/sh\nexit 0\n").repeated(10000);
    publish(QStringLiteral("1.0.4.28.5"), QStringLiteral("md5_en"), installer);
    QVERIFY(m_server.setChunked(QStringLiteral("Corvane_en.exe"), 64 * 1024));
    // The server counts requests over the whole run, so the test compares against this starting
    // number.
    const int checksBefore = m_server.requestCount(QStringLiteral("version.xml"));

    // The window is built inside the loop, as its own check starts the road. The condition is
    // never true, so only the program's own exit can end the loop, or the watchdog with 99.
    const int code = runUpdate([this] { build(); }, [] { return false; });
    QCOMPARE(code, InstallerLauncher::UpdateExitCode);
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->boxes().at(0).title, QStringLiteral("警告"));
    QCOMPARE(m_boxes->boxes().at(0).text, QStringLiteral("发现新版本。"));
    QCOMPARE(m_boxes->boxes().at(0).buttons, QStringList{QStringLiteral("开始更新")});
    QCOMPARE(m_boxes->boxes().at(1).text, QStringLiteral("更新成功！"));
    // The progress window stood over the program while the bytes came in, and is gone.
    QVERIFY(m_seen.dialogShown);
    QVERIFY(m_seen.frameless);
    QVERIFY(m_seen.applicationModal);
    // Below 2 GiB the bar counts plain bytes, so its maximum equals the size of the installer.
    QCOMPARE(m_seen.maximum, installer.size());
    QCOMPARE(m_seen.values.last(), installer.size());
    QVERIFY2(std::any_of(m_seen.values.cbegin(), m_seen.values.cend(),
                         [&](int value) { return value > 0 && value < installer.size(); }),
             "progress is shown along the way");
    QVERIFY(std::is_sorted(m_seen.values.cbegin(), m_seen.values.cend()));
    QVERIFY(openProgressDialogs().isEmpty());
    QFile local(QStringLiteral("Corvane_en.exe"));
    QVERIFY(local.open(QIODevice::ReadOnly));
    QCOMPARE(local.readAll(), installer);
    // The start at exit checks the file against the entry the download was verified by.
    QCOMPARE(InstallerLauncher::expectedMd5(QStringLiteral("en")),
             MD5(installer).toString().toUpper());
    // The check and the window's own description client each fetched version.xml. The English
    // road does not wait for the description, so on a loaded machine it may still be on its
    // way when the road has ended.
    auto *description = m_window->findChild<UpdateSoft *>();
    QVERIFY(description);
    QTRY_VERIFY_WITH_TIMEOUT(!description->publishedVersion().isEmpty(), 15000);
    QCOMPARE(m_server.requestCount(QStringLiteral("version.xml")), checksBefore + 2);

    // A later window of the same run does not check again, and so says nothing.
    delete m_window;
    m_boxes->clear();
    build();
    // Asked straight after build(), before the event loop runs: a check started by this window
    // would still be busy.
    QVERIFY(!autoUpdateInstance::instance()->versionCheck()->isBusy());
    auto *soft = m_window->findChild<UpdateSoft *>();
    QVERIFY(soft);
    QSignalSpy described(soft, &UpdateSoft::findnewversion);
    QVERIFY(described.wait(15000));
    // One request more than before: the description client of the second window fetched the file,
    // and no check did.
    QCOMPARE(m_server.requestCount(QStringLiteral("version.xml")), checksBefore + 3);
    QCOMPARE(m_boxes->count(), 0);
}

void tst_MainWindowUpdate::checkDecidesWhetherTheOperatorHears_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<int>("boxes");
    QTest::newRow("newer build offered") << "1.0.4.28.5" << 2;
    // Two boxes are the notice and the failure box. Here 29 against 28 in the fourth part decides,
    // although the fifth part is missing.
    QTest::newRow("four-part version above ours offered") << "1.0.4.29" << 2;
    QTest::newRow("same version silent") << "1.0.4.28.4" << 0;
    QTest::newRow("older version silent") << "1.0.4.28.3" << 0;
    // As a plain number 1.0.5 would be above 1.0.4.28.4, but with three parts it is not offered.
    QTest::newRow("three-part version silent") << "1.0.5" << 0;
    QTest::newRow("no version published") << "" << 0;
}

void tst_MainWindowUpdate::checkDecidesWhetherTheOperatorHears()
{
    QFETCH(QString, published);
    QFETCH(int, boxes);
    useLanguage(QStringLiteral("en"));
    // The installer is missing, so an offered update ends in the failure box.
    QVERIFY(m_server.setFile(QStringLiteral("version.xml"),
                             versionXml({{QStringLiteral("version_global"), published}})));
    // The automatic check was used up by the first test, so this window starts none and
    // chkUpdate() is called by hand below.
    build();
    checkVersion *check = autoUpdateInstance::instance()->versionCheck();
    // The spies are in place before the road starts. One of the two signals comes in every row:
    // already latest when silent, failed when the update was offered.
    QSignalSpy latest(check, &checkVersion::alreadyLatest);
    QSignalSpy failed(autoUpdateInstance::instance(), &autoUpdateInstance::updateFailed);
    const int code = runUpdate([check] { QVERIFY(check->chkUpdate()); },
                               [&] { return latest.count() + failed.count() > 0; });
    QCOMPARE(code, 0);
    QCOMPARE(m_boxes->count(), boxes);
    // Exactly one outcome is reported: with 0 boxes alreadyLatest comes once, with 2 boxes not at
    // all.
    QCOMPARE(latest.count(), boxes ? 0 : 1);
    if (boxes) {
        QCOMPARE(m_boxes->boxes().at(0).text, QStringLiteral("发现新版本。"));
        QCOMPARE(m_boxes->boxes().at(1).text, QStringLiteral("更新失败！"));
        QVERIFY(m_seen.dialogShown);
    }
    QVERIFY(!QFile::exists(QStringLiteral("Corvane_en.exe")));
}

void tst_MainWindowUpdate::downloadEndsVerifiedOrNotAtAll_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("digestKey");
    // Either empty, one of the words wrong, cut and stall, or an HTTP status such as 404, which
    // the test turns into a number.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("verified");
    QTest::newRow("English installer verified") << "en" << "md5_en" << "" << true;
    QTest::newRow("Chinese installer verified") << "zh" << "md5_zh" << "" << true;
    QTest::newRow("wrong digest refused") << "en" << "md5_en" << "wrong" << false;
    // The digest itself is right, but it stands under md5_zh while the English road looks for its
    // own entry, so the download cannot be verified.
    QTest::newRow("digest of the other language refused") << "en" << "md5_zh" << "" << false;
    QTest::newRow("about-dialog digest is not ours") << "it" << "md5_global" << "" << false;
    QTest::newRow("installer missing on the server") << "en" << "md5_en" << "404" << false;
    QTest::newRow("server error") << "zh" << "md5_zh" << "500" << false;
    QTest::newRow("body cut off") << "en" << "md5_en" << "cut" << false;
    QTest::newRow("transfer stalls") << "en" << "md5_en" << "stall" << false;
}

void tst_MainWindowUpdate::downloadEndsVerifiedOrNotAtAll()
{
    QFETCH(QString, language);
    QFETCH(QString, digestKey);
    QFETCH(QString, failure);
    QFETCH(bool, verified);
    useLanguage(language);
    const QString name = UpdateServer::installerName(language);
    // 34000 bytes; the cut case stops the body after 34000 / 3 = 11333 of them.
    const QByteArray installer = QByteArray("#!/bin/sh\nexit 0\n").repeated(2000);
    publish(QStringLiteral("1.0.4.28.5"), digestKey, installer);
    // What the server sends is not what version.xml describes.
    if (failure == QLatin1String("wrong"))
        QVERIFY(m_server.setFile(name, installer + "tampered"));
    else if (failure == QLatin1String("cut"))
        QVERIFY(m_server.setCutAfter(name, installer.size() / 3));
    else if (failure == QLatin1String("stall"))
        QVERIFY(m_server.setStalled(name));
    else if (!failure.isEmpty())
        QVERIFY(m_server.setStatus(name, failure.toInt()));
    build();
    // The window's own copy of version.xml is in place before the notice needs it.
    auto *soft = m_window->findChild<UpdateSoft *>();
    QTRY_VERIFY_WITH_TIMEOUT(!soft || !soft->publishedVersion().isEmpty(), 15000);
    // Only the stalled transfer has to run into the time-out; every other case ends on what
    // the server sends, however slowly a loaded machine gets it across.
    if (failure == QLatin1String("stall"))
        UpdateDownload::setTransferTimeoutMs(400);
    QSignalSpy failed(autoUpdateInstance::instance(), &autoUpdateInstance::updateFailed);

    // A verified installer ends the loop with the program's own exit code. A failure has no such
    // exit, so there the signal lets the loop end with 0 once the failure box is closed.
    const int code = runUpdate([this] { m_window->offerNewVersion(); },
                               [&] { return failed.count() > 0; });
    QCOMPARE(code, verified ? InstallerLauncher::UpdateExitCode : 0);
    QVERIFY(m_seen.dialogShown);
    QVERIFY(m_seen.frameless);
    QVERIFY(m_seen.applicationModal);
    QVERIFY(openProgressDialogs().isEmpty());
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->last().title, QStringLiteral("警告"));
    QCOMPARE(m_boxes->last().text, verified ? QStringLiteral("更新成功！")
                                            : QStringLiteral("更新失败！"));
    // The file is there exactly when it was verified; a partial or mismatched download must not
    // stay behind.
    QCOMPARE(QFile::exists(name), verified);
    QString error;
    if (!verified) {
        // Nothing is left that the start at exit could take for the update.
        QVERIFY(!InstallerLauncher::start(language, &error));
        QCOMPARE(failed.count(), 1);
    }
}

void tst_MainWindowUpdate::chineseNoticeListsTheChanges_data()
{
    QTest::addColumn<QByteArray>("changelog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // From the 2022 entry the lines marked M and A are listed and numbered anew, while the V line
    // is left out, so the export line becomes number 2. The 2021-01-01 entry is too old to appear.
    QTest::newRow("recent entry listed")
        << QByteArray("[###]2022-03-01\n[*][M]导入更快\n[*][V]内部版本\n[*][A]质控图导出\n"
                      "[###]2021-01-01[*][M]旧的\n")
        << "发现新版本"
        << "1.0.4.28.5更新内容:\n\n1. 导入更快\n2. 质控图导出\n\n"
           "为了不影响您的使用，请您及时更新软件。"
        << "开始更新";
    QTest::newRow("change log missing gives the short notice")
        << QByteArray() << "警告" << "发现新版本。" << "开始更新";
    // The only entry is dated 2021-06-01 and still nothing is listed, so that day itself lies
    // outside the range and the notice falls back to the short text.
    QTest::newRow("entry of the oldest day gives the short notice")
        << QByteArray("[###]2021-06-01[*][M]旧的\n") << "警告" << "发现新版本。" << "开始更新";
}

void tst_MainWindowUpdate::chineseNoticeListsTheChanges()
{
    QFETCH(QByteArray, changelog);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, button);
    useLanguage(QStringLiteral("zh"));
    const QByteArray installer("chinese installer");
    publish(QStringLiteral("1.0.4.28.5"), QStringLiteral("md5_zh"), installer);
    // An empty value means that no change log is put on the server at all, not that an empty one
    // is.
    if (!changelog.isEmpty())
        QVERIFY(m_server.setFile(QStringLiteral("changelog.log"), changelog));
    build();
    auto *soft = m_window->findChild<UpdateSoft *>();
    QVERIFY(soft);
    // The notice is called for only when the description client has its copy of version.xml,
    // because the Chinese text is made with its help.
    QTRY_VERIFY_WITH_TIMEOUT(!soft->publishedVersion().isEmpty(), 15000);

    // Each row publishes a matching installer, so the road must end by the program's own exit and
    // needs no other condition.
    const int code = runUpdate([this] { m_window->offerNewVersion(); },
                               [] { return false; });
    QCOMPARE(code, InstallerLauncher::UpdateExitCode);
    QCOMPARE(m_boxes->count(), 2);
    QCOMPARE(m_boxes->boxes().at(0).title, title);
    QCOMPARE(m_boxes->boxes().at(0).text, text);
    QCOMPARE(m_boxes->boxes().at(0).buttons, QStringList{button});
    QCOMPARE(m_boxes->boxes().at(0).icon, QMessageBox::Information);
    // The description client has done its work and is gone.
    QTRY_VERIFY(m_window->findChild<UpdateSoft *>() == nullptr);
}

void tst_MainWindowUpdate::progressBarFollowsTheBytes_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::newRow("a third") << qint64(100) << qint64(300) << 100 << 300;
    QTest::newRow("all of it") << qint64(300) << qint64(300) << 300 << 300;
    // A total of -1 is how Qt reports an unknown size. The bar then keeps value 0 and maximum 100
    // instead of taking over the 50 bytes.
    QTest::newRow("unknown total keeps the bar") << qint64(50) << qint64(-1) << 0 << 100;
    // 3 GiB is 3221225472, more than the 2147483647 an int holds. Divided by 1024, the pair
    // becomes 3145728 of 4194304, which fits and keeps the proportion.
    QTest::newRow("over 2 GiB counted in KiB")
        << qint64(3) * 1024 * 1024 * 1024 << qint64(4) * 1024 * 1024 * 1024
        << 3 * 1024 * 1024 << 4 * 1024 * 1024;
}

void tst_MainWindowUpdate::progressBarFollowsTheBytes()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(int, value);
    QFETCH(int, maximum);
    DownloadProgressDialog dialog;
    QCOMPARE(dialog.label()->text(), QStringLiteral("下载中"));
    // A plain QProgressBar starts at -1, so the 0 has to be set by the dialog before the first
    // bytes are reported.
    QCOMPARE(dialog.progressBar()->value(), 0);
    dialog.setProgressBar(received, total);
    QCOMPARE(dialog.progressBar()->value(), value);
    QCOMPARE(dialog.progressBar()->maximum(), maximum);
}

QTEST_MAIN(tst_MainWindowUpdate)
#include "tst_mainwindowupdate.moc"
