#include "app/CapsLockProbe.h"
#include "app/CloudLoginForm.h"
#include "app/ComboBoxItem.h"
#include "app/LoginInWidget.h"
#include "app/MainWindow.h"
#include "cloud/CloudLoginAttempt.h"
#include "cloud/CloudServices.h"
#include "cloud/LoginCache.h"
#include "cloud/LoginCodeDigest.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MongoDBClient.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"

#include "CloudServerStandIn.h"
#include "MessageBoxCatcher.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestCloudWorkers.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"
#include "ThreadGate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
const QString kCode = QStringLiteral("583920");
// KR and 16 digits make 18 characters, which passes the number rule. The last six digits, 123456,
// come back at the end of the identifier in the server's VERIFY lines.
const QString kDevice = QStringLiteral("KR0000000000123456");

// Stands in for the keyboard state, so a test can switch Caps Lock by setting a field.
class FixedCapsLock final : public CapsLockProbe
{
public:
    bool on = false;
    bool isOn() const override { return on; }
};
} // namespace

class tst_LoginWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // First: until now nothing in this process has started a cloud worker.
    void cableAndLanStartNoCloudWorker_data();
    void cableAndLanStartNoCloudWorker();
    void deviceNumberRule_data();
    void deviceNumberRule();
    void invalidNumberIsRefusedBeforeAnythingIsSent();
    void cableAndLanOpenTheirMainWindow_data();
    void cableAndLanOpenTheirMainWindow();
    void cloudVerifiesTheCode_data();
    void cloudVerifiesTheCode();
    void cachedCodeOfThisHostNeedsNoServer();
    void expiredCachedCodeIsRefused();
    void rowOfAnotherComputerGoesTheServerRoad();
    void brokerDownIsToldAndTheWindowStaysUsable();
    void restoreTimeThatDoesNotArrive_data();
    void restoreTimeThatDoesNotArrive();
    void historyListsThisHostOnly();
    void deletingAHistoryEntry_data();
    void deletingAHistoryEntry();
    void historyRowIsChosenByMouse();
    void eyeButtonShowsAndHidesTheCode();
    void returnAndCapsLock();
    void spaceClicksTheFocusedButton();

private:
    QPushButton *button(const QString &connection) const;
    void type(const QString &device, const QString &code);

    // Declared before the broker and the server, so it is destroyed after them.
    std::unique_ptr<TestWorkDir> m_settingsDir;
    std::unique_ptr<TestDatabase> m_db;
    MosquittoBroker m_broker;
    std::unique_ptr<TestLinkStart> m_linkStart;
    PeerProcess m_server;
    // A QPointer, because the window goes away by itself once a main window has opened; cleanup()
    // then deletes null, which does nothing.
    QPointer<LoginInWidget> m_login;
};

void tst_LoginWindow::initTestCase()
{
    m_linkStart = std::make_unique<TestLinkStart>();
    LoginCodeDigest::setIterations(1000);
    m_settingsDir = std::make_unique<TestWorkDir>();
    QVERIFY(m_broker.start());
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), PeerProcess::freePort()));
    QVERIFY(CloudServerStandIn::start(m_server, m_broker.port(), QString(), QString(), kCode));
}

void tst_LoginWindow::cleanupTestCase()
{
    m_server.stop();
    QVERIFY(CloudServices::shutdown(5000));
}

void tst_LoginWindow::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    // The test name is compared as a QByteArray, so by content and not by pointer. The worker test
    // is left out because it checks that nothing has started a worker, and one started here would
    // spoil it.
    if (QTest::currentTestFunction() != QByteArray("cableAndLanStartNoCloudWorker")) {
        QVERIFY(TestCloudWorkers::start());
    }
    // Cached rows are bound to the computer that verified them, so the name is fixed. Tests that
    // need a foreign row switch to "other-pc" and back.
    LoginCache::setHostNameForTesting(QStringLiteral("lab-pc-1"));
    m_login = new LoginInWidget;
    // The third limit bounds the wait for the restore time; restoreTimeThatDoesNotArrive() cuts it
    // from 5000 to 200.
    m_login->form()->setAttemptTimeouts(15000, 15000, 5000);
    // Shown, because the Caps Lock test asks its label for isVisible(), which is false inside a
    // hidden window.
    m_login->show();
}

