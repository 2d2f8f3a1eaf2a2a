/*
 * Presses the buttons of a SystemDialog by their captions and checks what reaches the fake opener,
 * the settings file and the hub's signals. Each test runs between init(), which renews the
 * database, the message box catcher and the opener, and cleanup(), which takes the hub down before
 * them. A click that opens a dialog returns only after that dialog has closed, so whatever answers
 * it, a ModalAnswer or the timer in runPrintItems(), has to be set up before the click. The
 * answering lambdas put what they see into locals, and much of the checking follows once the click
 * has returned.
 */
#include "foundation/AppSetting.h"
#include "database/AccessInterface.h"
#include "database/PatientInfoSqlTableModel.h"
#include "database/PatientTestSqlTableModel.h"
#include "settings/ui/ComSelDialog.h"
#include "settings/ui/SystemDialog.h"

#include "ButtonNamed.h"
#include "PatientFixture.h"
#include "FakeOpener.h"
#include "MessageBoxCatcher.h"
#include "ModalAnswer.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QStringList texts(const QList<QPushButton *> &buttons)
{
    QStringList out;
    for (QPushButton *button : buttons)
        out << button->text();
    out.sort();
    return out;
}

// A plain dialog of the hub (send time, report items): not a message box, not the hub.
QDialog *openChildDialog(QWidget *hub)
{
    // Only direct children count, so a dialog opened from within a child dialog is not mistaken
    // for it. The visibility test skips a dialog that exists but is not up.
    for (QDialog *dialog : hub->findChildren<QDialog *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible() && !qobject_cast<QMessageBox *>(dialog))
            return dialog;
    }
    // Null means that nothing is up yet; the poll in runPrintItems() then tries again on its next
    // tick.
    return nullptr;
}

} // namespace

// The settings hub: its buttons by language, the send interval it stores, the baud rate it
// reports, and the report item choice it builds itself.
class tst_SystemDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsFollowTheLanguage_data();
    void buttonsFollowTheLanguage();
    void unplacedButtonsGoWithTheHub();
    void openersGetTheHubAndTheTitle_data();
    void openersGetTheHubAndTheTitle();
    void qcButtonWaitsForItsEditor();
    void sendIntervalIsStoredOnClose_data();
    void sendIntervalIsStoredOnClose();
    void confirmedRateIsReportedAndClosesTheHub_data();
    void confirmedRateIsReportedAndClosesTheHub();
    void rateDialogClosedStoresNothing();
    void printItemsAreStoredAsTheList();
    void printItemsWithNoSamples();
    void printItemsFindEveryKind();
    void printItemsLeaveThePatientPageAlone();
    void printItemsTellAFailedSave();
    void panelsSharingAKitNameStayApart();

private:
    SystemDialog *makeHub(const QString &language = QStringLiteral("zh"));
    // Opens the report item choice and hands it to `act` while it runs.
    void runPrintItems(SystemDialog *hub, const std::function<void(QDialog *)> &act);
    static QCheckBox *itemBox(QDialog *dialog, const QString &test);
    static void save(QDialog *dialog);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<MessageBoxCatcher> m_boxes;
    FakeOpener m_opener;
    // A QPointer, because a test may delete the hub itself; it turns null then and cleanup() has
    // nothing left to delete.
    QPointer<SystemDialog> m_hub;
};

void tst_SystemDialog::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_boxes = std::make_unique<MessageBoxCatcher>();
    // A fresh opener drops the calls recorded by the test before and undoes a qcAvailable set to
    // false there.
    m_opener = FakeOpener();
}

void tst_SystemDialog::cleanup()
{
    // The hub goes first, while the opener, the catcher and the database still exist. Deleting a
    // null pointer does nothing, which covers tests that made no hub or deleted it.
    delete m_hub;
    m_boxes.reset();
    m_db.reset();
}

SystemDialog *tst_SystemDialog::makeHub(const QString &language)
{
    // The language is set before the constructor runs, so that the hub is built for it. Call this
    // once per test: m_hub holds a single hub, and cleanup() deletes only the one it points to.
    AppSetting::instance().setLanguage(language);
    m_hub = new SystemDialog(&m_opener);
    return m_hub;
}

