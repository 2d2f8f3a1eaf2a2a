// The patient form through a working day on a real X display, an analyzer sending results
// while the operator types, clicks between fields and opens the windows of the tool bar: while
// a result's wait box stands, every click goes where it is aimed and the keys follow it; back
// from a window of the tool bar, the form shows the sample it showed before, or nothing.
#include "app/HelpDialog.h"
#include "app/LanguageDialog.h"
#include "app/MainWindow.h"
#include "database/SampleKey.h"
#include "database/SampleStore.h"
#include "foundation/LanguageSetting.h"
#include "patient/ui/PatientForm.h"
#include "patient/ui/PatientInfoWidget.h"
#include "patient/ui/PatientListView.h"
#include "patient/ui/SearchDialog.h"
#include "qc/ui/QcManagerDialog.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/WaitDialog.h"

#include "ButtonNamed.h"
#include "CableResultsOnScreen.h"
#include "MainWindowInspection.h"
#include "ModalAnswer.h"
#include "PatientFixture.h"
#include "ScreenClick.h"
#include "SettingsLanguage.h"
#include "TestDatabase.h"
#include "TodayCheckTime.h"
#include "XvfbTestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using namespace MainWindowInspection;

namespace {
// Samples of the day before the window opens: more than a list shows at once, so the
// oldest stands low in the list, out of sight until the operator scrolls to it.
constexpr int kDaySamples = 40;
const QString kMachine = QStringLiteral("A1B2C3");

QString stored(const SampleKey &key, const char *column)
{
    return PatientFixture::value(QStringLiteral("SELECT %1 FROM Table_PatientInfo WHERE "
                                                "Sample_ChkDatetime = ? AND Machine_ID = ?")
                                     .arg(QLatin1String(column)),
                                 {key.chkDatetime, key.machineId})
        .toString();
}
// A sample as a failed check names it: its stored name and key.
QString named(const SampleKey &key)
{
    if (!key.isValid())
        return QString();
    return QStringLiteral("%1 (%2 %3)")
        .arg(stored(key, "Patient_Name"), QString::number(key.chkDatetime), key.machineId);
}
} // namespace

class tst_FormDuringResults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void operatorsDay_data();
    void operatorsDay();

private:
    // One event of a row's sequence (see operatorsDay_data()).
    void play(const QString &event);
    // One check of a row's end state.
    void check(const QString &expected);
    // A window of the tool bar opened with a click on its button, `during` done while it
    // stands, then closed.
    void toolWindow(const QString &window, const QString &during);
    void duringToolWindow(const QString &during);
    // A record from the analyzer, through to its wait box and its row in the page's list.
    void resultArrives();
    // A click where the screen shows the middle of `widget`.
    static void clickOn(const QWidget *widget);
    // Keys as the window system delivers them: to the window that has the keyboard.
    static void typeKeys(const QString &keys);
    SampleKey sample(int n) const;
    PatientForm *form() const;
    QWidget *field(const QString &column) const;
    QString fieldText(const QString &column) const;
    QPushButton *saveButton() const;
    WaitDialog *waitBox() const;

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<CableResultsOnScreen> m_screen;
    MainWindow *m_window = nullptr;
    qint64 m_firstCheck = 0;
    QStringList m_opened;
    SampleKey m_aimed; // the sample of the row a click under the box chose
};

void tst_FormDuringResults::init()
{
    // Before the window: its page lists the day it opened on.
    m_firstCheck = TodayCheckTime::take(900, 900);
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(SettingsLanguage::copyTranslations());
    SettingsLanguage::use(LanguageSetting::Chinese);
    for (int n = 0; n < kDaySamples; ++n) {
        QVERIFY(PatientFixture::insertSample(m_firstCheck + n, kMachine,
                                             {{"Patient_Name", QStringLiteral("S%1").arg(n)},
                                              {"Patient_BedID", QString()}}));
    }
    m_screen = std::make_unique<CableResultsOnScreen>(kMachine, m_firstCheck + kDaySamples);
    QVERIFY(m_screen->open());
    m_window = m_screen->window();
    QTRY_COMPARE(patientListRows(m_window).size(), kDaySamples);
    // The box stands through a whole sequence, however slow the machine: each result of it
    // finds the box standing, as it does when two analyzers send every few seconds.
    waitBox()->setAutoHideMs(600000);
    m_opened.clear();
    m_aimed = SampleKey();
}

