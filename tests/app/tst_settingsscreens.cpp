#include "app/AboutDialog.h"
#include "app/ProgramLook.h"
#include "database/AccessInterface.h"
#include "settings/ui/DataHandleDialog.h"
#include "settings/ui/DicQuickManageDlg.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/WaitDialog.h"

#include "FakeOpener.h"
#include "SettingsLanguage.h"
#include "TestArtefacts.h"
#include "TestDatabase.h"
#include "TextFit.h"
#include "XvfbTestMain.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The screen the test runs on, as Xvfb takes it; one run per size (see CMakeLists.txt).
std::string screenSpec()
{
    const char *size = std::getenv("VEXALINE_SCREEN");
    return std::string(size && *size ? size : "1366x768") + "x24";
}

QString sizeName()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Every text a person has to read is shown whole: no button or label is narrower than its
// text needs.
void verifyTextsFit(QWidget *window)
{
    const QList<TextFit::Cut> cuts = TextFit::cutTexts(window);
    QVERIFY2(cuts.isEmpty(), qPrintable(TextFit::describe(cuts)));
}

} // namespace

// The settings hub, the about dialog and the dictionary editor on a real X display of a lab
// PC's size and of a large screen, in Chinese and English: each window fits the screen,
// shows its texts whole, and is left as a screenshot in the test artefacts.
class tst_SettingsScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windows_data();
    void windows();
    void waitsAndQuestions_data();
    void waitsAndQuestions();

private:
    QImage shootScreen(const QString &name);
    // Shows `window` in the middle of the screen and keeps a screenshot of the screen.
    QImage show(QWidget *window, const QString &name);

    std::unique_ptr<TestDatabase> m_db;
    FakeOpener m_opener;
};

void tst_SettingsScreens::initTestCase()
{
    // As the program looks: its fonts, its style and its style sheet.
    QVERIFY(ProgramLook::apply());
}

void tst_SettingsScreens::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(SettingsLanguage::copyTranslations());
}

void tst_SettingsScreens::cleanup()
{
    SettingsLanguage::remove();
    m_db.reset();
}

QImage tst_SettingsScreens::show(QWidget *window, const QString &name)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return QImage();
    const QRect screen = window->screen()->availableGeometry();
    window->move(screen.center() - window->rect().center());
    QTest::qWait(50); // the move and the repaint reach the X server
    QApplication::processEvents();
    const QImage shot = window->screen()->grabWindow(0).toImage();
    shot.save(TestArtefacts::path(name + QStringLiteral(".png")));
    return shot;
}

void tst_SettingsScreens::windows_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("zh") << int(LanguageSetting::Chinese);
    QTest::newRow("en") << int(LanguageSetting::English);
}

