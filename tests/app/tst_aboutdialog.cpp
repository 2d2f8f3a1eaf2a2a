/*
 * Clicks through the about dialog's update in the test process and compares what came of it: the
 * event loop's exit code, the boxes shown, the files left on disk and the requests the server saw.
 * A test first picks a language, which builds a database and a dialog of its own, then publishes
 * files on the one server that all tests share, and then runs the update. During that run two
 * timers share the event loop: one records and answers message boxes, the other ends the loop once
 * the dialog has settled. The language must come first, since the dialog exists only after it.
 */
#include "app/AboutDialog.h"
#include "foundation/AppSetting.h"
#include "cloud/InstallerLauncher.h"
#include "foundation/LanguageSetting.h"
#include "cloud/MD5.h"
#include "cloud/UpdateDownload.h"

#include "MessageBoxCatcher.h"
#include "TestDatabase.h"
#include "UpdateServerPeer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One above the 1.0.4.28.4 that latestVersionIsSaid expects to be taken as current, so this one is
// offered as an update.
const char kNewer[] = "1.0.4.28.5";

// Keys and values go in unescaped, so they must not hold quotes, "&" or "<".
QByteArray versionXml(const QList<QPair<QString, QString>> &entries)
{
    QByteArray xml("<?xml version=\"1.0\"?>\n<update><Dellmore_Global>\n");
    for (const auto &entry : entries)
        xml += "<item key=\"" + entry.first.toUtf8() + "\" value=\"" + entry.second.toUtf8()
               + "\"/>\n";
    return xml + "</Dellmore_Global></update>\n";
}

// Answers every message box; the first one with Escape when asked to, as an operator who
// closes the new-version notice instead of pressing its button.
class BoxAnswers final : public QObject
{
public:
    explicit BoxAnswers(bool escapeFirst) : m_escapeFirst(escapeFirst)
    {
        // A timer still fires in the nested event loop of a modal box, so the box can be answered
        // while the dialog's code waits for it. The connection to a member function needs no
        // Q_OBJECT here.
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswers::poll);
        m_timer.start(10);
    }
    QList<MessageBoxCatcher::Box> boxes;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible() || box->property("answered").toBool())
                continue;
            // Marked before it is answered: a box that is still visible at the next tick, 10 ms
            // later, is then neither recorded nor answered twice.
            box->setProperty("answered", true);
            MessageBoxCatcher::Box seen{box->windowTitle(), box->text(), box->icon(), {}};
            for (QAbstractButton *button : box->buttons())
                seen.buttons << button->text();
            // Recorded before the answer, so a size of 1 below means that this box is the first.
            boxes << seen;
            // A message box with a single button takes Escape as that button, so the notice, whose
            // only button is "开始更新", starts the download this way too.
            if (m_escapeFirst && boxes.size() == 1)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (box->defaultButton())
                box->defaultButton()->click();
            else
                box->buttons().value(0)->click();
        }
    }
    bool m_escapeFirst;
    QTimer m_timer;
};

} // namespace

// The about dialog's manual update against a local update server: which notice the operator
// sees, how the installer is checked, and that every way a transfer fails ends in the failure
// box with the update button usable again.
class tst_AboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheProductAndItsMaker_data();
    void showsTheProductAndItsMaker();
    void englishNoticeIsShortAndEscapeStartsTheDownload();
    void chineseNoticeListsTheChanges_data();
    void chineseNoticeListsTheChanges();
    void installerIsCheckedAgainstThePublishedDigest_data();
    void installerIsCheckedAgainstThePublishedDigest();
    void failedTransfersEndInTheFailureBox_data();
    void failedTransfersEndInTheFailureBox();
    void latestVersionIsSaid();
    void failureDeletesTheChineseInstallerFirst();

private:
    void useLanguage(const QString &code);
    void publish(const QString &digestKey, const QString &digest, const QByteArray &installer);
    // Presses the update button inside the event loop; the loop's exit code, 0 once the
    // button is usable again with no box open, 99 when nothing settles.
    int runUpdate(bool escapeFirst = false);

    // Lives for the whole run, as the server does, while the database and the dialog are made anew
    // by useLanguage.
    std::unique_ptr<TestWorkDir> m_home;
    std::unique_ptr<TestDatabase> m_db;
    UpdateServerPeer m_server;
    // Turns null by itself when the dialog is deleted, so deleting it in cleanup is harmless even
    // when a test made none.
    QPointer<AboutDialog> m_dialog;
    QList<MessageBoxCatcher::Box> m_boxes;
};

