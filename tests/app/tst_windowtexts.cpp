/*
 * Opens each window of a fixed list in each of five languages and checks that it stays on the
 * screen and that no text is cut off. A data row holds a language code and an index into the list,
 * whose entries are functions that build the window only when the row runs. Each row first sets up
 * a database and the translators, then a Shell that supplies the main window and openers a dialog
 * may need, and then the window itself. The cleanup takes these down again, windows first, so that
 * no language carries over into the next row. The screen size comes from the environment and also
 * names the screenshots.
 */
#include "app/AboutDialog.h"
#include "app/ExitDialog.h"
#include "app/HelpDialog.h"
#include "app/LanguageDialog.h"
#include "app/LoginInDialog.h"
#include "app/LoginInWidget.h"
#include "app/MainWindow.h"
#include "app/PolicyDialog.h"
#include "app/ProgramLook.h"
#include "app/SearchWindowOpener.h"
#include "app/ShellSettingsOpener.h"
#include "cloud/ui/DownloadProgressDialog.h"
#include "cloud/ui/SyncDataDialog.h"
#include "database/AccessInterface.h"
#include "foundation/LanguageSetting.h"
#include "links/ui/LisSelDialog.h"
#include "patient/ui/SearchDialog.h"
#include "patient/ui/SearchPatientDialog.h"
#include "qc/ui/QcChartDialog.h"
#include "qc/ui/QcManagerDialog.h"
#include "qc/ui/ResultQCDialog.h"
#include "qc/ui/SearchQCDialog.h"
#include "report/ui/PrintSetDialog.h"
#include "settings/ui/ComSelDialog.h"
#include "settings/ui/DataHandleDialog.h"
#include "settings/ui/DicQuickManageDlg.h"
#include "settings/ui/HospitalSetDialog.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/SelectDateDialog.h"

#include "MessageBoxCatcher.h"
#include "TestArtefacts.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"
#include "TextFit.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The screen the test runs on, as Xvfb takes it; one run per size (see CMakeLists.txt).
QString screenSize()
{
    const QString size = qEnvironmentVariable("VEXALINE_SCREEN");
    return size.isEmpty() ? QStringLiteral("1366x768") : size;
}

// Everything a window of the walk may need while it is open: the main window for the dialogs
// that belong to it, and the shell's openers.
struct Shell {
    // Declared before the opener, which is built on this window: members are destroyed in reverse
    // order, so the opener goes first.
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<ShellSettingsOpener> settingsOpener;
    SearchWindowOpener searchOpener;
    QPushButton dateButton;

    MainWindow *window()
    {
        // Made on first use, so rows for windows that don't need a main window run without one.
        if (!mainWindow)
            open(ConnectionKind::Cable);
        return mainWindow.get();
    }
    // As a window manager maximizes it (Xvfb has none).
    MainWindow *open(ConnectionKind kind)
    {
        // Replaces any main window made before. An opener already handed out would still refer to
        // the old one, so open() has to come before opener().
        mainWindow = std::make_unique<MainWindow>(kind, QString());
        mainWindow->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        // Shown here already, which is why the test neither shows nor moves a main window.
        mainWindow->show();
        return mainWindow.get();
    }
    ShellSettingsOpener *opener()
    {
        if (!settingsOpener)
            settingsOpener = std::make_unique<ShellSettingsOpener>(window());
        return settingsOpener.get();
    }
};

using Build = std::function<QWidget *(Shell &)>;