void tst_SystemDialog::buttonsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("chineseRow");
    QTest::newRow("zh") << "zh" << true;
    for (const char *code : {"en", "pt", "it", "sp"})
        QTest::newRow(code) << code << false;
    // This row and the next pin an exact comparison: a different case or a trailing blank already
    // counts as not Chinese.
    QTest::newRow("ZH is not zh") << "ZH" << false;
    QTest::newRow("zh with a blank") << "zh " << false;
}

void tst_SystemDialog::buttonsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, chineseRow);
    SystemDialog *hub = makeHub(language);
    hub->show();
    // The geometry checks below need a finished layout, which exists only after the window has
    // been shown.
    QVERIFY(QTest::qWaitForWindowExposed(hub));
    const QList<QPushButton *> placed = hub->placedButtons();
    // The Chinese hub places one button more, the print item choice: 18 + 1 = 19.
    QCOMPARE(placed.size(), chineseRow ? 19 : 18);
    QPushButton *about = buttonNamed(hub, "软件信息");
    QPushButton *print = buttonNamed(hub, "打印设置");
    QPushButton *items = buttonNamed(hub, "打印项目选择");
    QPushButton *lis = buttonNamed(hub, "LIS系统设置");
    // The item button has to exist even in the languages that do not show it; its visibility is
    // checked separately below.
    QVERIFY(about && print && items && lis);
    // The basic group's first row: four buttons side by side.
    QCOMPARE(print->geometry().top(), about->geometry().top());
    // QRect::right() is the last column inside the button, so a left edge beyond it means that the
    // two do not overlap.
    QVERIFY(print->geometry().left() > about->geometry().right());
    QCOMPARE(items->isVisible(), chineseRow);
    // The LIS port is chosen here in every language.
    QVERIFY(lis->isVisible());
    // The second row, under the first: the print items (Chinese only) in its first column, the
    // LIS port beside them or in their place.
    QWidget *second = chineseRow ? static_cast<QWidget *>(items) : lis;
    QVERIFY(second->geometry().top() > about->geometry().bottom());
    QCOMPARE(second->geometry().left(), about->geometry().left());
    // In Chinese this says that the two buttons share a row. In the other languages `second` is
    // the LIS button itself, so it holds trivially.
    QCOMPARE(lis->geometry().top(), second->geometry().top());
    QVERIFY(buttonNamed(hub, "医院名称")->geometry().top() > lis->geometry().bottom());
    for (QPushButton *button : placed)
        QCOMPARE(button->objectName(), QString("ButtonAreaObject"));
    QCOMPARE(hub->windowTitle(), QString("系统设置"));
    QVERIFY(!(hub->windowFlags() & Qt::WindowContextHelpButtonHint));
}

void tst_SystemDialog::unplacedButtonsGoWithTheHub()
{
    // English, because the print item button is created but not placed there, so no layout
    // position vouches for its ownership.
    SystemDialog *hub = makeHub("en");
    QPointer<QPushButton> lis = buttonNamed(hub, "LIS系统设置");
    QPointer<QPushButton> items = buttonNamed(hub, "打印项目选择");
    QVERIFY(lis && items);
    // The parent is the hub itself, so the hub's destructor deletes the button.
    QCOMPARE(lis->parent(), hub);
    // This also turns m_hub null, so cleanup() does not delete the hub a second time.
    delete hub;
    QVERIFY(!lis);
    QVERIFY(!items);
}

void tst_SystemDialog::openersGetTheHubAndTheTitle_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("title");
    QTest::newRow("language") << "语言选择" << "language" << "语言选择";
    QTest::newRow("about") << "软件信息" << "about" << "软件信息";
    QTest::newRow("print format") << "打印设置" << "print" << "打印设置";
    QTest::newRow("LIS") << "LIS系统设置" << "lis" << "LIS系统设置";
    // No title is expected here. value(0) yields an empty string both for a recorded empty title
    // and for an empty list, so the row accepts either.
    QTest::newRow("QC parameters") << "质控参数" << "qc" << "";
}