void tst_AboutDialog::initTestCase()
{
    m_home = std::make_unique<TestWorkDir>();
    QVERIFY(m_server.start());
}

void tst_AboutDialog::init()
{
    // These settings are static and outlive a test: without the reset, the 600 ms of a "stall" row
    // would also hold for the rows after it.
    UpdateDownload::setTransferTimeoutMs(30000);
    InstallerLauncher::setDigestKey(QString());
    m_boxes.clear();
}

void tst_AboutDialog::cleanup()
{
    // The dialog goes before the database it was opened on.
    delete m_dialog;
    m_db.reset();
    // The server outlives the test, and a change log left on it would turn the next Chinese row's
    // short notice into the long one.
    for (const char *name : {"version.xml", "changelog.log", "Corvane_en.exe", "Corvane_zh.exe"})
        m_server.removeFile(QLatin1String(name));
}

// The order counts: the language is reloaded from the new database, and the dialog is built last,
// when both the language and the server's address are set.
void tst_AboutDialog::useLanguage(const QString &code)
{
    m_db = std::make_unique<TestDatabase>(code);
    LanguageSetting::instance().reload();
    QVERIFY(m_server.pointInstallationAt());
    m_dialog = new AboutDialog;
    m_dialog->show();
}

// Both version entries and both installers are put up whatever the language, but the digest stands
// under the given key alone. A test can so publish it where the dialog does not look.
void tst_AboutDialog::publish(const QString &digestKey, const QString &digest,
                              const QByteArray &installer)
{
    QVERIFY(m_server.setFile("version.xml", versionXml({{"version_zh", kNewer},
                                                        {"version_global", kNewer},
                                                        {digestKey, digest}})));
    QVERIFY(m_server.setFile("Corvane_en.exe", installer));
    QVERIFY(m_server.setFile("Corvane_zh.exe", installer));
}

// The code tells who ended the loop: the poll below with 0, the watchdog with 99, or the program
// with UpdateExitCode after a successful update.
int tst_AboutDialog::runUpdate(bool escapeFirst)
{
    BoxAnswers answers(escapeFirst);
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        bool boxOpen = false;
        for (QWidget *widget : QApplication::topLevelWidgets())
            boxOpen = boxOpen || (qobject_cast<QMessageBox *>(widget) && widget->isVisible());
        // The button is enabled before the click too, so at least one box must have been seen;
        // otherwise the first tick could end the loop before the update began. An open box also
        // holds the exit back, until it has been answered.
        if (!boxOpen && m_dialog && m_dialog->updateButton()->isEnabled()
            && !answers.boxes.isEmpty())
            QCoreApplication::exit(0);
    });
    poll.start(10);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // Must stay well above the 600 ms of the "stall" rows. It is below the usual 30000 ms transfer
    // timeout, so a transfer that hangs with that timeout ends as 99.
    watchdog.start(20000);
    // Clicked from inside the loop, because an exit() called before exec() has no effect.
    QTimer::singleShot(0, m_dialog.data(), [this] { m_dialog->updateButton()->click(); });
    const int code = QApplication::exec();
    // Copied out because the recorder is gone once this returns.
    m_boxes = answers.boxes;
    return code;
}

void tst_AboutDialog::showsTheProductAndItsMaker_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("email");
    QTest::newRow("zh: no e-mail") << "zh" << false;
    QTest::newRow("en: e-mail") << "en" << true;
}