// Every window the program shows, as it opens it (the main window maximized).
const QList<QPair<const char *, Build>> &windows()
{
    // Built once and unchanged afterwards, so an index stored in a data row still names the same
    // window when the row runs. The functions must not build anything before they are called, as
    // the database and the translators exist only by then.
    static const QList<QPair<const char *, Build>> all = {
        {"log-in window", [](Shell &) -> QWidget * { return new LoginInWidget; }},
        {"main window, cable", [](Shell &shell) -> QWidget * { return shell.window(); }},
        {"main window, LAN",
         [](Shell &shell) -> QWidget * { return shell.open(ConnectionKind::Lan); }},
        {"re-log-in dialog",
         [](Shell &shell) -> QWidget * { return new LoginInDialog(shell.window()); }},
        {"exit dialog", [](Shell &) -> QWidget * { return new ExitDialog; }},
        {"help dialog", [](Shell &) -> QWidget * { return new HelpDialog; }},
        {"settings hub",
         [](Shell &shell) -> QWidget * { return new SystemDialog(shell.opener()); }},
        {"dictionary editor", [](Shell &shell) -> QWidget * {
             // The model is fetched when the row runs, after useLanguage() has set up that row's
             // database.
             return new DicQuickManageDlg(AccessInterface::instance()->sampleTypeModel(),
                                          shell.opener());
         }},
        {"hospital dialog",
         [](Shell &shell) -> QWidget * { return new HospitalSetDialog(shell.opener()); }},
        {"baud rate dialog", [](Shell &) -> QWidget * { return new ComSelDialog; }},
        {"backup dialog",
         [](Shell &shell) -> QWidget * { return new DataHandleDialog(shell.opener()); }},
        {"language dialog", [](Shell &) -> QWidget * { return new LanguageDialog; }},
        {"about dialog", [](Shell &) -> QWidget * { return new AboutDialog; }},
        {"policy dialog", [](Shell &) -> QWidget * { return new PolicyDialog; }},
        {"LIS dialog", [](Shell &) -> QWidget * { return new LisSelDialog; }},
        {"print format dialog", [](Shell &) -> QWidget * { return new PrintSetDialog; }},
        {"QC parameters", [](Shell &) -> QWidget * { return new QcManagerDialog; }},
        {"search hub",
         [](Shell &shell) -> QWidget * { return new SearchDialog(&shell.searchOpener); }},
        {"patient search", [](Shell &) -> QWidget * { return new SearchPatientDialog; }},
        {"QC search", [](Shell &) -> QWidget * { return new SearchQCDialog; }},
        {"QC chart", [](Shell &) -> QWidget * { return new QcChartDialog; }},
        {"QC result list", [](Shell &) -> QWidget * { return new ResultQCDialog({}); }},
        {"sync dialog", [](Shell &shell) -> QWidget * {
             return new SyncDataDialog(QString(), shell.window(), nullptr);
         }},
        {"download progress", [](Shell &) -> QWidget * { return new DownloadProgressDialog; }},
        {"date picker", [](Shell &shell) -> QWidget * {
             // The button belongs to the Shell because the dialog is given its address and has to
             // be outlived by it. Its text is set before the dialog is built.
             shell.dateButton.setText(QStringLiteral("2026-03-16 08:30"));
             return new SelectDateDialog(QPoint(400, 300), &shell.dateButton, true);
         }},
    };
    return all;
}

// The translations as the program finds them: under Lang/ in its working folder.
bool copyTranslations()
{
    const QString from = qEnvironmentVariable("VEXALINE_BUILD_DIR") + QStringLiteral("/Lang/");
    for (int index = 0; index < 5; ++index) {
        const QString code = LanguageSetting::codeOf(index);
        // Two files for each language: the program's own texts and those of Qt.
        for (const QString &file : {QStringLiteral("tolvaris_%1.qm"), QStringLiteral("qtbase_%1.qm")}) {
            const QString name = QStringLiteral("Lang/%1/").arg(code) + file.arg(code);
            // QFile::copy() does not create folders.
            QDir().mkpath(QFileInfo(name).path());
            // mid(5) cuts off "Lang/", so "Lang/pt/tolvaris_pt.qm" is looked for as
            // "pt/tolvaris_pt.qm" in the build folder. A file the build lacks is passed over. One
            // already in place is left alone, since QFile::copy() does not overwrite and would
            // report a failure.
            if (QFile::exists(from + name.mid(5)) && !QFile::exists(name)
                && !QFile::copy(from + name.mid(5), name))
                return false;
        }
    }
    return true;
}

} // namespace

// Every window the program shows, in each of its five languages, on a lab PC's 1366x768
// screen (and on a large one): each button and label shows its whole text and the window
// stays on the screen. A screenshot of each is left in the test artefacts.
class tst_WindowTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void textsShowWhole_data();
    void textsShowWhole();

private:
    void useLanguage(const QString &code);
    // Made once in initTestCase() and kept for all rows, while the database and the shell are
    // renewed for each row.
    std::unique_ptr<TestLinkStart> m_linkStart;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Shell> m_shell;
};