void tst_SystemDialog::openersGetTheHubAndTheTitle()
{
    QFETCH(QString, button);
    QFETCH(QString, opened);
    QFETCH(QString, title);
    SystemDialog *hub = makeHub("zh");
    buttonNamed(hub, button)->click();
    // Comparing the whole list also rules out a second opener being called by the same click.
    QCOMPARE(m_opener.opened, QStringList{opened});
    QCOMPARE(m_opener.parents.value(0), hub);
    QCOMPARE(m_opener.titles.value(0), title);
}

void tst_SystemDialog::qcButtonWaitsForItsEditor()
{
    // Set before the hub is made, because the button is expected to be disabled from the start.
    m_opener.qcAvailable = false;
    SystemDialog *hub = makeHub("zh");
    QPushButton *qc = buttonNamed(hub, "质控参数");
    QVERIFY(!qc->isEnabled());
    // click() on a disabled button does nothing, so no opener may be recorded.
    qc->click();
    QVERIFY(m_opener.opened.isEmpty());
}

void tst_SystemDialog::sendIntervalIsStoredOnClose_data()
{
    QTest::addColumn<QString>("stored"); // as the file holds it; null: no key
    QTest::addColumn<int>("set");        // -1: the operator does not touch the box
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("kept");   // what the file holds afterwards; null: no key
    QTest::addColumn<int>("readsAs");
    QTest::addColumn<bool>("logged"); // the stored value is said to be unusable
    QTest::newRow("no key: nothing written, 30")
        << QString() << -1 << 30 << QString() << 30 << false;
    // The box shows 150 as 99, but closing it untouched must leave 150 in the file; storing
    // whatever is shown would turn it into 99.
    QTest::newRow("150 stays 150") << "150" << -1 << 99 << "150" << 150 << false;
    QTest::newRow("45 is stored") << "150" << 45 << 99 << "45" << 45 << false;
    // 0 is a real choice and must not be taken for a missing value, which would read as 30.
    QTest::newRow("0 is stored") << "20" << 0 << 20 << "0" << 0 << false;
    QTest::newRow("20 chosen again writes nothing") << "20" << 20 << 20 << "20" << 20 << false;
    // Too large for an int, so it reads as the default 30 while the file keeps its text until the
    // operator chooses something.
    QTest::newRow("99999999999 stays")
        << "99999999999" << -1 << 30 << "99999999999" << 30 << true;
    QTest::newRow("1e308 stays") << "1e308" << -1 << 30 << "1e308" << 30 << true;
    QTest::newRow("NaN stays") << "NaN" << -1 << 30 << "NaN" << 30 << true;
    QTest::newRow("abc stays") << "abc" << -1 << 30 << "abc" << 30 << true;
    // The warning is expected here too, because the unusable value is read before the new choice
    // replaces it.
    QTest::newRow("abc replaced by a choice") << "abc" << 12 << 30 << "12" << 12 << true;
}

