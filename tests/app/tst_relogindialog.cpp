// Switching a cloud-connected main window to another analyzer, with real peers: mosquitto,
// the server application stand-in and the MongoDB test server.
#include "app/CloudLoginForm.h"
#include "app/LoginInDialog.h"
#include "app/MainWindow.h"
#include "cloud/CloudLoginAttempt.h"
#include "cloud/CloudRequest.h"
#include "cloud/CloudServices.h"
#include "cloud/CloudWorkers.h"
#include "cloud/LoggedInDevice.h"
#include "cloud/LoginCache.h"
#include "cloud/LoginCodeDigest.h"
#include "cloud/MongoDBClient.h"
#include "cloud/MqttClient.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"

#include "CloudServerStandIn.h"
#include "MessageBoxCatcher.h"
#include "MongoPeer.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestCloudWorkers.h"
#include "TestDatabase.h"
#include "ThreadGate.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
const QString kCode = QStringLiteral("480213");
// The device the main window runs on, and the one the operator switches to.
const QString kOld = QStringLiteral("KR0000000000123456");
// The cloud documents and the server's VERIFY lines name a device by its last six digits, here
// 654321. A test that changes this number must change those strings with it.
const QString kNew = QStringLiteral("KV0000000000654321");
// Differs from each restore time the tests put in the cloud or the cache (1650000000, 1600000000,
// 5000), so a value left over from a failed attempt shows at once.
const int kOldRestoreTime = 777;

// Takes the six-digit machine id, not the full device number. A failed query gives -1, which
// cannot be mistaken for an empty table.
int patientsOf(const QString &machine)
{
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM Table_PatientInfo WHERE Machine_ID = ?"));
    q.addBindValue(machine);
    if (!q.exec() || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Tests compare the whole list rather than the last box, so an unexpected extra message fails them
// too.
QStringList texts(const MessageBoxCatcher &catcher)
{
    QStringList out;
    for (const MessageBoxCatcher::Box &box : catcher.boxes())
        out << box.text;
    return out;
}
} // namespace

// The peers, the workers and the database stand for the whole run, while each test gets a new main
// window already connected as kOld. What a test leaves in the cloud collections, the login cache
// or the globals has to be reset in init() or cleanup(), or the next test starts from it.
class tst_ReloginDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void switchesToTheNewDevice_data();
    void switchesToTheNewDevice();
    void rejectedCodeKeepsTheOldDevice();
    void refusedBeforeAnythingIsDisconnected_data();
    void refusedBeforeAnythingIsDisconnected();
    void escapeLeavesTheDialogOpen();
    void lateRestoreTimeDoesNotOutliveAFailedSwitch();
    void closingWhilePendingKeepsTheOldDevice();
    void brokerDownDuringTheSwitchTellsTheOperator();

private:
    LoginInDialog *openDialog(int restoreTimeoutMs = 5000);
    void type(const QString &device, const QString &code);
    QPushButton *loginButton() const;
    // True when the MQTT client is connected under the client id of `device`, once the MQTT
    // thread has done everything asked of it so far.
    static bool connectedAs(const QString &device);
    // Waits until every disconnection asked for has come back and no notice is pending.
    void settle();

    std::unique_ptr<TestDatabase> m_db;
    MosquittoBroker m_broker;
    MongoPeer m_mongo;
    PeerProcess m_server;
    QPointer<MainWindow> m_window;
    // Becomes null when the dialog is destroyed, which is how a test sees that a switch succeeded.
    // It also lets cleanup() delete the dialog whether or not it still exists.
    QPointer<LoginInDialog> m_dialog;
};

void tst_ReloginDialog::initTestCase()
{
    VEXALINE_REQUIRE_MONGO_PEER();
    LoginCodeDigest::setIterations(1000);
    // One database for the whole run: the MongoDB thread hands its documents to the database
    // object that stood when it started.
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    QVERIFY(m_broker.start());
    QVERIFY(m_mongo.start());
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), m_mongo.port(), QString(),
                                                    QString()));
    QVERIFY(CloudServerStandIn::start(m_server, m_broker.port(), QString(), QString(), kCode));
    QVERIFY(TestCloudWorkers::start());
    QVERIFY(MongoDBClient::instance() != nullptr);
}