void tst_SettingsScreens::windows()
{
    QFETCH(int, language);
    SettingsLanguage::use(language);
    const QString suffix = LanguageSetting::codeOf(language) + QLatin1Char('-') + sizeName();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    SystemDialog hub(&m_opener);
    QImage shot = show(&hub, QStringLiteral("settings-hub-") + suffix);
    QVERIFY(!shot.isNull());
    QVERIFY(screen.contains(hub.frameGeometry()));
    verifyTextsFit(&hub);
    // The group headers run from dark grey on the left to light grey on the right.
    QLabel *header = nullptr;
    for (QLabel *label : hub.findChildren<QLabel *>())
        header = header ? header : label;
    QVERIFY(header);
    const QPoint left = header->mapToGlobal(QPoint(2, header->height() / 2));
    const QPoint right = header->mapToGlobal(QPoint(header->width() - 3, header->height() / 2));
    QVERIFY(qGray(shot.pixel(left)) < 90);
    QVERIFY(qGray(shot.pixel(right)) > 200);
    // The Chinese hub has the print items beside the LIS port in the basic group's second row.
    QCOMPARE(hub.placedButtons().size(), language == LanguageSetting::Chinese ? 19 : 18);
    // The command buttons are white on dark blue, as the program's style sheet has them.
    for (QPushButton *button : hub.placedButtons()) {
        const QColor face = shot.pixelColor(button->mapToGlobal(QPoint(3, 3)));
        QVERIFY2(face.blue() > face.red() + 60, qPrintable(button->text()));
    }
    hub.hide();

    auto *about = new AboutDialog;
    about->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<AboutDialog> aboutOwner(about);
    shot = show(about, QStringLiteral("about-dialog-") + suffix);
    QVERIFY(!shot.isNull());
    QVERIFY(screen.contains(about->frameGeometry()));
    verifyTextsFit(about);
    // The logo and the QR code are pictures, not empty labels.
    int pictures = 0;
    for (QLabel *label : about->findChildren<QLabel *>())
        pictures += !label->pixmap(Qt::ReturnByValue).isNull() ? 1 : 0;
    QCOMPARE(pictures, 2);
    aboutOwner.reset();

    auto *editor = new DicQuickManageDlg(AccessInterface::instance()->sampleTypeModel(),
                                         &m_opener);
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<DicQuickManageDlg> editorOwner(editor);
    editor->setWindowTitle(QCoreApplication::translate("SystemDialog", "样本类型"));
    shot = show(editor, QStringLiteral("dictionary-editor-") + suffix);
    QVERIFY(!shot.isNull());
    QVERIFY(screen.contains(editor->frameGeometry()));
    verifyTextsFit(editor);
    QTableView *view = editor->tableView();
    QVERIFY(view->model()->rowCount() > 0);
    QCOMPARE(view->horizontalHeader()->sectionSize(0), view->viewport()->width());
    // The last entry is selected, in the selection blue.
    const QRect last = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0));
    const QColor selected = shot.pixelColor(view->viewport()->mapToGlobal(last.center()
                                                                          + QPoint(60, 0)));
    QVERIFY(selected.blue() > 180 && selected.red() < 100);
}

QImage tst_SettingsScreens::shootScreen(const QString &name)
{
    QTest::qWait(100); // the showing and the repaint reach the X server
    QApplication::processEvents();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    shot.save(TestArtefacts::path(name + QStringLiteral(".png")));
    return shot;
}

void tst_SettingsScreens::waitsAndQuestions_data()
{
    windows_data();
}

void tst_SettingsScreens::waitsAndQuestions()
{
    // The wait box over a window that fills the screen, saying what it waits for; the
    // delete question; the restore's file dialog.
    QFETCH(int, language);
    SettingsLanguage::use(language);
    const QString suffix = LanguageSetting::codeOf(language) + QLatin1Char('-') + sizeName();
    QWidget window;
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WaitDialog wait(&window);
    // The animations are read from the program's folder.
    const QString here = QDir::currentPath();
    QDir::setCurrent(qEnvironmentVariable("VEXALINE_BUILD_DIR"));
    wait.setWaitPleaseMovie();
    QDir::setCurrent(here);
    wait.setCaption(QCoreApplication::translate("MainWindow", "正在查找局域网中的其他服务器…"));
    wait.showDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&wait));
    shootScreen(QStringLiteral("wait-lan-") + suffix);
    QVERIFY((wait.frameGeometry().center() - window.frameGeometry().center()).manhattanLength()
            <= 2);
    verifyTextsFit(&wait);
    wait.hide();

    QMessageBox question(QMessageBox::Question, QCoreApplication::translate("PatientInfoWidget",
                                                                            "提示"),
                         QCoreApplication::translate(
                             "PatientInfoWidget",
                             "确定删除勾选的 %1 个样本吗?\n样本的全部检验结果将一并删除。"
                             "\n删除后无法恢复。")
                             .arg(12),
                         QMessageBox::Yes | QMessageBox::No, &window);
    question.setDefaultButton(QMessageBox::No);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    shootScreen(QStringLiteral("delete-question-") + suffix);
    question.hide();

    QFileDialog files(&window, QCoreApplication::translate("DataHandleDialog", "选取恢复文件"),
                      DataHandleDialog::restoreFolder());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    shootScreen(QStringLiteral("restore-file-dialog-") + suffix);
    QVERIFY(files.directory().absolutePath() != QStringLiteral("/"));
    files.hide();
}

// Starts Xvfb before the application object exists, so the test runs on a real X display.
int main(int argc, char **argv)
{
    return runOnXvfb<tst_SettingsScreens>(argc, argv, screenSpec());
}

#include "tst_settingsscreens.moc"