void tst_FormDuringResults::cleanup()
{
    m_screen.reset();
    m_window = nullptr;
    SettingsLanguage::remove();
    m_db.reset();
}

SampleKey tst_FormDuringResults::sample(int n) const
{
    return {m_firstCheck + n, kMachine};
}

PatientForm *tst_FormDuringResults::form() const
{
    return m_window->findChild<PatientForm *>();
}

QWidget *tst_FormDuringResults::field(const QString &column) const
{
    return form()->editorAs<QWidget>(column.toLatin1().constData());
}

QString tst_FormDuringResults::fieldText(const QString &column) const
{
    auto *edit = qobject_cast<QLineEdit *>(field(column));
    return edit ? edit->text() : QStringLiteral("(no line edit)");
}

QPushButton *tst_FormDuringResults::saveButton() const
{
    return buttonNamed(m_window->patientInfoWidget(),
                       QCoreApplication::translate("PatientInfoWidget", "保存"));
}

WaitDialog *tst_FormDuringResults::waitBox() const
{
    return m_screen->waitBox();
}

void tst_FormDuringResults::clickOn(const QWidget *widget)
{
    QVERIFY(widget && widget->isVisible());
    clickWhereTheScreenShows(widget->mapToGlobal(widget->rect().center()));
}

void tst_FormDuringResults::typeKeys(const QString &keys)
{
    for (const QChar key : keys) {
        QWindow *focused = QGuiApplication::focusWindow();
        QVERIFY2(focused, "no window has the keyboard");
        QTest::keyClick(focused, key.toLatin1());
    }
}

void tst_FormDuringResults::resultArrives()
{
    m_screen->resultArrives(QStringLiteral("R%1").arg(m_screen->results() + 1));
}

void tst_FormDuringResults::duringToolWindow(const QString &during)
{
    if (during == "result") {
        resultArrives();
    } else if (during == "delete") {
        // The sample the form showed is deleted meanwhile (by another window, say).
        QCOMPARE(SampleStore::instance()->remove({sample(0)}).keys().size(), 1);
    } else if (during == "relist") {
        // A search of the hub lists another sample only, as the patient search does.
        auto *list = m_window->findChild<PatientListView *>();
        list->list()->setFilter(QStringLiteral("Patient_Name = 'S5'"));
        QCOMPARE(list->model()->rowCount(), 1);
    } else if (during == "english") {
        // 语言选择 of the settings hub that stands, English chosen.
        auto *hub = qobject_cast<SystemDialog *>(QApplication::activeModalWidget());
        QVERIFY(hub);
        ModalAnswer<LanguageDialog> language([](LanguageDialog *dialog) {
            dialog->findChild<QComboBox *>()->setCurrentIndex(LanguageSetting::English);
            dialog->findChild<QPushButton *>()->click();
        });
        clickOn(buttonNamed(hub, QString::fromUtf8("语言选择")));
        QVERIFY(language.answered());
        QCOMPARE(LanguageSetting::instance().language(), int(LanguageSetting::English));
    } else if (!during.isEmpty()) {
        QFAIL(qPrintable("nothing to do during a window: " + during));
    }
}