void tst_ReloginDialog::cleanupTestCase()
{
    m_server.stop();
    // Ends the workers while m_db still stands, since it is a member and goes only with the test
    // object.
    QVERIFY(CloudServices::shutdown(5000));
}

void tst_ReloginDialog::init()
{
    // Without this a restore time or result from an earlier test would be found again, for example
    // 1650000000 from a successful switch.
    for (const char *database : {"Ravelle", "Varnelle"}) {
        QVERIFY(m_mongo.clear(database, "restore_time"));
        QVERIFY(m_mongo.clear(database, "panel_result"));
    }
    // The cache records the computer that verified a code. A fixed name lets a test store a row as
    // this computer or as another one.
    LoginCache::setHostNameForTesting(QStringLiteral("lab-pc-1"));
    GlobalVariable::gs_testnames.clear();
    // As the log-in window leaves it: the old device's link up, its restore time in force.
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    // The spy is in place before the connection is asked for, so the signal cannot be missed
    // however quickly the broker answers.
    CloudWorkers::mqttConnect(CloudRequest::clientIdFor(kOld));
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() > 0, 15000);
    m_window = new MainWindow(ConnectionKind::Wireless, kOld);
    // The MongoDB thread finishes what is already queued before the old restore time is set, so
    // that none of that work can overwrite the 777 afterwards.
    drainThreadOf(MongoDBClient::instance());
    GlobalVariable::gs_restoretime.storeRelease(kOldRestoreTime);
}

void tst_ReloginDialog::cleanup()
{
    // Both windows go before the link is cut, so neither is left to react to the disconnection.
    delete m_dialog;
    delete m_window;
    MqttConnection *mqtt = MqttConnection::instance();
    // Runs in the connection's own thread and returns when it is done. The events this sends to
    // the GUI thread are then delivered below, before the next test begins.
    QMetaObject::invokeMethod(
        mqtt, [mqtt] { mqtt->disconnectFromBroker(); }, Qt::BlockingQueuedConnection);
    QCoreApplication::processEvents();
    // A row left for kNew would let the next test log in without the server, or without typing a
    // code.
    for (const QString &device : {kOld, kNew})
        LoginCache::remove(device);
    LoginCache::setHostNameForTesting(QString());
}

// Shown without a nested event loop, so the test goes on and can type and click. The argument
// limits the wait for the restore time; the late-answer test lowers it to 200 ms.
LoginInDialog *tst_ReloginDialog::openDialog(int restoreTimeoutMs)
{
    m_dialog = new LoginInDialog(m_window);
    m_dialog->form()->setAttemptTimeouts(15000, 15000, restoreTimeoutMs);
    m_dialog->show();
    return m_dialog;
}

void tst_ReloginDialog::type(const QString &device, const QString &code)
{
    m_dialog->form()->deviceField()->setEditText(device);
    m_dialog->form()->codeField()->setText(code);
}

QPushButton *tst_ReloginDialog::loginButton() const
{
    return m_dialog->findChild<QPushButton *>(QStringLiteral("LoginButton"));
}

bool tst_ReloginDialog::connectedAs(const QString &device)
{
    MqttConnection *mqtt = MqttConnection::instance();
    bool up = false;
    // The blocking call makes it sound to write to a local variable from the other thread. It must
    // not be made while a ThreadGate holds that thread, because the gate is released by the
    // caller, which would be waiting here.
    QMetaObject::invokeMethod(
        mqtt, [mqtt, &up] { up = mqtt->client()->isConnected(); },
        Qt::BlockingQueuedConnection);
    // A live link under the other device's client id counts as not connected, so this tells the
    // two devices apart.
    return up && mqtt->clientId() == CloudRequest::clientIdFor(device);
}

