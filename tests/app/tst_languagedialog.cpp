/*
 * Checks that choosing a language in the dialog is carried out at once, both in the stored setting
 * and in the main window already open. Each test row starts in English on its own test database,
 * with copied translation files. The small tests read the combo box, the signals and a few known
 * texts. The large one collects the visible texts of windows built directly in a language, then
 * compares them with those of one window switched through the dialog and back. The language
 * setting and its translator are shared by the whole process, so each step inherits the language
 * the step before it left.
 */
#include "app/ExitDialog.h"
#include "app/LanguageDialog.h"
#include "app/MainWindow.h"
#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"
#include "foundation/LanguageSetting.h"

#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QToolButton>
#include <QtTest>

#include <memory>

class tst_LanguageDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachLanguageUnderItsOwnName_data();
    void eachLanguageUnderItsOwnName();
    void sameLanguageChangesNothing();
    void switchingRetranslatesTheShell();
    void switchShowsWhatAFreshStartShows_data();
    void switchShowsWhatAFreshStartShows();

private:
    void copyTranslations();
    // Made anew by init() for each data row and released last in cleanup().
    std::unique_ptr<TestDatabase> m_db;
    TestLinkStart m_linkStart;   // the Lan window probes and serves on loopback test ports
};

void tst_LanguageDialog::copyTranslations()
{
    const QString from = qEnvironmentVariable("VEXALINE_BUILD_DIR") + QStringLiteral("/Lang");
    for (const char *code : {"en", "pt", "it", "zh", "sp"}) {
        const QString name = QStringLiteral("Lang/%1/tolvaris_%1.qm").arg(QLatin1String(code));
        QDir().mkpath(QFileInfo(name).path());
        // The files land under the current directory: for "en", name.mid(4) drops "Lang" and
        // leaves "/en/tolvaris_en.qm" to append to the source folder. QFile::copy() never
        // overwrites, so a file left there by an earlier row would fail this check.
        QVERIFY(QFile::copy(from + name.mid(4), name));
    }
}

// The database and the translation files are in place before the setting is reloaded and its
// translator installed.
void tst_LanguageDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("en"));
    copyTranslations();
    LanguageSetting::instance().reload();
    QCoreApplication::installTranslator(LanguageSetting::instance().translator());
}

void tst_LanguageDialog::cleanup()
{
    // Two of the tests leave their last window standing for this line to remove, while translator
    // and database still exist. Where no window was made, deleting a null pointer does nothing.
    delete g_mainWindow;
    QCoreApplication::removeTranslator(LanguageSetting::instance().translator());
    m_db.reset();
}

// The enum value is used directly as the row in the combo box, so a changed order in either one
// fails here.
void tst_LanguageDialog::eachLanguageUnderItsOwnName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("English") << int(LanguageSetting::English) << "English";
    QTest::newRow("Portuguese") << int(LanguageSetting::Portuguese) << "Português";
    QTest::newRow("Italian") << int(LanguageSetting::Italian) << "Italiano";
    QTest::newRow("Chinese") << int(LanguageSetting::Chinese) << "中文";
    QTest::newRow("Spanish") << int(LanguageSetting::Spanish) << "Español";
}

void tst_LanguageDialog::eachLanguageUnderItsOwnName()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    // The names do not follow the language in use: the English window lists them the same.
    LanguageDialog dialog;
    auto *box = dialog.findChild<QComboBox *>();
    // A sixth language added to the box fails here until it gets a row of its own.
    QCOMPARE(box->count(), 5);
    QCOMPARE(box->itemText(index), name);
}

void tst_LanguageDialog::sameLanguageChangesNothing()
{
    auto *dialog = new LanguageDialog;
    QSignalSpy changed(dialog, &LanguageDialog::changeLanguage);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->initCurrentIndex();
    QCOMPARE(dialog->findChild<QComboBox *>()->currentIndex(), 0);
    QCOMPARE(dialog->windowTitle(), QString("Language"));
    dialog->findChild<QPushButton *>()->click();
    QCOMPARE(changed.count(), 0);
    // The button still closes the dialog; only the change signal is held back when the choice
    // equals the current language.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(AppSetting::instance().language(), QString("en"));
}