void tst_SystemDialog::sendIntervalIsStoredOnClose()
{
    QFETCH(QString, stored);
    QFETCH(int, set);
    QFETCH(int, shown);
    QFETCH(QString, kept);
    QFETCH(int, readsAs);
    QFETCH(bool, logged);
    SystemDialog *hub = makeHub("en");
    {
        // The block ends the life of this QSettings, whose destructor writes the change out,
        // before AppSetting opens the file below.
        QSettings file(AppSetting::fileName(), QSettings::IniFormat);
        if (stored.isNull())
            file.remove("Interval/interval");
        else
            file.setValue("Interval/interval", stored);
    }
    AppSetting::instance().open();
    // Starts at a value no row expects: -2 left over means the dialog was never answered, -1 that
    // it had no spin box.
    int seen = -2;
    QString title;
    ModalAnswer<QDialog> answer([&](QDialog *dialog) {
        title = dialog->windowTitle();
        auto *spin = dialog->findChild<QSpinBox *>();
        seen = spin ? spin->value() : -1;
        if (spin && set >= 0) {
            // As the operator does it: the box passes through other values on the way.
            spin->setValue(set == 0 ? 1 : set - 1);
            spin->setValue(set);
        }
        // Escape confirms nothing, yet the interval is expected in the file: closing the dialog in
        // any way is what stores it.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Has to be announced before the click that causes the warning. QtTest fails the test if the
    // announced message never comes.
    if (logged)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Interval/interval holds"));
    buttonNamed(hub, "送检时间")->click();
    QVERIFY(answer.answered());
    QCOMPARE(title, QString("送检时间"));
    QCOMPARE(seen, shown);
    QCOMPARE(AppSetting::instance().interval(), readsAs);
    const QVariant inFile =
        QSettings(AppSetting::fileName(), QSettings::IniFormat).value("Interval/interval");
    // Tells a missing key from an empty value, which the string comparison below cannot do, since
    // a null and an empty QString compare equal.
    QCOMPARE(inFile.isValid(), !kept.isNull());
    QCOMPARE(inFile.toString(), kept);
}

void tst_SystemDialog::confirmedRateIsReportedAndClosesTheHub_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("choose"); // -1: keep what is shown
    QTest::addColumn<QString>("written");
    // An empty `stored` makes the test skip setBaudRate(), so the setting is left at its default.
    QTest::newRow("default") << "" << "115200" << -1 << "115200";
    // 4800 is not among the offered rates, so the first entry is shown, and confirming it replaces
    // the stored value.
    QTest::newRow("unknown 4800 shows the first") << "4800" << "115200" << -1 << "115200";
    QTest::newRow("stored rate again") << "9600" << "9600" << -1 << "9600";
    // Index 2 in the list of five is 38400.
    QTest::newRow("another rate") << "115200" << "115200" << 2 << "38400";
}

void tst_SystemDialog::confirmedRateIsReportedAndClosesTheHub()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(int, choose);
    QFETCH(QString, written);
    if (!stored.isEmpty())
        AppSetting::instance().setBaudRate(stored);
    SystemDialog *hub = makeHub("zh");
    QSignalSpy rate(hub, &SystemDialog::changeRate);
    QSignalSpy closed(hub, &QDialog::finished);
    QString seen;
    QString storedWhenReported;
    // Reads the setting at the moment of the signal. Reading it only after the click could not
    // show that the rate was stored before it was reported.
    connect(hub, &SystemDialog::changeRate,
            [&] { storedWhenReported = AppSetting::instance().baudRate(); });
    ModalAnswer<ComSelDialog> answer([&](ComSelDialog *dialog) {
        auto *box = dialog->findChild<QComboBox *>();
        seen = box->currentText();
        // A failed check in here leaves only the lambda: the test is marked as failed, but the
        // code after the click still runs.
        QCOMPARE(box->count(), 5);
        if (choose >= 0)
            box->setCurrentIndex(choose);
        buttonNamed(dialog, "确定")->click();
    });
    // open() shows the hub without blocking, so the test can go on to press a button in it and see
    // it finish.
    hub->open();
    buttonNamed(hub, "波特率设置")->click();
    QVERIFY(answer.answered());
    QCOMPARE(seen, shown);
    QCOMPARE(rate.count(), 1);
    QCOMPARE(storedWhenReported, written);
    QCOMPARE(AppSetting::instance().baudRate(), written);
    QCOMPARE(closed.count(), 1);
    // The first argument of the first finished() signal is the result code of the hub.
    QCOMPARE(closed.at(0).at(0).toInt(), int(QDialog::Accepted));
}

void tst_SystemDialog::rateDialogClosedStoresNothing()
{
    AppSetting::instance().setBaudRate("9600");
    SystemDialog *hub = makeHub("zh");
    QSignalSpy rate(hub, &SystemDialog::changeRate);
    ModalAnswer<ComSelDialog> answer([](ComSelDialog *dialog) {
        // Moves the choice away from the stored 9600 to the first entry, so that storing an
        // unconfirmed choice would show up below.
        dialog->findChild<QComboBox *>()->setCurrentIndex(0);
        dialog->close();
    });
    hub->open();
    buttonNamed(hub, "波特率设置")->click();
    QVERIFY(answer.answered());
    QCOMPARE(rate.count(), 0);
    QCOMPARE(AppSetting::instance().baudRate(), QString("9600"));
    QVERIFY(hub->isVisible());
}