// The windows go before the database they were built on. Later tests take a null g_mainWindow as
// proof that nothing has opened, so the one left by this test must be gone. The Caps Lock probe is
// taken out because it lives on the stack of the test that set it.
void tst_LoginWindow::cleanup()
{
    delete m_login;
    delete g_mainWindow;
    LoginCache::setHostNameForTesting(QString());
    CapsLockProbe::setCurrent(nullptr);
    m_db.reset();
}

// The log-in buttons share one object name and are told apart by their "connection" property:
// "cable", "lan" or "cloud". Returns null when none matches.
QPushButton *tst_LoginWindow::button(const QString &connection) const
{
    for (QPushButton *b : m_login->findChildren<QPushButton *>(QStringLiteral("LoginButton"))) {
        if (b->property("connection").toString() == connection)
            return b;
    }
    return nullptr;
}

// Sets the edit text of the device box without choosing a history row, so a number that is not in
// the list, even an invalid one, can be entered.
void tst_LoginWindow::type(const QString &device, const QString &code)
{
    m_login->form()->deviceField()->setEditText(device);
    m_login->form()->codeField()->setText(code);
}

// Lengths 18 and 21 pass, and 17, 19 and 20 between and below them fail. The lower-case and KX
// rows have a good length, so only their letters can refuse them. The last row reaches 18
// characters by its leading blank: trimmed, it would be 17 long.
void tst_LoginWindow::deviceNumberRule_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("18 KV") << "KV0000000000123456" << true;
    QTest::newRow("21 KR") << "KR0000000000000123456" << true;
    QTest::newRow("17") << "KV000000000012345" << false;
    QTest::newRow("19") << "KV00000000001234567" << false;
    QTest::newRow("20") << "KV000000000012345678" << false;
    QTest::newRow("lower case") << "kv0000000000123456" << false;
    QTest::newRow("other maker") << "KX0000000000123456" << false;
    QTest::newRow("blank not trimmed") << " KV000000000012345" << false;
}

void tst_LoginWindow::deviceNumberRule()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(CloudLoginAttempt::isValidDeviceNumber(number), valid);
}

void tst_LoginWindow::invalidNumberIsRefusedBeforeAnythingIsSent()
{
    MessageBoxCatcher catcher(QMessageBox::Yes);
    // 17 characters, one short of the shorter valid length, with a code that would be right.
    type(QStringLiteral("KV000000000012345"), kCode);
    button(QStringLiteral("cloud"))->click();
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.last().text, QString("请输入正确设备编号"));
    QCOMPARE(catcher.last().title, QString("警告"));
    // No attempt was begun: nothing is pending, the code field was not left disabled and no main
    // window exists.
    QVERIFY(!m_login->form()->pendingAttempt());
    QVERIFY(m_login->form()->codeField()->isEnabled());
    QVERIFY(!g_mainWindow);
}

void tst_LoginWindow::cableAndLanStartNoCloudWorker_data()
{
    // Shares the rows of the test further down, so both cover the same connection kinds.
    cableAndLanOpenTheirMainWindow_data();
}

void tst_LoginWindow::cableAndLanStartNoCloudWorker()
{
    // Neither kind needs the cloud: its window must not wait for a MongoDB server that may
    // not even be there, so neither the log-in window nor the main window starts a worker.
    QFETCH(QString, connection);
    QFETCH(int, kind);
    // Checked before the click as well, since a worker that was already running would make the
    // check after it meaningless. The LAN row relies on the cable row having started none either.
    QVERIFY(!CloudWorkers::mongoStarted());
    button(connection)->click();
    QVERIFY(g_mainWindow);
    QCOMPARE(int(g_mainWindow->connectionKind()), kind);
    QVERIFY(!CloudWorkers::mongoStarted());
}