void tst_LanguageDialog::switchingRetranslatesTheShell()
{
    auto *window = new MainWindow(ConnectionKind::Lan, QString());
    // The same pointer is read again after the switch, so the button has to be retranslated in
    // place, not replaced by a new one.
    auto *exit = window->findChild<QToolButton *>(QStringLiteral("exitButton"));
    QCOMPARE(exit->text(), QString("Exit"));
    const int englishWidth = exit->width();
    QVERIFY(window->windowTitle().startsWith(QLatin1String("Velqor Laboratory Data Manager")));

    auto *dialog = new LanguageDialog(window);
    QSignalSpy changed(dialog, &LanguageDialog::changeLanguage);
    dialog->initCurrentIndex();
    dialog->findChild<QComboBox *>()->setCurrentIndex(LanguageSetting::Chinese);
    dialog->findChild<QPushButton *>()->click();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(AppSetting::instance().language(), QString("zh"));
    QCOMPARE(LanguageSetting::instance().language(), int(LanguageSetting::Chinese));
    QCOMPARE(exit->text(), QString("退出"));
    // The button is sized to its text plus 40 pixels: a text 32 pixels wide gives 72. The width
    // must therefore be worked out again for each language.
    QCOMPARE(exit->width(), QFontMetrics(exit->font()).horizontalAdvance("退出") + 40);
    QVERIFY(exit->width() != englishWidth);
    QVERIFY(window->windowTitle().startsWith(QString("Velqor检验数据管理软件")));
    const QString hospital = AccessInterface::instance()->hospitalModel()->record(0)
                                 .value(QStringLiteral("Hospital_Name")).toString();
    // The hospital's name is data, not a translated text, and has to survive the retranslation.
    QCOMPARE(window->LabelStatusHospital()->text(), hospital);
    // A dialog built afterwards speaks the new language.
    ExitDialog next;
    QCOMPARE(next.windowTitle(), QString("退出"));
}

// Every text a person can see of the main window and its page, in the order the widgets were
// made, each with the widget it stands on.
static QStringList visibleTexts(QWidget *window)
{
    QStringList texts{QStringLiteral("title: ") + window->windowTitle()};
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Asks whether the widget would show if the window did. isVisible() would be false for
        // every child of a window that is not on screen.
        if (!widget->isVisibleTo(window))
            continue;
        // A widget of another kind keeps an empty text but still gets its entry, so one that
        // appears or disappears alters the list.
        QString text;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        else if (auto *box = qobject_cast<QComboBox *>(widget))
            text = box->currentText();
        else if (auto *view = qobject_cast<QTableView *>(widget)) {
            // Only the headers of the columns in view count, not the cells: two columns headed A
            // and B give "A|B|".
            for (int column = 0; view->model() && column < view->model()->columnCount();
                 ++column) {
                if (!view->isColumnHidden(column))
                    text += view->model()->headerData(column, Qt::Horizontal).toString() + '|';
            }
        }
        if (!widget->toolTip().isEmpty())
            text += QStringLiteral(" tip: ") + widget->toolTip();
        const QString name = widget->objectName().isEmpty()
                                 ? QString::fromLatin1(widget->metaObject()->className())
                                 : widget->objectName();
        texts << name + QStringLiteral(": ") + text;
    }
    return texts;
}

static void startIn(int language)
{
    LanguageSetting::instance().loadLanguage(language);
    LanguageSetting::instance().setLanguage(language);
}

static QStringList freshStart(ConnectionKind kind, int language)
{
    startIn(language);
    auto *window = new MainWindow(kind, QStringLiteral("KR0000000000123456"));
    // Lets work the constructor queued finish before the texts are read; switchTo() does the same,
    // so both sides are compared in the same state.
    QCoreApplication::processEvents();
    const QStringList texts = visibleTexts(window);
    delete window;
    return texts;
}