void tst_SystemDialog::runPrintItems(SystemDialog *hub, const std::function<void(QDialog *)> &act)
{
    bool ran = false;
    // The timer fires in the event loop that the item dialog runs inside click(). Being local, it
    // stops when this method returns.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        QDialog *dialog = openChildDialog(hub);
        if (!dialog || ran || m_boxes->count() < 0)
            return;
        // Set before `act` runs, because saving raises a message box whose event loop lets this
        // timer fire again; without it `act` would be entered a second time.
        ran = true;
        act(dialog);
        // Ends the dialog's event loop, which lets the click() below return.
        dialog->close();
    });
    poll.start(10);
    buttonNamed(hub, "打印项目选择")->click();
    QVERIFY(ran);
}

QCheckBox *tst_SystemDialog::itemBox(QDialog *dialog, const QString &test)
{
    // Boxes are matched by their itemName property, not by their caption. The result is null if
    // the shown kind has no such test.
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
        if (box->property("itemName").toString() == test)
            return box;
    }
    return nullptr;
}

void tst_SystemDialog::save(QDialog *dialog)
{
    QPushButton *button = buttonNamed(dialog, "保存");
    // A mouse click on a disabled button would be swallowed without a trace, so the state is
    // checked first.
    QVERIFY(button && button->isEnabled());
    // Sends a real press and release. The message box that follows is answered by m_boxes.
    QTest::mouseClick(button, Qt::LeftButton);
}

void tst_SystemDialog::printItemsAreStoredAsTheList()
{
    const QStringList tests = {"ALT", "TG", "CK-MB", "CK"};
    QVERIFY(PatientFixture::insertSample(1700000000, "000123"));
    for (int i = 0; i < tests.size(); ++i)
        QVERIFY(PatientFixture::insertTest(1700000000, "000123", i + 1, tests.at(i), 1));
    // Each name in the stored list ends with '@'. CK-MB starts out as not printed, so its box has
    // to come up unticked.
    AppSetting::instance().setItemsDontPrint(3, "CK-MB@");
    SystemDialog *hub = makeHub("zh");
    QStringList rows;
    QStringList stored;
    runPrintItems(hub, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QString("打印项目选择"));
        auto *kinds = dialog->findChild<QComboBox *>();
        QCOMPARE(kinds->count(), 1);
        QCOMPARE(kinds->itemData(0).toInt(), 3);
        QCOMPARE(kinds->itemText(0), AccessInterface::instance()->panelKitNameMap().value(3));
        for (const QString &test : tests)
            rows << QString("%1=%2").arg(test).arg(itemBox(dialog, test)->isChecked());
        // Unticked names make up the list. With CK-MB ticked and ALT and TG unticked it is
        // "ALT@TG@", after ALT is ticked again "TG@", and after TG an empty string.
        itemBox(dialog, "CK-MB")->setChecked(true);
        itemBox(dialog, "ALT")->setChecked(false);
        itemBox(dialog, "TG")->setChecked(false);
        save(dialog);
        stored << AppSetting::instance().itemsDontPrint(3);
        itemBox(dialog, "ALT")->setChecked(true);
        save(dialog);
        stored << AppSetting::instance().itemsDontPrint(3);
        itemBox(dialog, "TG")->setChecked(true);
        save(dialog);
        stored << AppSetting::instance().itemsDontPrint(3);
    });
    QCOMPARE(rows, QStringList({"ALT=1", "TG=1", "CK-MB=0", "CK=1"}));
    QCOMPARE(stored, QStringList({"ALT@TG@", "TG@", ""}));
    // One box for each of the three saves.
    QCOMPARE(m_boxes->count(), 3);
    QCOMPARE(m_boxes->last().text, QString("保存成功！"));
}