void tst_ReloginDialog::settle()
{
    // First the MQTT thread carries out the disconnections, then the window hears of them and
    // drops its flag, and last the events still queued run. Checking for message boxes any earlier
    // could miss a late one.
    drainThreadOf(MqttConnection::instance());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->isCloudDisconnectRequested(), 10000);
    QCoreApplication::processEvents();
}

void tst_ReloginDialog::switchesToTheNewDevice_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("the cloud verifies the code") << false;
    QTest::newRow("this computer verified the code before") << true;
}

void tst_ReloginDialog::switchesToTheNewDevice()
{
    QFETCH(bool, cached);
    const qint64 firstUse = 1700000000;
    const int restore = 1650000000;
    // The server does not accept 913377, so this row of data can succeed only through the cache.
    if (cached)
        QVERIFY(LoginCache::storeVerified(kNew, QStringLiteral("913377"), firstUse, 0));
    QVERIFY(m_mongo.insert("Varnelle", "restore_time",
                           QStringLiteral(R"({"machineid": "654321", "time": %1})")
                               .arg(restore).toUtf8()));
    // One minute past local midnight, so the result counts as one of today's and is fetched after
    // the switch.
    const qint64 today = Clock::now().date().startOfDay().toSecsSinceEpoch();
    QVERIFY(m_mongo.insert("Varnelle", "panel_result",
                           CloudServerStandIn::resultDocument("654321", today + 60)));

    MessageBoxCatcher catcher(QMessageBox::Yes);
    openDialog();
    type(kNew, cached ? QStringLiteral("913377") : kCode);
    loginButton()->click();
    // The click only starts the attempt; the result arrives later through the event loop.
    QVERIFY(m_dialog->form()->pendingAttempt());
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog.isNull(), 20000);

    QCOMPARE(m_window->deviceNum(), kNew);
    QCOMPARE(LoggedInDevice::number(), kNew);
    QCOMPARE(m_window->GetDeviceLabel()->text(), QString("当前连接设备  ") + kNew);
    QVERIFY(connectedAs(kNew));
    // The restore time was awaited before the cache was written.
    QCOMPARE(GlobalVariable::gs_restoretime.loadAcquire(), restore);
    const LoginCache::Entry row = LoginCache::find(kNew);
    // In the cached case the row was stored with 0 here, so 1650000000 shows that the switch
    // updated it.
    QCOMPARE(row.netTimestamp, qint64(restore));
    // A cached row keeps its first use, 1700000000, through the new login; a row made by this
    // login has another time.
    QCOMPARE(row.firstTimestamp == firstUse, cached);
    if (!cached)
        QVERIFY(m_server.waitForOutput("VERIFY velqor_mqtt_brenvik_M_654321 "
                                       + kCode.toLatin1() + " SUCCESS"));
    // Today's results of the new device are fetched and stored.
    QTRY_COMPARE_WITH_TIMEOUT(patientsOf(QStringLiteral("654321")), 1, 10000);
    settle();
    // The old device was disconnected on purpose, so the operator must not be told of a lost
    // connection.
    QCOMPARE(texts(catcher), QStringList());
}