void tst_LoginWindow::cableAndLanOpenTheirMainWindow_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<int>("kind");
    QTest::newRow("cable") << "cable" << int(ConnectionKind::Cable);
    QTest::newRow("lan") << "lan" << int(ConnectionKind::Lan);
}

void tst_LoginWindow::cableAndLanOpenTheirMainWindow()
{
    QFETCH(QString, connection);
    QFETCH(int, kind);
    // The number is invalid and the code is empty, which the cloud road refuses. Cable and LAN
    // must open all the same, and the junk must not end up as the window's device number.
    type(QStringLiteral("junk"), QString());
    button(connection)->click();
    QVERIFY(g_mainWindow);
    QCOMPARE(int(g_mainWindow->connectionKind()), kind);
    QCOMPARE(g_mainWindow->deviceNum(), QString());
    // Polled, which runs the event loop until the log-in window has been deleted and the QPointer
    // has turned null.
    QTRY_VERIFY(m_login.isNull());
}

void tst_LoginWindow::cloudVerifiesTheCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right code opens the wireless window") << kCode << true;
    QTest::newRow("wrong code is refused") << "000000" << false;
}

// Both rows go to the server, since no row is cached for the device. An accepted code must leave a
// cache row, a refused one must leave none and give the fields back.
void tst_LoginWindow::cloudVerifiesTheCode()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    MessageBoxCatcher catcher(QMessageBox::Yes);
    type(kDevice, code);
    button(QStringLiteral("cloud"))->click();
    // While the cloud has not answered, a second press starts nothing.
    QVERIFY(m_login->form()->pendingAttempt());
    QVERIFY(!m_login->form()->codeField()->isEnabled());
    // Pressed again while the first attempt is pending. A second attempt would show up below as an
    // additional message box.
    button(QStringLiteral("cloud"))->click();
    if (accepted) {
        QTRY_VERIFY_WITH_TIMEOUT(g_mainWindow != nullptr, 20000);
        QCOMPARE(g_mainWindow->connectionKind(), ConnectionKind::Wireless);
        QCOMPARE(g_mainWindow->deviceNum(), kDevice);
        QCOMPARE(g_mainWindow->GetDeviceLabel()->text(), QString("当前连接设备  ") + kDevice);
        // The row keeps a digest: the plain code must not occur in it, yet the code must match it.
        // On a first verification both timestamps are the same moment, and the row belongs to this
        // host.
        const LoginCache::Entry row = LoginCache::find(kDevice);
        QVERIFY(row.exists);
        QVERIFY(!row.digest.contains(kCode));
        QVERIFY(LoginCodeDigest::matches(row.digest, kCode));
        QCOMPARE(row.loginTimestamp, row.firstTimestamp);
        QCOMPARE(row.localhost, QString("lab-pc-1"));
        QCOMPARE(catcher.count(), 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(catcher.count() == 1, 20000);
        QCOMPARE(catcher.last().text, QString("登录失败，动态码错误"));
        QVERIFY(!g_mainWindow);
        QVERIFY(!LoginCache::find(kDevice).exists);
        QVERIFY(m_login->form()->codeField()->isEnabled());
    }
    // The server's own line proves that the typed code reached it, in the accepted and in the
    // refused case.
    QVERIFY(m_server.waitForOutput(QByteArray("VERIFY velqor_mqtt_brenvik_M_123456 ")
                                   + code.toLatin1()));
}