void tst_SystemDialog::printItemsWithNoSamples()
{
    SystemDialog *hub = makeHub("zh");
    // Taken after makeHub(), which sets the language, so that only the item dialog can make a
    // difference.
    const QStringList before = QSettings(AppSetting::fileName(), QSettings::IniFormat).allKeys();
    runPrintItems(hub, [&](QDialog *dialog) {
        QCOMPARE(dialog->findChild<QComboBox *>()->count(), 0);
        QVERIFY(dialog->findChildren<QCheckBox *>().isEmpty());
        QStringList labels;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        QVERIFY(labels.contains("项目名称"));
        QVERIFY(labels.contains("是否打印"));
        QPushButton *button = buttonNamed(dialog, "保存");
        QVERIFY(!button->isEnabled());
        // Emitting the signal by hand gets past the disabled state and runs whatever is connected
        // to it: with no kind to save, it must write nothing and raise no box.
        emit button->released();
    });
    QCOMPARE(QSettings(AppSetting::fileName(), QSettings::IniFormat).allKeys(), before);
    QCOMPARE(m_boxes->count(), 0);
}

void tst_SystemDialog::printItemsFindEveryKind()
{
    // 300 samples of one kit, newer than the one sample of another: the second kit lies past
    // the first block of rows a model would have fetched.
    QSqlDatabase::database().transaction();
    // The times run from 1700001000 to 1700001299, all later than the other kit's 1700000000.
    for (int i = 0; i < 300; ++i) {
        QVERIFY(PatientFixture::insertSample(1700001000 + i, "000123"));
        QVERIFY(PatientFixture::insertTest(1700001000 + i, "000123", 1, "ALT", 1));
    }
    QVERIFY(PatientFixture::insertSample(1700000000, "000456", {{"Panel_ID", 5}}));
    QVERIFY(PatientFixture::insertTest(1700000000, "000456", 1, "GLU", 1));
    QVERIFY(PatientFixture::insertTest(1700000000, "000456", 2, "TC", 1));
    // Committed before the hub reads the samples. The one transaction spares a commit for every
    // single insert.
    QSqlDatabase::database().commit();
    SystemDialog *hub = makeHub("zh");
    QList<int> panels;
    QStringList secondKind;
    runPrintItems(hub, [&](QDialog *dialog) {
        auto *kinds = dialog->findChild<QComboBox *>();
        for (int i = 0; i < kinds->count(); ++i)
            panels << kinds->itemData(i).toInt();
        // The boxes are read straight after the switch, so those of the first kind must be gone by
        // then; a leftover ALT would end up in secondKind.
        kinds->setCurrentIndex(1);
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            secondKind << box->property("itemName").toString();
    });
    // The 300 samples of panel 3 yield a single entry, and the panel with the newest sample comes
    // first.
    QCOMPARE(panels, QList<int>({3, 5}));
    QCOMPARE(secondKind, QStringList({"GLU", "TC"}));
}

void tst_SystemDialog::printItemsLeaveThePatientPageAlone()
{
    QVERIFY(PatientFixture::insertSample(1700000000, "000123"));
    QVERIFY(PatientFixture::insertTest(1700000000, "000123", 1, "ALT", 1));
    QVERIFY(PatientFixture::insertSample(1700000500, "000123"));
    QVERIFY(PatientFixture::insertTest(1700000500, "000123", 1, "TG", 1));
    AccessInterface *db = AccessInterface::instance();
    // Matches neither of the two samples, so the page's model stays at 0 rows unless something
    // selects it anew with another filter.
    const QString page = "Machine_ID = '000999'";
    const QString sample = "Patient_UID = '" + SampleKey::patientUid(1700000000, "000123") + "'";
    db->patientInfoModel()->setFilter(page);
    db->patientInfoModel()->select();
    db->patientTestModel()->setFilter(sample);
    db->patientTestModel()->select();
    SystemDialog *hub = makeHub("zh");
    // TG belongs to the sample that the page's filters leave out, so finding it shows that the
    // choice does not depend on them.
    runPrintItems(hub, [&](QDialog *dialog) { QVERIFY(itemBox(dialog, "TG")); });
    QCOMPARE(db->patientInfoModel()->filter(), page);
    // The row counts are checked besides the filters, because a filter put back without a new
    // select would leave the wrong rows in the model.
    QCOMPARE(db->patientInfoModel()->rowCount(), 0);
    QCOMPARE(db->patientTestModel()->filter(), sample);
    QCOMPARE(db->patientTestModel()->rowCount(), 1);
}