void tst_WindowTexts::initTestCase()
{
    m_linkStart = std::make_unique<TestLinkStart>();
    ProgramLook::apply();
}

void tst_WindowTexts::cleanup()
{
    // Runs after each row, failed ones included. The windows go first, while the translators and
    // the database they were built with are still there; removing a translator would otherwise
    // send language change events to windows about to be deleted.
    m_shell.reset();
    LanguageSetting &language = LanguageSetting::instance();
    QCoreApplication::removeTranslator(language.translator());
    QCoreApplication::removeTranslator(language.qtTranslator());
    m_db.reset();
}

// As the program starts in a language: the settings name it, then the translators load
// before any window exists.
void tst_WindowTexts::useLanguage(const QString &code)
{
    m_db = std::make_unique<TestDatabase>(code);
    QVERIFY(copyTranslations());
    LanguageSetting &language = LanguageSetting::instance();
    // Read again after the new database is in place, because the instance is shared by all rows
    // and would still hold the language of the row before.
    language.reload();
    QCOMPARE(language.languageCode(), code);
    language.loadLanguage(language.language());
    // Qt asks the translator installed last first, so the program's own texts win over Qt's where
    // both have an entry.
    QCoreApplication::installTranslator(language.qtTranslator());
    QCoreApplication::installTranslator(language.translator());
    // Comes after both translators are installed, so that the texts are renewed in the new
    // language.
    AccessInterface::instance()->retranslate();
}

void tst_WindowTexts::textsShowWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("window");
    for (const char *code : {"en", "pt", "it", "sp", "zh"}) {
        for (int index = 0; index < windows().size(); ++index)
            QTest::addRow("%s %s", code, windows().at(index).first) << code << index;
    }
}

void tst_WindowTexts::textsShowWhole()
{
    QFETCH(QString, language);
    QFETCH(int, window);
    // Has to come before the shell and the window, which take their texts while they are being
    // built.
    useLanguage(language);
    MessageBoxCatcher boxes;
    m_shell = std::make_unique<Shell>();
    QWidget *shown = windows().at(window).second(*m_shell);
    // The main window is the shell's; every other window is the case's.
    std::unique_ptr<QWidget> owner(shown == m_shell->mainWindow.get() ? nullptr : shown);
    // The owner deletes the window, so a close must not delete it too.
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (!qobject_cast<MainWindow *>(shown)) {
        shown->show();
        // Centres the window: on an available area of 1366x768 the centre is 682,383, and a dialog
        // of 400x300 has its own at 199,149, so it moves to 483,234. A dialog 800 high would start
        // at y -16 and fail the check of the screen below.
        shown->move(screen.center() - shown->rect().center());
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QApplication::processEvents();

    QString name = QString::fromLatin1(windows().at(window).first);
    // Makes the name fit for a file: "main window, cable" becomes "main-window-cable".
    name.replace(QRegularExpression(QStringLiteral("[^a-zA-Z]+")), QStringLiteral("-"));
    // Taken before the checks, so that a failing row leaves its picture as well. Window 0 stands
    // for the whole screen, so a main window behind a dialog is in the picture too.
    shown->screen()->grabWindow(0).save(
        TestArtefacts::path(QStringLiteral("texts-%1-%2-%3.png").arg(name, language, screenSize())));

    // Edges may touch, so a main window that fills the available area passes.
    QVERIFY2(screen.contains(shown->frameGeometry()),
             qPrintable(QStringLiteral("the window leaves the screen: %1,%2 %3x%4")
                            .arg(shown->frameGeometry().x()).arg(shown->frameGeometry().y())
                            .arg(shown->frameGeometry().width())
                            .arg(shown->frameGeometry().height())));
    const QList<TextFit::Cut> cuts = TextFit::cutTexts(shown);
    QVERIFY2(cuts.isEmpty(), qPrintable(TextFit::describe(cuts)));
}

// Xvfb of the screen starts before the application object exists.
int main(int argc, char **argv)
{
    // Xvfb takes width, height and colour depth in one text, here "1366x768x24" when no size is
    // set.
    return runOnXvfb<tst_WindowTexts>(argc, argv, screenSize().toStdString() + "x24");
}

#include "tst_windowtexts.moc"