void tst_AboutDialog::showsTheProductAndItsMaker()
{
    QFETCH(QString, language);
    QFETCH(bool, email);
    useLanguage(language);
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    QStringList shown;
    for (QLabel *label : m_dialog->findChildren<QLabel *>()) {
        // A label can exist and still be hidden, so only the visible ones count as shown.
        if (label->isVisible())
            shown << label->text();
    }
    // contains() wants the whole label text to match, while filter() below also finds a part of
    // it.
    QVERIFY(shown.contains(QString("版本 ") + VEXALINE_VERSION_TEXT));
    QCOMPARE(shown.filter("服务邮箱:").size(), email ? 1 : 0);
    QCOMPARE(shown.filter("售后电话:").size(), 1);
    QVERIFY(m_dialog->updateButton()->isEnabled());
    QVERIFY(!m_dialog->progressBar()->isVisible());
    QVERIFY(!(m_dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
}

void tst_AboutDialog::englishNoticeIsShortAndEscapeStartsTheDownload()
{
    useLanguage("en");
    // 17 bytes repeated 5000 times make 85000, the value the progress bar must reach below.
    const QByteArray installer = QByteArray("#!/bin/sh\nexit 0\n").repeated(5000);
    publish("md5_global", MD5(installer).toString().toUpper(), installer);
    // The server's counts run on from test to test, so only the difference tells whether this
    // update asked for the file.
    const int changelogs = m_server.requestCount("changelog.log");
    QCOMPARE(runUpdate(true), InstallerLauncher::UpdateExitCode);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.at(0).title, QString("警告"));
    QCOMPARE(m_boxes.at(0).text, QString("发现新版本。"));
    QCOMPARE(m_boxes.at(0).buttons, QStringList{"开始更新"});
    QCOMPARE(m_boxes.at(1).text, QString("更新成功！"));
    // No change log was asked for in English.
    QCOMPARE(m_server.requestCount("changelog.log"), changelogs);
    QCOMPARE(m_dialog->progressBar()->maximum(), installer.size());
    QCOMPARE(m_dialog->progressBar()->value(), installer.size());
    // The start at exit checks the same entry again.
    QCOMPARE(InstallerLauncher::expectedMd5("en"), MD5(installer).toString().toUpper());
}

void tst_AboutDialog::chineseNoticeListsTheChanges_data()
{
    QTest::addColumn<QByteArray>("changelog"); // empty: the server has none (404)
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The [V] entry and the one under 2021-01-01 are left out, and the remaining two are numbered
    // anew as 1 and 2.
    QTest::newRow("change log with entries")
        << QByteArray("[###]2022-03-01\n[*][M]导入更快\n[*][V]内部版本\n[*][A]质控图导出\n"
                      "[###]2021-01-01[*][M]旧的\n")
        << "发现新版本"
        << QString(kNewer) + "更新内容:\n\n1. 导入更快\n2. 质控图导出\n\n"
                             "为了不影响您的使用，请您及时更新软件。";
    QTest::newRow("no change log: the short notice")
        << QByteArray() << "警告" << "发现新版本。";
    // There is an entry, but only under 2021-06-01, and it must count as none.
    QTest::newRow("no entries: the short notice")
        << QByteArray("[###]2021-06-01[*][M]旧的\n") << "警告" << "发现新版本。";
}

void tst_AboutDialog::chineseNoticeListsTheChanges()
{
    QFETCH(QByteArray, changelog);
    QFETCH(QString, title);
    QFETCH(QString, text);
    useLanguage("zh");
    const QByteArray installer("chinese installer");
    publish("md5_zh", MD5(installer).toString().toUpper(), installer);
    if (!changelog.isEmpty())
        QVERIFY(m_server.setFile("changelog.log", changelog));
    QCOMPARE(runUpdate(), InstallerLauncher::UpdateExitCode);
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes.at(0).title, title);
    QCOMPARE(m_boxes.at(0).text, text);
    QCOMPARE(m_boxes.at(0).buttons, QStringList{"开始更新"});
    QCOMPARE(m_boxes.at(0).icon, QMessageBox::Information);
    QCOMPARE(m_boxes.at(1).text, QString("更新成功！"));
}

// The digest is compared with its letter case, so the right digest in lower case is refused.
// Italian reads md5_global as English does, and md5_en is not consulted here.
void tst_AboutDialog::installerIsCheckedAgainstThePublishedDigest_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("digestCase"); // upper, lower, wrong
    QTest::addColumn<bool>("accepted");
    QTest::newRow("en, upper-case md5_global") << "en" << "md5_global" << "upper" << true;
    QTest::newRow("it, upper-case md5_global") << "it" << "md5_global" << "upper" << true;
    QTest::newRow("zh, upper-case md5_zh") << "zh" << "md5_zh" << "upper" << true;
    QTest::newRow("en, lower-case value") << "en" << "md5_global" << "lower" << false;
    QTest::newRow("en, other digest") << "en" << "md5_global" << "wrong" << false;
    QTest::newRow("en, only the main window's key") << "en" << "md5_en" << "upper" << false;
}