// Takes the operator's way through the dialog. initCurrentIndex() selects the language in use, so
// it has to come before the new choice, not after it.
static void switchTo(MainWindow *window, int language)
{
    auto *dialog = new LanguageDialog(window);
    dialog->initCurrentIndex();
    dialog->findChild<QComboBox *>()->setCurrentIndex(language);
    dialog->findChild<QPushButton *>()->click();
    QCoreApplication::processEvents();
}

// Where the two lists part, for the failure's message.
static QString firstDifference(const QStringList &shown, const QStringList &fresh)
{
    // Runs to the end of the longer list: with 3 and 4 entries, index 3 reads "(nothing)" on the
    // short side and is reported as the difference.
    for (int i = 0; i < qMax(shown.size(), fresh.size()); ++i) {
        const QString a = shown.value(i, QStringLiteral("(nothing)"));
        const QString b = fresh.value(i, QStringLiteral("(nothing)"));
        if (a != b)
            return QStringLiteral("shown \"%1\", a fresh start shows \"%2\"").arg(a, b);
    }
    return QString();
}

void tst_LanguageDialog::switchShowsWhatAFreshStartShows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("language");
    // Chinese is absent because every row starts and ends in it, and the test requires the other
    // language's texts to differ.
    const QList<QPair<const char *, int>> languages{{"English", LanguageSetting::English},
                                                   {"Portuguese", LanguageSetting::Portuguese},
                                                   {"Italian", LanguageSetting::Italian},
                                                   {"Spanish", LanguageSetting::Spanish}};
    for (const auto &language : languages) {
        QTest::newRow(qPrintable(QStringLiteral("cloud, Chinese to %1 and back")
                                     .arg(language.first)))
            << int(ConnectionKind::Wireless) << language.second;
        QTest::newRow(qPrintable(QStringLiteral("LAN, Chinese to %1 and back")
                                     .arg(language.first)))
            << int(ConnectionKind::Lan) << language.second;
    }
}

void tst_LanguageDialog::switchShowsWhatAFreshStartShows()
{
    // After a switch the window shows what it shows when the program starts in that language:
    // the LIS button, for one, is a Chinese laboratory's and comes and goes with Chinese.
    QFETCH(int, kind);
    QFETCH(int, language);
    // Both references are taken before the window under test exists, since each call changes the
    // shared language setting.
    const QStringList chinese = freshStart(ConnectionKind(kind), LanguageSetting::Chinese);
    const QStringList other = freshStart(ConnectionKind(kind), language);
    // Without this, translations that failed to load would make both lists equal, and a switch
    // that did nothing would pass.
    QVERIFY(chinese != other);

    // The last reference left the setting in the other language.
    startIn(LanguageSetting::Chinese);
    auto *window = new MainWindow(ConnectionKind(kind), QStringLiteral("KR0000000000123456"));
    // The cloud kind names the logged-in device, as the log-in windows say it.
    const auto deviceLabel = [] {
        // Translated at each call, so after a switch the same lambda gives the text expected in
        // the new language.
        return QCoreApplication::translate("LoginInWidget", "当前连接设备  %1")
            .arg(QStringLiteral("KR0000000000123456"));
    };
    const bool cloud = ConnectionKind(kind) == ConnectionKind::Wireless;
    if (cloud)
        QCOMPARE(window->GetDeviceLabel()->text(), deviceLabel());
    switchTo(window, language);
    if (cloud) {
        QCOMPARE(window->GetDeviceLabel()->text(), deviceLabel());
        // translate() returns the Chinese source text when a translation is lacking, and the
        // comparison above would then pass on an untranslated label.
        QVERIFY(!window->GetDeviceLabel()->text().contains(QStringLiteral("设备")));
    }
    QStringList shown = visibleTexts(window);
    QVERIFY2(shown == other, qPrintable(firstDifference(shown, other)));
    // The way back shows whether anything of the other language stays behind, or anything
    // belonging to Chinese fails to return.
    switchTo(window, LanguageSetting::Chinese);
    shown = visibleTexts(window);
    QVERIFY2(shown == chinese, qPrintable(firstDifference(shown, chinese)));
}

QTEST_MAIN(tst_LanguageDialog)
#include "tst_languagedialog.moc"