void tst_LoginWindow::cachedCodeOfThisHostNeedsNoServer()
{
    // First used at 1000, after the restore at 900, so the cached code still counts. The server
    // would refuse 777111, so an open window can only come from the cache.
    QVERIFY(LoginCache::storeVerified(kDevice, QStringLiteral("777111"), 1000, 900));
    MessageBoxCatcher catcher(QMessageBox::Yes);
    type(kDevice, QStringLiteral("777111"));
    button(QStringLiteral("cloud"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(g_mainWindow != nullptr, 20000);
    // Waits 300 ms for the code to turn up in the server's output and expects that it does not.
    QVERIFY(!m_server.waitForOutput("777111", 300));
    const LoginCache::Entry row = LoginCache::find(kDevice);
    // A log-in from the cache moves the last log-in time on but leaves the first use at 1000. That
    // first use is what gets compared with the restore time, so renewing it would keep an old code
    // valid.
    QCOMPARE(row.firstTimestamp, qint64(1000));
    QVERIFY(row.loginTimestamp > 1000);
    QCOMPARE(GlobalVariable::gs_restoretime.loadAcquire(), 900);
}

void tst_LoginWindow::expiredCachedCodeIsRefused()
{
    // First used before the analyzer's last restore: the code no longer counts.
    QVERIFY(LoginCache::storeVerified(kDevice, QStringLiteral("777222"), 1000, 2000));
    // The row says first used at 1000 and restored at 2000. As 1000 lies before 2000, the code is
    // refused although its digest matches.
    MessageBoxCatcher catcher(QMessageBox::Yes);
    type(kDevice, QStringLiteral("777222"));
    button(QStringLiteral("cloud"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(catcher.count() == 1, 20000);
    QCOMPARE(catcher.last().text, QString("密码失效，请重新输入密码"));
    QVERIFY(!g_mainWindow);
    const LoginCache::Entry row = LoginCache::find(kDevice);
    // A refused attempt does not count as a log-in, so the time stays at 1000.
    QCOMPARE(row.loginTimestamp, qint64(1000));

    // The analyzer's new code goes to the cloud and replaces the stale row.
    m_login->form()->codeField()->setText(kCode);
    button(QStringLiteral("cloud"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(g_mainWindow != nullptr, 20000);
    QVERIFY(m_server.waitForOutput("VERIFY velqor_mqtt_brenvik_M_123456 " + kCode.toLatin1()));
    const LoginCache::Entry renewed = LoginCache::find(kDevice);
    QVERIFY(LoginCodeDigest::matches(renewed.digest, kCode));
    QVERIFY(!LoginCodeDigest::matches(renewed.digest, QStringLiteral("777222")));
    // The new code starts with a first use of its own, later than the restore at 2000. Had the old
    // 1000 been kept, the next log-in would be refused as expired.
    QVERIFY(renewed.firstTimestamp > 2000);
    // Still the one box of the refused attempt; the successful one adds none.
    QCOMPARE(catcher.count(), 1);
}

// The first attempt has no broker to reach and must end in a warning, without a cache row. The
// second uses the same window and the same field contents once the broker is back.
void tst_LoginWindow::brokerDownIsToldAndTheWindowStaysUsable()
{
    m_broker.stop();
    MessageBoxCatcher catcher(QMessageBox::Yes);
    type(kDevice, kCode);
    button(QStringLiteral("cloud"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(catcher.count() == 1, 20000);
    QCOMPARE(catcher.last().text, QString("登录失败，请检查网络连接"));
    QCOMPARE(catcher.last().title, QString("警告"));
    QVERIFY(!g_mainWindow);
    QVERIFY(!LoginCache::find(kDevice).exists);
    // The fields are as the operator left them and take the next attempt.
    QVERIFY(!m_login->form()->pendingAttempt());
    QVERIFY(m_login->form()->codeField()->isEnabled());
    QVERIFY(button(QStringLiteral("cloud"))->isEnabled());
    QCOMPARE(m_login->form()->deviceNumber(), kDevice);
    QCOMPARE(m_login->form()->code(), kCode);

    QVERIFY(m_broker.restart());
    QVERIFY2(m_server.waitForOutput("READY", 20000), m_server.seenOutput().constData());
    button(QStringLiteral("cloud"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(g_mainWindow != nullptr, 20000);
    QCOMPARE(catcher.count(), 1);
}

void tst_LoginWindow::restoreTimeThatDoesNotArrive_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<bool>("opens");
    // A cached code is only as good as the restore time it is checked against.
    QTest::newRow("cached code is refused") << true << false;
    // The cloud itself vouched for the code.
    QTest::newRow("server-verified code goes on") << false << true;
}

// Holds up the MongoDB thread so that the restore time cannot come in time. The cached row (first
// use 1000, restore 900) would be good if it could be checked, so its refusal is due to the
// missing answer alone.
void tst_LoginWindow::restoreTimeThatDoesNotArrive()
{
    QFETCH(bool, cached);
    QFETCH(bool, opens);
    const QString code = cached ? QStringLiteral("777333") : kCode;
    if (cached)
        QVERIFY(LoginCache::storeVerified(kDevice, code, 1000, 900));
    // Cuts the wait for the restore time to 200 ms, while the broker and server keep their long
    // limits and cannot be what fails.
    m_login->form()->setAttemptTimeouts(15000, 15000, 200);
    MessageBoxCatcher catcher(QMessageBox::Yes);
    {
        // The MongoDB thread is busy until the attempt has stopped waiting for it.
        ThreadGate busyMongo(MongoDBClient::instance());
        QVERIFY(busyMongo.isHolding());
        type(kDevice, code);
        button(QStringLiteral("cloud"))->click();
        // Waits for either outcome, so a wrong one fails at the next line at once instead of after
        // 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(catcher.count() == 1 || g_mainWindow, 20000);
        QCOMPARE(bool(g_mainWindow), opens);
    }
    // With the gate gone, the held-up work runs to its end and whatever it posted back is
    // delivered. The checks below then also cover what a late answer does to the window and the
    // row.
    drainThreadOf(MongoDBClient::instance());
    QCoreApplication::processEvents();
    const LoginCache::Entry row = LoginCache::find(kDevice);
    if (opens) {
        QCOMPARE(catcher.count(), 0);
        QCOMPARE(g_mainWindow->deviceNum(), kDevice);
        // Stored with the restore time known when it was written: none for a new device.
        QVERIFY(row.exists);
        QCOMPARE(row.netTimestamp, qint64(0));
        QVERIFY(LoginCodeDigest::matches(row.digest, code));
    } else {
        QCOMPARE(catcher.last().text, QString("登录失败，请检查网络连接"));
        QVERIFY(!g_mainWindow);
        // The refused attempt left the stored log-in time alone.
        QCOMPARE(row.loginTimestamp, qint64(1000));
        QVERIFY(m_login->form()->codeField()->isEnabled());
        // With its restore time missing, a cached code is refused outright and not passed on to
        // the server.
        QVERIFY(!m_server.waitForOutput(code.toLatin1(), 300));
    }
}

void tst_LoginWindow::rowOfAnotherComputerGoesTheServerRoad()
{
    // The right code, but verified on another computer: the cloud is asked all the same, and
    // the row's restore time holds for the attempt.
    LoginCache::setHostNameForTesting(QStringLiteral("other-pc"));
    // Written under the other host's name. With a first use of 1000 and a restore at 5000 this
    // code would be expired if the row were judged as one of this host.
    QVERIFY(LoginCache::storeVerified(kDevice, kCode, 1000, 5000));
    LoginCache::setHostNameForTesting(QStringLiteral("lab-pc-1"));
    MessageBoxCatcher catcher(QMessageBox::Yes);
    type(kDevice, kCode);
    button(QStringLiteral("cloud"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(g_mainWindow != nullptr, 20000);
    QVERIFY(m_server.waitForOutput("VERIFY velqor_mqtt_brenvik_M_123456 " + kCode.toLatin1()));
    const LoginCache::Entry row = LoginCache::find(kDevice);
    // The verified log-in takes the row over for this host. The restore time of 5000 is kept, and
    // the first use becomes the present, which is later than 5000, so the code now counts here.
    QCOMPARE(row.localhost, QString("lab-pc-1"));
    QCOMPARE(row.netTimestamp, qint64(5000));
    QVERIFY(row.firstTimestamp > 1000);
    QCOMPARE(catcher.count(), 0);
}

void tst_LoginWindow::historyListsThisHostOnly()
{
    // init() built this window before the rows existed. The history is read when a window is
    // built, so a new one is made after they are stored.
    delete m_login;
    QVERIFY(LoginCache::storeVerified(QStringLiteral("KV0000000000000001"), "1", 100, 0));
    LoginCache::setHostNameForTesting(QStringLiteral("other-pc"));
    QVERIFY(LoginCache::storeVerified(QStringLiteral("KV0000000000000002"), "1", 300, 0));
    // Back to this host before the third row, which leaves 100 and 200 here and 300, the newest,
    // on the other computer.
    LoginCache::setHostNameForTesting(QStringLiteral("lab-pc-1"));
    QVERIFY(LoginCache::storeVerified(QStringLiteral("KV0000000000000003"), "1", 200, 0));
    m_login = new LoginInWidget;
    QListWidget *history = m_login->form()->historyList();
    QCOMPARE(history->count(), 2);
    // Newest first; the newest of all came from another computer, so the field stays empty.
    QCOMPARE(m_login->form()->deviceField()->currentText(), QString());
}

void tst_LoginWindow::deletingAHistoryEntry_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Yes deletes it") << int(QMessageBox::Yes) << true;
    QTest::newRow("No changes nothing") << int(QMessageBox::No) << false;
}

void tst_LoginWindow::deletingAHistoryEntry()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    delete m_login;
    const QString older = QStringLiteral("KV0000000000000001");
    const QString newer = QStringLiteral("KV0000000000000003");
    QVERIFY(LoginCache::storeVerified(older, "1", 100, 0));
    QVERIFY(LoginCache::storeVerified(newer, "1", 200, 0));
    m_login = new LoginInWidget;
    QListWidget *history = m_login->form()->historyList();
    QCOMPARE(history->count(), 2);
    // A marker: deleting the entry has to clear the code field, and answering No has to leave the
    // "x".
    m_login->form()->codeField()->setText(QStringLiteral("x"));

    // The row's own delete mark.
    ComboBoxItem *row = nullptr;
    // The row is looked up by its number, so the test does not depend on where it stands in the
    // list.
    for (int i = 0; i < history->count(); ++i) {
        auto *item = qobject_cast<ComboBoxItem *>(history->itemWidget(history->item(i)));
        if (item && item->text() == newer)
            row = item;
    }
    QVERIFY(row);
    QPushButton *mark = row->findChild<QPushButton *>();
    QVERIFY(mark);
    MessageBoxCatcher catcher{QMessageBox::StandardButton(answer)};
    mark->click();
    // Not polled: the question is asked and answered inside click(), so the outcome is settled
    // when that returns.
    QCOMPARE(catcher.count(), 1);
    QCOMPARE(catcher.last().text, QString("确定删除?"));
    QCOMPARE(catcher.last().buttons.size(), 2);
    QCOMPARE(history->count(), deleted ? 1 : 2);
    QCOMPARE(m_login->form()->codeField()->text(), deleted ? QString() : QString("x"));
    QCOMPARE(LoginCache::find(newer).exists, !deleted);
    QVERIFY(LoginCache::find(older).exists);

    // The next window shows what is stored.
    delete m_login;
    m_login = new LoginInWidget;
    history = m_login->form()->historyList();
    QCOMPARE(history->count(), deleted ? 1 : 2);
    // The field is filled with the newest entry left: the one of 200, or the one of 100 after the
    // deletion.
    QCOMPARE(m_login->form()->deviceField()->currentText(), deleted ? older : newer);
}

void tst_LoginWindow::historyRowIsChosenByMouse()
{
    delete m_login;
    const QString older = QStringLiteral("KV0000000000000001");
    QVERIFY(LoginCache::storeVerified(older, "1", 100, 0));
    QVERIFY(LoginCache::storeVerified(QStringLiteral("KV0000000000000003"), "1", 200, 0));
    m_login = new LoginInWidget;
    m_login->show();
    m_login->form()->codeField()->setText(QStringLiteral("x"));
    // Newest first puts the row stored at 200 at index 0 and the one stored at 100 at index 1. The
    // field starts with the newer number, so choosing index 1 is a visible change.
    auto *row = qobject_cast<ComboBoxItem *>(
        m_login->form()->historyList()->itemWidget(m_login->form()->historyList()->item(1)));
    QVERIFY(row);
    QCOMPARE(row->text(), older);
    // A release without a press on the row (a drag from elsewhere) chooses nothing.
    QTest::mouseRelease(row, Qt::LeftButton);
    QCOMPARE(m_login->form()->deviceField()->currentText(), QString("KV0000000000000003"));
    QTest::mousePress(row, Qt::LeftButton);
    QTest::mouseRelease(row, Qt::LeftButton);
    QCOMPARE(m_login->form()->deviceField()->currentText(), older);
    // Choosing a device leaves a code already typed in place.
    QCOMPARE(m_login->form()->codeField()->text(), QString("x"));
}

// The echo mode and the button's picture must change together. Two clicks bring both back to the
// hidden state the window starts in.
void tst_LoginWindow::eyeButtonShowsAndHidesTheCode()
{
    QLineEdit *code = m_login->form()->codeField();
    QPushButton *eye = m_login->form()->eyeButton();
    QCOMPARE(code->objectName(), QString("LineEdit_Password"));
    QCOMPARE(code->echoMode(), QLineEdit::Password);
    eye->click();
    QCOMPARE(code->echoMode(), QLineEdit::Normal);
    QVERIFY(eye->styleSheet().contains("clearPassw.png"));
    eye->click();
    QCOMPARE(code->echoMode(), QLineEdit::Password);
    QVERIFY(eye->styleSheet().contains("hidePassw.png"));
}

void tst_LoginWindow::returnAndCapsLock()
{
    QCOMPARE(CapsLockProbe::current().isOn(), false); // offscreen: no keyboard state
    FixedCapsLock probe;
    CapsLockProbe::setCurrent(&probe);
    probe.on = true;
    // The key event only prompts the form to look again; the state comes from the probe, which is
    // therefore set before the key is sent.
    QTest::keyClick(m_login->form()->codeField(), Qt::Key_CapsLock);
    QVERIFY(m_login->form()->capsLockLabel()->isVisible());
    probe.on = false;
    QTest::keyClick(m_login->form()->codeField(), Qt::Key_CapsLock);
    QVERIFY(!m_login->form()->capsLockLabel()->isVisible());

    MessageBoxCatcher catcher(QMessageBox::Yes);
    type(QStringLiteral("bad"), QString());
    // Return on the focused LAN button takes the cloud road. The warning about the number proves
    // it, since the LAN road would have opened a window without looking at the number.
    QTest::keyClick(button(QStringLiteral("lan")), Qt::Key_Return);
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.last().text, QString("请输入正确设备编号"));
    QVERIFY(!g_mainWindow);
}

void tst_LoginWindow::spaceClicksTheFocusedButton()
{
    type(QStringLiteral("bad"), QString());
    // Space, unlike Return, presses the button that has the focus, so cable opens despite the bad
    // number.
    QTest::keyClick(button(QStringLiteral("cable")), Qt::Key_Space);
    QVERIFY(g_mainWindow);
    QCOMPARE(g_mainWindow->connectionKind(), ConnectionKind::Cable);
}

QTEST_MAIN(tst_LoginWindow)
#include "tst_loginwindow.moc"