void tst_ReloginDialog::rejectedCodeKeepsTheOldDevice()
{
    // A row of another computer: its restore time is taken for the attempt, the code is not.
    LoginCache::setHostNameForTesting(QStringLiteral("other-pc"));
    // The host name has to be changed before this call, as the row takes it from there. The code
    // stored is the right one, and the attempt below types a wrong one.
    QVERIFY(LoginCache::storeVerified(kNew, kCode, 1000, 5000));
    LoginCache::setHostNameForTesting(QStringLiteral("lab-pc-1"));
    MessageBoxCatcher catcher(QMessageBox::Yes);
    openDialog();
    type(kNew, QStringLiteral("000000"));
    loginButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(catcher.count() > 0, 20000);
    QCOMPARE(catcher.last().text, QString("登录失败，口令错误"));
    QCOMPARE(catcher.last().title, QString("警告"));
    // The FAIL line proves that the server was asked and the refusal did not come from the cached
    // row.
    QVERIFY(m_server.waitForOutput("VERIFY velqor_mqtt_brenvik_M_654321 000000 FAIL"));

    QVERIFY(m_dialog && m_dialog->isVisible());
    QVERIFY(m_dialog->form()->codeField()->isEnabled());
    QVERIFY(loginButton()->isEnabled());
    QCOMPARE(m_window->deviceNum(), kOld);
    // Still 777, not the 5000 of the cached row that was in force during the attempt.
    QCOMPARE(GlobalVariable::gs_restoretime.loadAcquire(), kOldRestoreTime);
    QVERIFY(connectedAs(kOld));
    settle();
    // Neither the disconnection before the attempt nor the one after the refusal was taken
    // for a lost connection.
    QCOMPARE(texts(catcher), QStringList{"登录失败，口令错误"});
    // A refused login must not take the row over for this computer.
    QCOMPARE(LoginCache::find(kNew).localhost, QString("other-pc"));
}

void tst_ReloginDialog::refusedBeforeAnythingIsDisconnected_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // This is kNew without its last two digits, given with the right code, so the number alone is
    // the reason for the refusal.
    QTest::newRow("invalid device number") << "KV00000000006543" << kCode << "请输入正确设备编号";
    QTest::newRow("no code and no cached one") << kNew << "" << "请输入登录口令";
}

void tst_ReloginDialog::refusedBeforeAnythingIsDisconnected()
{
    QFETCH(QString, device);
    QFETCH(QString, code);
    QFETCH(QString, message);
    MessageBoxCatcher catcher(QMessageBox::Yes);
    openDialog();
    type(device, code);
    loginButton()->click();
    // Compared without waiting: these refusals happen inside the click, before any thread is asked
    // for anything.
    QCOMPARE(texts(catcher), QStringList{message});
    QVERIFY(!m_window->isCloudDisconnectRequested());
    QVERIFY(connectedAs(kOld));
    QVERIFY(m_dialog && m_dialog->isVisible());
    QCOMPARE(GlobalVariable::gs_restoretime.loadAcquire(), kOldRestoreTime);
}

void tst_ReloginDialog::escapeLeavesTheDialogOpen()
{
    // Opened as the operator opens it: the switch button runs it modally.
    MessageBoxCatcher catcher(QMessageBox::Yes);
    bool openAfterEscape = false;
    bool closedByButton = false;
    QString title;
    QString codeLabel;
    // Queued before the click because the click does not return until the dialog closes. The timer
    // fires inside the dialog's own event loop and leaves its findings in the locals.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<LoginInDialog *>(QApplication::activeModalWidget());
        // If another widget or none is modal, the dialog is closed all the same; otherwise the
        // click below would never return.
        if (!dialog) {
            QMetaObject::invokeMethod(m_window->findChild<LoginInDialog *>(), "close");
            return;
        }
        title = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::keyClick(dialog->form()->codeField(), Qt::Key_Escape);
        openAfterEscape = dialog->isVisible();
        // Return works from the fields as the button does.
        dialog->form()->deviceField()->setEditText(QStringLiteral("nonsense"));
        // An invalid number makes the attempt end at once with a message, and that message is the
        // proof that Return submitted the form.
        QTest::keyClick(dialog->form()->codeField(), Qt::Key_Return);
        closedByButton = dialog->close();
    });
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("switchDeviceButton"));
    QVERIFY(button);
    button->click();
    QVERIFY(openAfterEscape);
    QVERIFY(closedByButton);
    QCOMPARE(title, QString("登录"));
    QCOMPARE(texts(catcher), QStringList{"请输入正确设备编号"});
    QCOMPARE(m_window->deviceNum(), kOld);
    QVERIFY(connectedAs(kOld));
}