void tst_AboutDialog::installerIsCheckedAgainstThePublishedDigest()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, digestCase);
    QFETCH(bool, accepted);
    useLanguage(language);
    const QByteArray installer("the installer of " + language.toUtf8());
    QString digest = MD5(installer).toString();
    digest = digestCase == "upper" ? digest.toUpper()
             : digestCase == "lower" ? digest.toLower()
                                     : QString(32, QChar('0'));
    publish(key, digest, installer);
    const int code = runUpdate();
    const QString file = AboutDialog::installerFile(language);
    if (accepted) {
        QCOMPARE(code, InstallerLauncher::UpdateExitCode);
        QCOMPARE(m_boxes.last().text, QString("更新成功！"));
        QVERIFY(QFile::exists(file));
    } else {
        // A refused installer does not end the program: 0 comes from the poll, once the failure
        // box is answered and the button is enabled again.
        QCOMPARE(code, 0);
        QCOMPARE(m_boxes.last().text, QString("更新失败！"));
        QVERIFY(!QFile::exists(file));
        QVERIFY(m_dialog->updateButton()->isEnabled());
        QVERIFY(!m_dialog->progressBar()->isVisible());
    }
}

void tst_AboutDialog::failedTransfersEndInTheFailureBox_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    // A failure at version.xml comes before the notice, so the failure box is the only one; an
    // installer fails after the notice, which makes two.
    QTest::addColumn<int>("boxes");
    QTest::newRow("version.xml missing") << "version.xml" << "404" << 1;
    QTest::newRow("version.xml server error") << "version.xml" << "500" << 1;
    QTest::newRow("version.xml never answers") << "version.xml" << "stall" << 1;
    QTest::newRow("installer missing") << "Corvane_en.exe" << "404" << 2;
    QTest::newRow("installer cut off") << "Corvane_en.exe" << "cut" << 2;
    QTest::newRow("installer never answers") << "Corvane_en.exe" << "stall" << 2;
}

void tst_AboutDialog::failedTransfersEndInTheFailureBox()
{
    QFETCH(QString, file);
    QFETCH(QString, failure);
    QFETCH(int, boxes);
    useLanguage("en");
    // 16 bytes repeated 4096 times make 65536, so the cut after 100 bytes falls far short of the
    // end.
    const QByteArray installer = QByteArray("installer bytes ").repeated(4096);
    publish("md5_global", MD5(installer).toString().toUpper(), installer);
    if (failure == "stall") {
        // With the 30000 ms set by init, the watchdog would end the run with 99 before the
        // transfer gave up.
        UpdateDownload::setTransferTimeoutMs(600);
        QVERIFY(m_server.setStalled(file));
    } else if (failure == "cut") {
        QVERIFY(m_server.setCutAfter(file, 100));
    } else {
        // The remaining rows name an HTTP status, so "404" becomes 404.
        QVERIFY(m_server.setStatus(file, failure.toInt()));
    }
    QCOMPARE(runUpdate(), 0);
    QCOMPARE(m_boxes.size(), boxes);
    QCOMPARE(m_boxes.last().text, QString("更新失败！"));
    QCOMPARE(m_boxes.last().title, QString("警告"));
    QVERIFY(m_dialog->updateButton()->isEnabled());
    QVERIFY(!m_dialog->progressBar()->isVisible());
    QVERIFY(!QFile::exists("Corvane_en.exe"));
}

void tst_AboutDialog::latestVersionIsSaid()
{
    useLanguage("en");
    // Neither a digest nor an installer is published, and the unchanged request count shows that
    // the update stops after the version check.
    QVERIFY(m_server.setFile("version.xml", versionXml({{"version_global", "1.0.4.28.4"}})));
    const int downloads = m_server.requestCount("Corvane_en.exe");
    QCOMPARE(runUpdate(), 0);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.at(0).text, QString("已经是最新程序"));
    QVERIFY(m_dialog->updateButton()->isEnabled());
    QCOMPARE(m_server.requestCount("Corvane_en.exe"), downloads);
}

// With a Chinese installer in the folder, a failed English update removes that one and leaves the
// refused English file. In the tests above, which put no Chinese file there, the English one is
// removed.
void tst_AboutDialog::failureDeletesTheChineseInstallerFirst()
{
    useLanguage("en");
    QVERIFY(m_db->dir().writeFile("Corvane_zh.exe", "left from before").size() > 0);
    const QByteArray installer("english installer");
    // Upper case and 32 characters long like a real digest, so it is refused for its value and not
    // for its form.
    publish("md5_global", QString(32, QChar('F')), installer);
    QCOMPARE(runUpdate(), 0);
    QCOMPARE(m_boxes.last().text, QString("更新失败！"));
    QVERIFY(!QFile::exists("Corvane_zh.exe"));
    QVERIFY(QFile::exists("Corvane_en.exe"));
}

// Makes a QApplication, which the dialog and the message boxes need.
QTEST_MAIN(tst_AboutDialog)
#include "tst_aboutdialog.moc"
