#include "CloudServerStandIn.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestWorkDir.h"

#include "cloud/CloudErrorLog.h"
#include "cloud/CloudRequest.h"
#include "cloud/CloudServices.h"
#include "cloud/CloudWorkers.h"
#include "cloud/MongoDBClient.h"
#include "cloud/MongoDBThread.h"
#include "cloud/MongoFilterText.h"
#include "cloud/MqttConnection.h"
#include "cloud/MqttThread.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
QAtomicInt s_noClientTraces;
QtMessageHandler s_previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("!mongoClient")))
        s_noClientTraces.fetchAndAddRelaxed(1);
    s_previousHandler(type, context, text);
}

const QString kUser = QStringLiteral("vexaline");
const QString kPassword = QStringLiteral("cloud-pw-1");
const QString kCode = QStringLiteral("8421");
const QString kDevice = QStringLiteral("KR0000000000123456");
}

// Collects, in the test thread, what the MQTT thread signals.
class Listener : public QObject
{
    Q_OBJECT
public:
    QList<QJsonObject> notices;
    int disconnects = 0;
public slots:
    void notice(QJsonObject object) { notices << object; }
    void disconnected() { ++disconnects; }
};

class TestMqttConnection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void instanceIsBuiltOnceInItsThread();
    void readerWithoutServerLogsAndStaysIdle();
    void connectSubscribes();
    void loginVerification_data();
    void loginVerification();
    void uploadIsAcknowledged();
    void resultNoticeReachesTheReader();
    void secondConnectKeepsTheFirstId();
    void disconnectAndLostLink();
    void unreachableBrokerIsReported();
    void shutdownIsBounded();

private:
    void connectNow();
    void publish(const QByteArray &payload);

    std::unique_ptr<TestWorkDir> m_dir;
    MosquittoBroker m_broker;
    PeerProcess m_server;
    Listener m_listener;
    QString m_clientId;
};

void TestMqttConnection::initTestCase()
{
    m_dir = std::make_unique<TestWorkDir>();
    QVERIFY(m_broker.start(kUser, kPassword));
    // Nothing listens on the MongoDB port: the reader stays idle.
    QVERIFY(CloudServerStandIn::pointInstallationAt(m_broker.port(), PeerProcess::freePort(),
                                                    kUser, kPassword));
    QVERIFY(CloudServerStandIn::start(m_server, m_broker.port(), kUser, kPassword, kCode));
    m_clientId = CloudRequest::clientIdFor(kDevice);
}

void TestMqttConnection::cleanupTestCase()
{
    m_server.stop();
}

void TestMqttConnection::instanceIsBuiltOnceInItsThread()
{
    s_previousHandler = qInstallMessageHandler(countingHandler);
    // Several threads ask at once, before the MQTT thread has even been started.
    QList<MqttConnection *> seen;
    QMutex lock;
    std::vector<std::unique_ptr<QThread>> askers;
    for (int i = 0; i < 6; ++i) {
        askers.emplace_back(QThread::create([&] {
            MqttConnection *got = MqttConnection::instance();
            QMutexLocker locker(&lock);
            seen << got;
        }));
    }
    for (auto &t : askers)
        t->start();
    MqttConnection *mine = MqttConnection::instance();
    for (auto &t : askers)
        QVERIFY(t->wait(10000));
    QVERIFY(mine);
    QCOMPARE(seen.size(), 6);
    for (MqttConnection *got : seen)
        QCOMPARE(got, mine);
    QCOMPARE(mine->thread(), static_cast<QThread *>(MqttThread::instance()));
    QVERIFY(MqttThread::instance()->isRunning());
    QCOMPARE(MqttThread::instance()->thread(), QThread::currentThread());
    // Building the instance started the MongoDB worker. While its client still tries the
    // server (nothing listens), a request is queued without blocking the caller.
    QTRY_VERIFY(MongoDBThread::instance()->isRunning());
    QElapsedTimer asked;
    asked.start();
    CloudWorkers::queryResults(MongoFilterText::machineFilter("123456"));
    QVERIFY2(asked.elapsed() < 1000, qPrintable(QString::number(asked.elapsed())));

    connect(mine, &MqttConnection::resultNoticeReceived, &m_listener, &Listener::notice);
    connect(mine, &MqttConnection::disconnected, &m_listener,
            &Listener::disconnected);
}

void TestMqttConnection::readerWithoutServerLogsAndStaysIdle()
{
    // Nothing listens on the MongoDB port: one error line, no connection, no crash.
    MongoDBClient *client = MongoDBClient::instance();
    QVERIFY(client);
    QCOMPARE(client->thread(), static_cast<QThread *>(MongoDBThread::instance()));
    QFile log(CloudErrorLog::fileNameFor(Clock::now().date()));
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines =
        QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QLatin1String("\t-ERROR - ")));
    // The log may name devices and samples: for its owner only.
    QVERIFY(!(log.permissions()
              & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
    bool connected = true;
    QVERIFY(QMetaObject::invokeMethod(
        client, [&] { connected = client->isConnected(); }, Qt::BlockingQueuedConnection));
    QVERIFY(!connected);
    // The request made while the client was being built runs once it is ready, in the
    // client's own thread: wait for it rather than assume it already ran.
    QTRY_COMPARE(s_noClientTraces.loadRelaxed(), 1);
}

void TestMqttConnection::connectNow()
{
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(m_clientId);
    QVERIFY(connected.wait(5000));
}

void TestMqttConnection::publish(const QByteArray &payload)
{
    CloudWorkers::mqttPublish(CloudRequest::message(payload));
}

void TestMqttConnection::connectSubscribes()
{
    connectNow();
    QCOMPARE(MqttConnection::instance()->clientId(), m_clientId);
    // Subscribed to its own id: the server's answer on that topic comes back. (Our own
    // request follows the SUBSCRIBE on the same link, so the broker has taken it first.)
    QSignalSpy success(MqttThread::instance(), &MqttThread::verificationSucceeded);
    publish(CloudRequest::loginVerifyPayload(m_clientId, kCode));
    QVERIFY(success.wait(5000));
}

void TestMqttConnection::loginVerification_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right code") << kCode << true;
    QTest::newRow("wrong code") << QStringLiteral("1111") << false;
    QTest::newRow("non-ASCII code") << QStringLiteral("密码8421") << false;
}