void tst_SystemDialog::printItemsTellAFailedSave()
{
    QVERIFY(PatientFixture::insertSample(1700000000, "000123"));
    QVERIFY(PatientFixture::insertTest(1700000000, "000123", 1, "ALT", 1));
    SystemDialog *hub = makeHub("zh");
    const QString path = QFileInfo(AppSetting::fileName()).absoluteFilePath();
    runPrintItems(hub, [&](QDialog *dialog) {
        // The settings file can no longer be written: a folder stands where it was (read-only
        // modes would not stop a test running as root).
        QVERIFY(QFile::rename(path, path + ".kept"));
        // Opening the path for writing fails now, because it is a folder.
        QVERIFY(QDir().mkdir(path));
        itemBox(dialog, "ALT")->setChecked(false);
        save(dialog);
    });
    QCOMPARE(m_boxes->count(), 1);
    QCOMPARE(m_boxes->last().text, QString("保存失败"));
    // The refused list must not linger in memory either, where it would hide that nothing was
    // stored.
    QCOMPARE(AppSetting::instance().itemsDontPrint(3), QString());
    // The folder has to go first: QFile::rename() does not replace an existing path, and rmdir()
    // removes only an empty folder.
    QVERIFY(QDir().rmdir(path));
    QVERIFY(QFile::rename(path + ".kept", path));
    // Another setting written later does not carry the refused list along.
    AppSetting::instance().setInterval(12);
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("ItemsDontPrint/3").toString(),
             QString());
    // Once the file can be written again, a save succeeds and says so.
    runPrintItems(hub, [&](QDialog *dialog) {
        itemBox(dialog, "ALT")->setChecked(false);
        save(dialog);
    });
    QCOMPARE(m_boxes->last().text, QString("保存成功！"));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("ItemsDontPrint/3").toString(),
             QString("ALT@"));
}

void tst_SystemDialog::panelsSharingAKitNameStayApart()
{
    const QMap<int, QString> &kits = AccessInterface::instance()->panelKitNameMap();
    // The whole test rests on this: if the two panels ever get different kit names, it no longer
    // covers the shared name.
    QCOMPARE(kits.value(15), kits.value(30));
    QVERIFY(PatientFixture::insertSample(1700000000, "000123", {{"Panel_ID", 15}}));
    QVERIFY(PatientFixture::insertTest(1700000000, "000123", 1, "ALT", 1));
    QVERIFY(PatientFixture::insertSample(1700000100, "000123", {{"Panel_ID", 30}}));
    QVERIFY(PatientFixture::insertTest(1700000100, "000123", 1, "TG", 1));
    SystemDialog *hub = makeHub("zh");
    runPrintItems(hub, [&](QDialog *dialog) {
        auto *kinds = dialog->findChild<QComboBox *>();
        QCOMPARE(kinds->count(), 2);
        // The newest sample decides the order: 1700000100 belongs to panel 30, 1700000000 to panel
        // 15.
        QCOMPARE(kinds->itemData(0).toInt(), 30);
        QCOMPARE(kinds->itemData(1).toInt(), 15);
        QVERIFY(kinds->itemText(0) != kinds->itemText(1));
        // Index 1 is panel 15, whose only test is ALT. The list must be stored under that panel
        // and leave 30 empty, which a key made from the kit name could not do.
        kinds->setCurrentIndex(1);
        itemBox(dialog, "ALT")->setChecked(false);
        save(dialog);
    });
    QCOMPARE(AppSetting::instance().itemsDontPrint(15), QString("ALT@"));
    QCOMPARE(AppSetting::instance().itemsDontPrint(30), QString());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_SystemDialog)
#include "tst_systemdialog.moc"
