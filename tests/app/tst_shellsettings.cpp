/*
 * Drives a real main window through its settings and checks what the changes do to the window and
 * the application. In most tests a click on the system button opens the modal hub, a button in the
 * hub opens a further dialog, and the test works that dialog before the hub closes. Because the
 * click waits for those dialogs, a ModalAnswer for each expected one is set up before the click.
 * init prepares the database, the language and the link start, each test then calls build for its
 * window, and cleanup takes everything down with the window first.
 */
#include "app/AboutDialog.h"
#include "app/LanguageDialog.h"
#include "app/MainWindow.h"
#include "app/ShellSettingsOpener.h"
#include "database/AccessInterface.h"
#include "database/DatabaseBackup.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"
#include "patient/ui/PatientInfoWidget.h"
#include "qc/ui/QcManagerDialog.h"
#include "report/ui/PrintSetDialog.h"
#include "settings/ui/DataHandleDialog.h"
#include "settings/ui/HospitalSetDialog.h"
#include "settings/ui/SystemDialog.h"

#include "ButtonNamed.h"
#include "LinkTestSupport.h"
#include "MainWindowInspection.h"
#include "FileDialogAnswer.h"
#include "SettingsLanguage.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "PtyPair.h"
#include "RestoreThroughWindow.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

} // namespace

// The shell's side of the settings: the tool-bar buttons open the hub and the backup dialog,
// the hub reaches the shell's dialogs through the shell, and what the editors change reaches
// the status bar and the patient page; a restore stops the analyzer links.
class tst_ShellSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void languageChangeClosesTheHub();
    void hubOpensTheShellsDialogs_data();
    void hubOpensTheShellsDialogs();
    void hospitalNameReachesTheStatusBar();
    void dictionaryChangesReachThePatientPage();
    void restoreStopsTheAnalyzerLinks();

private:
    MainWindow *build();
    void clickSystemButton(const std::function<void(SystemDialog *)> &inHub);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestLinkStart> m_start;
    // Turns null by itself if the window is destroyed elsewhere, so the delete in cleanup also
    // holds for a test that ended before build.
    QPointer<MainWindow> m_window;
};

void tst_ShellSettings::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(SettingsLanguage::copyTranslations());
    // The language is application-wide and one test switches it to English, so each test starts by
    // setting Chinese again; the buttons are looked up by their Chinese captions.
    SettingsLanguage::use(LanguageSetting::Chinese);
    // The analyzer is never dropped for answering late: its deadline passes only if the test
    // moves the clock.
    m_start = std::make_unique<TestLinkStart>(50, 1000, TestLinkStart::Deadlines::Driven);
}

void tst_ShellSettings::cleanup()
{
    // The window goes before the link start and the database, which it uses for as long as it
    // lives.
    delete m_window;
    m_start.reset();
    SettingsLanguage::remove();
    m_db.reset();
}

MainWindow *tst_ShellSettings::build()
{
    m_window = new MainWindow(ConnectionKind::Cable, QString());
    return m_window;
}

// Opens the hub as the operator does and hands it to inHub, which has to leave it closed, either
// itself or through what it triggers. A QVERIFY that fails in here returns from this helper alone;
// the calling test goes on but is reported as failed.
void tst_ShellSettings::clickSystemButton(const std::function<void(SystemDialog *)> &inHub)
{
    ModalAnswer<SystemDialog> hub([&](SystemDialog *dialog) { inHub(dialog); });
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("systemButton"));
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(hub.answered());
}

void tst_ShellSettings::languageChangeClosesTheHub()
{
    build();
    bool hubClosed = false;
    QString title;
    // Set up before the hub opens, since this dialog appears from inside the hub's own callback.
    // The title is read first, while the interface is still Chinese. The combo box index is the
    // LanguageSetting value, so the entries have to stand in the order of that enumeration.
    ModalAnswer<LanguageDialog> language([&](LanguageDialog *dialog) {
        title = dialog->windowTitle();
        dialog->findChild<QComboBox *>()->setCurrentIndex(LanguageSetting::English);
        dialog->findChild<QPushButton *>()->click();
    });
    clickSystemButton([&](SystemDialog *hub) {
        // The hub is not closed by this callback: finished has to come from the language change
        // itself.
        connect(hub, &QDialog::finished, [&] { hubClosed = true; });
        buttonNamed(hub, "语言选择")->click();
    });
    QVERIFY(language.answered());
    QCOMPARE(title, QString("语言选择"));
    QVERIFY(hubClosed);
    QCOMPARE(AppSetting::instance().language(), QString("en"));
    // The next hub is built in the new language, without the Chinese-only print items.
    int placed = 0;
    clickSystemButton([&](SystemDialog *hub) {
        placed = hub->placedButtons().size();
        QCOMPARE(hub->windowTitle(), QString("Settings"));
        hub->close();
    });
    QCOMPARE(placed, 18);
}