void TestMqttConnection::loginVerification()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    MqttThread *relay = MqttThread::instance();
    QSignalSpy success(relay, &MqttThread::verificationSucceeded);
    QSignalSpy failure(relay, &MqttThread::verificationFailed);
    publish(CloudRequest::loginVerifyPayload(MqttConnection::instance()->clientId(), code));
    QSignalSpy &expected = accepted ? success : failure;
    QVERIFY(expected.wait(5000));
    QCOMPARE(success.count() + failure.count(), 1);
    // The server read our payload as the QDataStream form, byte for byte.
    QVERIFY2(m_server.waitForOutput(
                 QStringLiteral("VERIFY %1 %2 %3")
                     .arg(m_clientId, code, accepted ? "SUCCESS" : "FAIL")
                     .toUtf8()),
             m_server.seenOutput().constData());
    QVERIFY(!m_server.seenOutput().contains("MALFORMED"));
}

void TestMqttConnection::uploadIsAcknowledged()
{
    QSignalSpy acked(MqttThread::instance(), &MqttThread::uploadConfirmed);
    const QByteArray json = QByteArrayLiteral(
        "{ \"chkdatetime\" : 1700000123, \"machineid\" : \"123456\", \"name\" : \"张三\" }");
    publish(CloudRequest::patientInfoPayload(m_clientId, json));
    QVERIFY(acked.wait(5000));
    QCOMPARE(acked.at(0).at(0).toString(), QStringLiteral("1700000123"));
    QVERIFY(m_server.waitForOutput("UPLOAD " + m_clientId.toUtf8() + ' ' + json.toHex()));
}

void TestMqttConnection::resultNoticeReachesTheReader()
{
    const QByteArray notice = R"({"cmdtype":"CMD_QCRESULT","machineid":"123456",)"
                              R"("chkdatetime":1700000000,"panelid":3,"panellot":"L7",)"
                              R"("panelindex":2})";
    QVERIFY(m_server.write("publish " + m_clientId.toUtf8() + ' ' + notice + '\n'));
    // Incomplete and unknown notices are dropped on the way.
    QVERIFY(m_server.write("publish " + m_clientId.toUtf8()
                           + R"( {"cmdtype":"CMD_QCRESULT","machineid":"1"})" + '\n'));
    QVERIFY(m_server.write("publish " + m_clientId.toUtf8() + " CMD_LOGINPSD_VERIFY_SUCCESS \n"));
    QTRY_COMPARE_WITH_TIMEOUT(m_listener.notices.size(), 1, 5000);
    QCOMPARE(m_listener.notices.first(), QJsonDocument::fromJson(notice).object());
    QVERIFY(m_server.waitForOutput("PUBLISHED"));
    QVERIFY(m_server.waitForOutput("PUBLISHED"));
    QVERIFY(m_server.waitForOutput("PUBLISHED"));
    // Messages are handled in order: a marker after them shows the two were dropped.
    QVERIFY(m_server.write("publish " + m_clientId.toUtf8() + ' ' + notice + '\n'));
    QTRY_COMPARE_WITH_TIMEOUT(m_listener.notices.size(), 2, 5000);
    m_listener.notices.clear();
}

void TestMqttConnection::secondConnectKeepsTheFirstId()
{
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(CloudRequest::clientIdFor("KV999999"));
    // Round trip through the MQTT thread: a verification answered after the connect call.
    QSignalSpy success(MqttThread::instance(), &MqttThread::verificationSucceeded);
    publish(CloudRequest::loginVerifyPayload(m_clientId, kCode));
    QVERIFY(success.wait(5000));
    QCOMPARE(connected.count(), 0);
    QCOMPARE(MqttConnection::instance()->clientId(), m_clientId);
}

void TestMqttConnection::disconnectAndLostLink()
{
    CloudWorkers::mqttDisconnect();
    QTRY_COMPARE_WITH_TIMEOUT(m_listener.disconnects, 1, 5000);

    connectNow();
    m_broker.stop();
    QTRY_COMPARE_WITH_TIMEOUT(m_listener.disconnects, 2, 5000);
    QVERIFY(m_broker.restart());
}

void TestMqttConnection::unreachableBrokerIsReported()
{
    m_broker.stop();
    QSignalSpy failed(MqttThread::instance(), &MqttThread::connectFailed);
    QSignalSpy connected(MqttThread::instance(), &MqttThread::connected);
    CloudWorkers::mqttConnect(m_clientId);
    QVERIFY(failed.wait(8000));
    QCOMPARE(connected.count(), 0);
    QVERIFY(m_broker.restart());
}

void TestMqttConnection::shutdownIsBounded()
{
    connectNow();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(CloudServices::shutdown(4000));
    QVERIFY(clock.elapsed() < 4000);
    QVERIFY(MqttThread::instance()->isFinished());
    QVERIFY(MongoDBThread::instance()->isFinished());
    // The broker saw a proper goodbye, so the lost-link signal fired once more.
    QTRY_COMPARE_WITH_TIMEOUT(m_listener.disconnects, 3, 2000);
}

QTEST_GUILESS_MAIN(TestMqttConnection)
#include "tst_mqttconnection.moc"