void tst_FormDuringResults::toolWindow(const QString &window, const QString &during)
{
    const auto closing = [this, during](QDialog *dialog) {
        m_opened << QString::fromLatin1(dialog->metaObject()->className());
        duringToolWindow(during);
        dialog->reject();
    };
    const auto button = [this](const char *name) {
        return m_window->findChild<QToolButton *>(QLatin1String(name));
    };
    if (window == "help") {
        ModalAnswer<HelpDialog> help(closing);
        clickOn(button("helpButton"));
        QVERIFY(help.answered());
    } else if (window == "search") {
        ModalAnswer<SearchDialog> hub(closing);
        clickOn(button("searchButton"));
        QVERIFY(hub.answered());
    } else if (window == "settings") {
        ModalAnswer<SystemDialog> hub(closing);
        clickOn(button("systemButton"));
        QVERIFY(hub.answered());
    } else if (window == "qcparams") {
        // 系统设置, then its 质控参数.
        ModalAnswer<SystemDialog> hub([&](SystemDialog *settings) {
            ModalAnswer<QcManagerDialog> qc(closing);
            QPushButton *opens = buttonNamed(settings, QString::fromUtf8("质控参数"));
            QVERIFY(opens);
            clickOn(opens);
            QVERIFY(qc.answered());
            settings->reject();
        });
        clickOn(button("systemButton"));
        QVERIFY(hub.answered());
    } else {
        QFAIL(qPrintable("no such window: " + window));
    }
    // As a window manager gives the window under a closed dialog the keyboard again (Xvfb
    // has none): the focus goes back to where it was.
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    QTest::qWait(100);
}

void tst_FormDuringResults::play(const QString &event)
{
    const QString what = event.section(':', 0, 0);
    const QString arg = event.section(':', 1);
    auto *list = m_window->findChild<PatientListView *>();
    if (what == "pick") {
        // The row of the sample, scrolled to as the operator does, and clicked.
        const int row = list->list()->rowOf(sample(arg.toInt()));
        QVERIFY(row >= 0);
        const QModelIndex index = list->model()->index(row, 1);
        list->scrollTo(index);
        QTest::qWait(50);
        clickWhereTheScreenShows(
            list->viewport()->mapToGlobal(list->visualRect(index).center()));
        QCOMPARE(m_window->patientInfoWidget()->currentSample(), sample(arg.toInt()));
    } else if (what == "rowunderbox") {
        // A click on the list's row that lies where the box stands.
        QVERIFY(waitBox()->isVisible());
        const QPoint aim = waitBox()->frameGeometry().center();
        const QPoint inList = list->viewport()->mapFromGlobal(aim);
        QVERIFY2(list->viewport()->rect().contains(inList), "the box stands beside the list");
        m_aimed = list->list()->sampleKey(list->rowAt(inList.y()));
        QVERIFY(m_aimed.isValid());
        clickWhereTheScreenShows(aim);
    } else if (what == "scrolltop") {
        // The operator scrolls back up to the newest samples.
        list->listScrollBar()->setValue(0);
        QTest::qWait(50);
    } else if (what == "field") {
        clickOn(field(arg));
    } else if (what == "type") {
        typeKeys(arg);
    } else if (what == "result") {
        resultArrives();
    } else if (what == "save") {
        clickOn(saveButton());
    } else if (what == "window") {
        toolWindow(arg.section('+', 0, 0), arg.section('+', 1));
    } else {
        QFAIL(qPrintable("no such event: " + event));
    }
}

void tst_FormDuringResults::check(const QString &expected)
{
    const QString what = expected.section('=', 0, 0);
    const QString value = expected.section('=', 1);
    PatientInfoWidget *page = m_window->patientInfoWidget();
    auto *list = m_window->findChild<PatientListView *>();
    if (what == "shown" && value == "none") {
        // Nothing in the form, nothing current in the list, nothing Save could write into.
        QCOMPARE(named(page->currentSample()), QString());
        QCOMPARE(fieldText("Patient_Name"), QString());
        QVERIFY(!saveButton()->isEnabled());
        QVERIFY(!list->currentIndex().isValid());
    } else if (what == "shown") {
        const SampleKey key = value == "aimed" ? m_aimed : sample(value.toInt());
        QCOMPARE(named(page->currentSample()), named(key));
        QCOMPARE(fieldText("Patient_Name"), stored(key, "Patient_Name"));
        QVERIFY(saveButton()->isEnabled());
        QCOMPARE(named(list->list()->sampleKey(list->currentIndex().row())), named(key));
    } else if (what == "focus") {
        QCOMPARE(QApplication::focusWidget(), field(value));
    } else if (what == "opened") {
        QCOMPARE(m_opened.join(','), value);
    } else if (what.startsWith("stored")) {
        // stored<n>.<column>=<value>
        const int n = what.mid(6).section('.', 0, 0).toInt();
        const QString column = what.section('.', 1);
        QCOMPARE(stored(sample(n), column.toLatin1().constData()), value);
    } else {
        QCOMPARE(fieldText(what), value);
    }
}