void tst_ReloginDialog::lateRestoreTimeDoesNotOutliveAFailedSwitch()
{
    QVERIFY(LoginCache::storeVerified(kNew, QStringLiteral("265544"), 1700000000, 0));
    QVERIFY(m_mongo.insert("Varnelle", "restore_time",
                           R"({"machineid": "654321", "time": 1600000000})"));
    MessageBoxCatcher catcher(QMessageBox::Yes);
    openDialog(200);
    {
        // The MongoDB server answers, but only after the attempt has stopped waiting.
        ThreadGate slowMongo(MongoDBClient::instance());
        // While the gate holds the MongoDB thread, the code is accepted from the cache but the
        // restore time cannot arrive, so the 200 ms run out and the switch fails.
        QVERIFY(slowMongo.isHolding());
        type(kNew, QStringLiteral("265544"));
        loginButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(catcher.count() > 0, 10000);
        QCOMPARE(catcher.last().text, QString("登录失败，请检查网络连接"));
    }
    // The gate is open again, and the late answer of 1600000000 is processed before the check that
    // the old value still stands.
    drainThreadOf(MongoDBClient::instance());
    QCOMPARE(GlobalVariable::gs_restoretime.loadAcquire(), kOldRestoreTime);
    QCOMPARE(m_window->deviceNum(), kOld);
    // The cache row is untouched: its login time is still the one stored at the start of the test.
    QCOMPARE(LoginCache::find(kNew).loginTimestamp, qint64(1700000000));
    QVERIFY(connectedAs(kOld));
    settle();
    QCOMPARE(catcher.count(), 1);
}

void tst_ReloginDialog::closingWhilePendingKeepsTheOldDevice()
{
    MessageBoxCatcher catcher(QMessageBox::Yes);
    openDialog();
    type(kNew, kCode);
    loginButton()->click();
    QVERIFY(m_dialog->form()->pendingAttempt());
    m_dialog->close();
    // The closed dialog gives the link back to the old device; the check runs after the MQTT
    // thread has done what was queued.
    QVERIFY(connectedAs(kOld));
    settle();
    QCOMPARE(m_window->deviceNum(), kOld);
    QCOMPARE(GlobalVariable::gs_restoretime.loadAcquire(), kOldRestoreTime);
    QVERIFY(!LoginCache::find(kNew).exists);
    QCOMPARE(texts(catcher), QStringList());
    // The prefix matches a VERIFY line with either outcome, so 300 ms without one means the
    // abandoned attempt never reached the server.
    QVERIFY(!m_server.waitForOutput("VERIFY velqor_mqtt_brenvik_M_654321", 300));
}

void tst_ReloginDialog::brokerDownDuringTheSwitchTellsTheOperator()
{
    MessageBoxCatcher catcher(QMessageBox::Yes);
    openDialog();
    {
        // The broker goes away while the switch waits its turn in the MQTT thread.
        ThreadGate busyMqtt(MqttConnection::instance());
        // With the MQTT thread held, the switch stays queued until the broker is gone. Leaving the
        // block releases the thread into a failed connection, first for the new device and then
        // for the old.
        QVERIFY(busyMqtt.isHolding());
        type(kNew, kCode);
        loginButton()->click();
        m_broker.stop();
    }
    QTRY_VERIFY_WITH_TIMEOUT(catcher.count() >= 2, 20000);
    settle();
    // The failed login and the failed return to the old device are reported separately, in no
    // fixed order, so both lists are sorted before comparing.
    QStringList shown = texts(catcher);
    shown.sort();
    QStringList expected{"登录失败，请检查网络连接",
                         QString("无法重新连接设备 %1，请重新登录").arg(kOld)};
    expected.sort();
    QCOMPARE(shown, expected);
    QCOMPARE(m_window->deviceNum(), kOld);
    QVERIFY(m_dialog && m_dialog->isVisible());

    QVERIFY(m_broker.restart());
    QVERIFY(m_server.waitForOutput("READY", 20000));
}

QTEST_MAIN(tst_ReloginDialog)
#include "tst_relogindialog.moc"