void tst_ShellSettings::hubOpensTheShellsDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("about") << "软件信息" << "软件信息";
    QTest::newRow("print format") << "打印设置" << "打印设置";
    // An empty title asks just for some title, whatever the dialog calls itself.
    QTest::newRow("QC parameters") << "质控参数" << "";
}

void tst_ShellSettings::hubOpensTheShellsDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    build();
    QString seenTitle;
    QWidget *seenParent = nullptr;
    SystemDialog *hubSeen = nullptr;
    // Serves all three dialog types. Title and parent are read before close, because the dialog
    // may not outlive it.
    auto record = [&](QDialog *dialog) {
        seenTitle = dialog->windowTitle();
        seenParent = dialog->parentWidget();
        dialog->close();
    };
    ModalAnswer<AboutDialog> about(record);
    ModalAnswer<PrintSetDialog> print(record);
    ModalAnswer<QcManagerDialog> qc(record);
    clickSystemButton([&](SystemDialog *hub) {
        hubSeen = hub;
        buttonNamed(hub, button)->click();
        // Back in the hub afterwards.
        QVERIFY(hub->isVisible());
        hub->close();
    });
    QVERIFY(about.answered() || print.answered() || qc.answered());
    if (!title.isEmpty())
        QCOMPARE(seenTitle, title);
    else
        QVERIFY(!seenTitle.isEmpty()); // the dialog's own
    // Both are compared as addresses and not followed, since the hub is closed by now. The dialog
    // belongs to the hub, not to the main window.
    QCOMPARE(seenParent, hubSeen);
}

void tst_ShellSettings::hospitalNameReachesTheStatusBar()
{
    MainWindow *window = build();
    ModalAnswer<HospitalSetDialog> hospital([](HospitalSetDialog *dialog) {
        dialog->findChild<QLineEdit *>()->setText("第一人民医院");
        buttonNamed(dialog, "确定")->click();
    });
    clickSystemButton([&](SystemDialog *hub) {
        buttonNamed(hub, "医院名称")->click();
        hub->close();
    });
    QVERIFY(hospital.answered());
    QCOMPARE(window->LabelStatusHospital()->text(), QString("第一人民医院"));
}

void tst_ShellSettings::dictionaryChangesReachThePatientPage()
{
    MainWindow *window = build();
    QSqlQuery q;
    QVERIFY(q.exec("INSERT INTO Table_PatientDiagnosis VALUES ('血常规', 'XCG')"));
    // The row was inserted by plain SQL, which the shared model does not notice, so it has to
    // select again before the page is refreshed from it.
    AccessInterface::instance()->diagnosisModel()->select();
    ShellSettingsOpener opener(window);
    opener.refreshDictionaries();
    bool onPage = false;
    for (QComboBox *box : window->patientInfoWidget()->findChildren<QComboBox *>())
        onPage = onPage || box->findText("血常规") >= 0;
    QVERIFY(onPage);
}

void tst_ShellSettings::restoreStopsTheAnalyzerLinks()
{
    PtyPair analyzer;
    m_start->ports.addBridge(analyzer.slaveName());
    MainWindow *window = build();
    // Without an identified analyzer there would be no link for the restore to stop, and the empty
    // list at the end would prove nothing.
    QVERIFY(MainWindowInspection::identify(m_window, analyzer, "A1B2C3"));
    QVERIFY(!window->serialLinks().isEmpty());
    // The backup is taken from the database in use, so restoring it is valid and the test can look
    // at the links alone.
    const QString backup = m_db->dir().filePath("Backup202601010800.mdb");
    QString error;
    QVERIFY(DatabaseBackup::backUp(m_db->filePath(), backup, &error));

    MessageBoxCatcher boxes(QMessageBox::Yes);
    QCOMPARE(restoreThroughWindow(window, backup, 20000), 0);
    QCOMPARE(boxes.last().text, QString("恢复数据成功,请重新启动管理平台软件"));
    // The links are closed and stay closed: a plugged-in analyzer is not greeted.
    QVERIFY(window->serialLinks().isEmpty());
    m_start->ports.remove(analyzer.slaveName());
    // A second bridge under a new name gives a port search that still runs something fresh to
    // find. The empty read therefore shows that the search has ended, not merely that the old link
    // is gone.
    PtyPair again;
    m_start->ports.addBridge(again.slaveName());
    QCOMPARE(again.read(1500, 11), QByteArray());
}

QTEST_MAIN(tst_ShellSettings)
#include "tst_shellsettings.moc"