void tst_FormDuringResults::operatorsDay_data()
{
    // What the operator does, one event after another: "pick:<n>" clicks the row of the day's
    // sample n (0, the oldest, stands lowest), "field:<column>" clicks a field of the form,
    // "type:<keys>" types, "result" is a record from the analyzer (its box then stands),
    // "save" clicks 保存, "rowunderbox" clicks the list where the box stands, "scrolltop"
    // scrolls the list up to the newest samples, and
    // "window:<name>[+<event>]" opens a window of the tool bar with a click, the event
    // happening while it stands, and closes it. Then what the window shows and holds.
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("expected");
    const auto row = [](const char *name, const char *events, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(events).split(' ')
                            << QString::fromUtf8(expected).split(' ');
    };
    row("a click on another field while the box stands takes the keys there",
        "pick:3 field:Patient_Name type:ab result field:Patient_BedID type:12",
        "Patient_Name=S3ab Patient_BedID=12 focus=Patient_BedID");
    row("save while the box stands",
        "pick:3 field:Patient_BedID result type:7 save",
        "stored3.Patient_BedID=7 shown=3");
    row("a click back on the field left", "pick:3 field:Patient_BedID result "
        "field:Patient_Age type:5 field:Patient_BedID type:9",
        "Patient_BedID=9 focus=Patient_BedID");
    row("a tool button while the box stands opens its window at once",
        "result window:search", "opened=SearchDialog");
    row("a row where the box stands", "pick:3 result rowunderbox", "shown=aimed");
    row("help after a sample low in the list", "pick:0 window:help", "shown=0 opened=HelpDialog");
    row("help, a result arriving while it stands", "pick:0 window:help+result", "shown=0");
    row("settings, a result arriving while it stands", "pick:0 window:settings+result",
        "shown=0 opened=SystemDialog");
    row("settings, the language switched while they stand", "pick:0 window:settings+english",
        "shown=0");
    row("the search hub after a sample low in the list", "pick:0 window:search", "shown=0");
    row("QC parameters, a result arriving while they stand",
        "pick:0 result window:qcparams+result", "shown=0 opened=QcManagerDialog");
    row("a bed saved, then help, then typing goes into the shown sample",
        "pick:0 field:Patient_BedID type:7 save window:help field:Patient_BedID type:8 save",
        "stored0.Patient_BedID=78 stored39.Patient_BedID= shown=0");
    row("help with nothing shown", "result window:help", "shown=none");
    row("a search hub that lists other samples only", "pick:0 window:search+relist",
        "shown=none");
    row("the shown sample deleted while help stands", "pick:0 window:help+delete",
        "shown=none");
    row("settings after the shown sample's row was scrolled out of sight",
        "pick:0 scrolltop window:settings", "shown=0");
}

void tst_FormDuringResults::operatorsDay()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, expected);
    for (const QString &event : qAsConst(events)) {
        play(event);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable("at " + event));
    }
    for (const QString &state : qAsConst(expected))
        check(state);
}

int main(int argc, char **argv)
{
    const QString size = qEnvironmentVariable("VEXALINE_SCREEN", QStringLiteral("1366x768"));
    return runOnXvfb<tst_FormDuringResults>(argc, argv, size.toStdString() + "x24");
}

#include "tst_formduringresults.moc"
