/*
 * Runs Mqtt::Client against a real mosquitto process, against a scripted FakeBroker that sends raw
 * packets, and against a port where nobody listens. The tests get a client from makeClient, attach
 * signal spies and then call Connect, which blocks until the handshake is settled, so its outcome
 * can be checked as soon as it returns. Later packets arrive through the event loop and have to be
 * waited for. The test of lost pings replaces real time by a clock it moves itself, and cleanup
 * gives real time back.
 */
#include "MosquittoBroker.h"
#include "PeerProcess.h"

#include "cloud/MqttClient.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"

#include <QElapsedTimer>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

using Mqtt::Client;
using Mqtt::Message;

namespace {

const QString kUser = QStringLiteral("labuser");
const QString kPassword = QStringLiteral("s3cret-pw");
// Several tests use this as the topic too, so a client that subscribes to it receives what it
// publishes there.
const QString kClientId = QStringLiteral("velqor_mqtt_brenvik_M_123456");

// A broker that misbehaves on purpose, in its own thread (the client blocks its thread
// while it connects). It reads the CONNECT, then follows its script.
class FakeBroker
{
public:
    // Accept answers with return code 0 and then sends the chunks of m_after, Refuse answers with
    // m_refuseCode, and Silent holds its answer back until the client has left or two seconds have
    // passed.
    enum Mode { Accept, Refuse, Silent };

    FakeBroker(Mode mode, QList<QByteArray> after = {}, quint8 refuseCode = 5)
        : m_mode(mode)
        , m_after(std::move(after))
        , m_refuseCode(refuseCode)
    {
        // The port is chosen before the thread starts, so port() is valid as soon as the
        // constructor returns.
        m_port = PeerProcess::freePort();
        m_thread.reset(QThread::create([this] { serve(); }));
        m_thread->start();
        // Waits until the thread has tried to listen; otherwise a client could connect before the
        // port is open. The thread releases the semaphore even when listening fails, so this
        // cannot hang on that.
        m_listening.acquire();
    }
    ~FakeBroker()
    {
        // The thread works on this object's members, so it is told to stop and waited for before
        // they are destroyed. The loops in serve look at the flag about every 50 ms.
        m_quit = true;
        m_thread->wait(10000);
    }

    quint16 port() const { return m_port; }
    // For a silent broker: true when the client had dropped the link by the time the late
    // CONNACK would have gone out.
    bool clientGoneBeforeLateConnack() const { return m_goneBeforeLate; }
    // Becomes true at the very end of the script, after the socket is deleted. It stays false if
    // listening failed or no client came.
    bool finished() const { return m_done; }
    QByteArray connectPacket() const { return m_connect; }

private:
    void serve()
    {
        // The server and its socket are created here so that they belong to the thread that uses
        // them. No event loop runs in it, hence the blocking waitFor calls.
        QTcpServer server;
        const bool listening = server.listen(QHostAddress::LocalHost, m_port);
        m_listening.release();
        if (!listening)
            return;
        QTcpSocket *socket = nullptr;
        while (!m_quit && !socket) {
            // Short waits, so that a test ending before any client came does not hold up the
            // destructor.
            if (server.waitForNewConnection(50))
                socket = server.nextPendingConnection();
        }
        if (!socket)
            return;
        QElapsedTimer waited;
        waited.start();
        // Waits up to three seconds for the first bytes. readAll then takes what has come so far,
        // which need not be the whole packet.
        while (!m_quit && socket->bytesAvailable() < 2 && waited.elapsed() < 3000)
            socket->waitForReadyRead(50);
        m_connect = socket->readAll();
        if (m_mode == Refuse) {
            // A CONNACK: packet type 20, two bytes to follow, a zero flags byte and the return
            // code. For refuse code 4 the bytes are 20 02 00 04.
            socket->write(QByteArray::fromHex("2002") + QByteArray(1, 0)
                          + QByteArray(1, char(m_refuseCode)));
            socket->waitForBytesWritten(1000);
        } else if (m_mode == Accept) {
            socket->write(QByteArray::fromHex("20020000"));
            socket->waitForBytesWritten(1000);
            for (const QByteArray &chunk : m_after) {
                QThread::msleep(60); // so each chunk is its own read on the client side
                socket->write(chunk);
                socket->waitForBytesWritten(1000);
            }
        } else {
            // Answer only after the client has given up; it must not take this answer.
            socket->waitForDisconnected(2000);
            // Read before the late answer is written, so it tells whether the client had already
            // gone by itself.
            m_goneBeforeLate = socket->state() != QAbstractSocket::ConnectedState;
            socket->write(QByteArray::fromHex("20020000"));
            socket->waitForBytesWritten(500);
        }
        // The broker does not close the link from its side. While the test still holds it,
        // finished() therefore shows that the client did.
        while (!m_quit && socket->state() == QAbstractSocket::ConnectedState)
            socket->waitForReadyRead(50);
        delete socket;
        m_done = true;
    }

    Mode m_mode;
    QList<QByteArray> m_after;
    quint8 m_refuseCode;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
    QSemaphore m_listening;
    // The flags are written on one thread and read on the other while both run, so they are
    // atomic.
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_goneBeforeLate{false};
    std::atomic<bool> m_done{false};
    QByteArray m_connect;
};

} // namespace

class TestMqttClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void connectSubscribePublish();
    void refusedAccount_data();
    void refusedAccount();
    void keepAliveGetsPong();
    void unansweredPingLosesTheLink_data();
    void unansweredPingLosesTheLink();
    void brokerKilledDisconnects();
    void unreachableBrokerFails();
    void unansweredHandshakeIsAbortedForGood();
    void refusedConnackClosesTheLink();
    void brokenStreamClosesTheLink_data();
    void brokenStreamClosesTheLink();
    void publishInPiecesArrivesOnce();
    void oversizedPacketIsDroppedAndTheLinkStays_data();
    void oversizedPacketIsDroppedAndTheLinkStays();
    void oversizedPublishThroughTheBrokerIsDropped();
    void emptyIdGetsGeneratedOnce();

private:
    // Shared by the tests that leave it running as it was; those that freeze or stop a broker
    // start their own.
    MosquittoBroker m_broker;
    std::unique_ptr<Client> makeClient(quint16 port, const QString &user = kUser,
                                       const QString &password = kPassword);
};

void TestMqttClient::initTestCase()
{
    QVERIFY2(m_broker.start(kUser, kPassword), "mosquitto did not start");
}

std::unique_ptr<Client> TestMqttClient::makeClient(quint16 port, const QString &user,
                                                   const QString &password)
{
    auto client = std::make_unique<Client>(QStringLiteral("127.0.0.1"), port);
    client->setClientId(kClientId);
    client->setUsername(user);
    client->setPassword(password);
    client->setCleanSession(true);
    // At 300 s no ping falls into a test that runs in real time; tests that want one set a shorter
    // interval or move the clock.
    client->setKeepalive(300);
    return client;
}

void TestMqttClient::connectSubscribePublish()
{
    auto client = makeClient(m_broker.port());
    QSignalSpy connected(client.get(), &Client::connected);
    QSignalSpy failed(client.get(), &Client::connectFailed);
    QSignalSpy connacked(client.get(), &Client::connacked);
    QSignalSpy subacked(client.get(), &Client::subacked);
    QSignalSpy received(client.get(), &Client::received);

    client->Connect();
    // Connected is reported only after the broker accepted: by the time Connect returns.
    QCOMPARE(connected.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(connacked.count(), 1);
    // Return code 0 is MQTT's "accepted".
    QCOMPARE(connacked.at(0).at(0).value<uchar>(), uchar(0));
    QVERIFY(client->isConnected());

    // Packet identifiers start at 1, since MQTT does not allow 0 for a subscribe.
    QCOMPARE(client->subscribe(kClientId, 0), quint16(1));
    QVERIFY(subacked.wait(5000));
    // The SUBACK repeats the identifier of the request it answers.
    QCOMPARE(subacked.at(0).at(0).value<ushort>(), ushort(1));

    // Six characters and two bytes that are not text make the 8. The length is given so that the
    // payload is taken as bytes and must come back unchanged.
    Message message(0, kClientId, QByteArray("hello \x01\xff", 8));
    // A message with QoS 0 carries no packet identifier and gets no acknowledgement, so publish
    // returns 0.
    QCOMPARE(client->publish(message), quint16(0));
    QVERIFY(received.wait(5000));
    const Message back = received.at(0).at(0).value<Message>();
    QCOMPARE(back.topic(), kClientId);
    QCOMPARE(back.payload(), message.payload());
    QCOMPARE(back.qos(), quint8(0));

    // A second subscribe takes the next identifier.
    QCOMPARE(client->subscribe(QStringLiteral("other"), 0), quint16(2));

    QSignalSpy disconnected(client.get(), &Client::disconnected);
    client->Disconnect();
    QTRY_COMPARE(disconnected.count(), 1);
    QVERIFY(!client->isConnected());
}

void TestMqttClient::refusedAccount_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << kUser << "not-it";
    QTest::newRow("unknown user") << "stranger" << kPassword;
    // Without a user name the broker must refuse as well, which shows that it does not let
    // anonymous clients in.
    QTest::newRow("no account") << QString() << QString();
}

void TestMqttClient::refusedAccount()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    auto client = makeClient(m_broker.port(), user, password);
    QSignalSpy connected(client.get(), &Client::connected);
    QSignalSpy failed(client.get(), &Client::connectFailed);
    QSignalSpy disconnected(client.get(), &Client::disconnected);
    client->Connect();
    // A refusal is reported once, as a failed connect. No disconnected signal may follow, because
    // the link never counted as up.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(connected.count(), 0);
    QVERIFY(!client->isConnected());
    QTest::qWait(100); // let a late packet or close show, had there been one
    QCOMPARE(connected.count(), 0);
    QCOMPARE(disconnected.count(), 0);
}

void TestMqttClient::keepAliveGetsPong()
{
    auto client = makeClient(m_broker.port());
    // One second of real time, so the first ping and its answer fit well into the wait below.
    client->setKeepalive(1);
    QSignalSpy pong(client.get(), &Client::pong);
    client->Connect();
    QVERIFY(client->isConnected());
    QVERIFY(pong.wait(4000));
    client->Disconnect();
}

void TestMqttClient::cleanup()
{
    // Runs after every test function and data row, even one that a failed check ended early, so a
    // driven clock does not leak into the next.
    ClockTimer::drive(false);
}

void TestMqttClient::unansweredPingLosesTheLink_data()
{
    QTest::addColumn<bool>("frozen");     // the broker stops answering after the connect
    QTest::addColumn<int>("pingWaitMs");  // 0: one keep-alive interval
    QTest::addColumn<qint64>("lostAtMs"); // on the test's clock; -1: never
    // The program's keep-alive: a ping every 300 s.
    QTest::newRow("answered: the link stays") << false << 0 << qint64(-1);
    QTest::newRow("answered, short wait: the link stays") << false << 5000 << qint64(-1);
    // The ping goes out at 300000 ms and is awaited for one more interval: 300000 + 300000 =
    // 600000.
    QTest::newRow("frozen: lost one interval after the ping") << true << 0 << qint64(600000);
    // The same ping at 300000 ms, but only 5000 ms of patience: 305000.
    QTest::newRow("frozen, short wait: lost when it ends") << true << 5000 << qint64(305000);
}

void TestMqttClient::unansweredPingLosesTheLink()
{
    QFETCH(bool, frozen);
    QFETCH(int, pingWaitMs);
    QFETCH(qint64, lostAtMs);
    // The keep-alive and the wait run on the test's clock; only the broker's answer takes
    // real time, and the test waits for it before the clock moves on.
    ClockTimer::drive(true, 0);
    // Freezing the shared broker would disturb the other tests, so this one has its own.
    MosquittoBroker broker;
    QVERIFY(broker.start(kUser, kPassword));
    auto client = makeClient(broker.port());
    client->setPingWaitMs(pingWaitMs);
    QSignalSpy disconnected(client.get(), &Client::disconnected);
    QSignalSpy pong(client.get(), &Client::pong);
    client->Connect();
    QVERIFY(client->isConnected());
    if (frozen) {
        QVERIFY(broker.freeze());
        // Has to be registered before the clock moves. It also demands the warning: QtTest fails a
        // test whose announced message does not come. The port varies from run to run, so the
        // pattern leaves it open.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "MQTT: the broker 127\\.0\\.0\\.1:\\d+ did not answer the "
                                 "keep-alive ping within %1 ms; the link is taken as lost")
                                                    .arg(pingWaitMs ? pingWaitMs : 300000)));
        // Stops one millisecond short of the limit. With the short wait that is 304999 ms: the
        // ping has been out for 4999 ms and the link must still count as up.
        Clock::advanceMonotonic(lostAtMs - 1);
        QVERIFY(client->isConnected());
        QCOMPARE(disconnected.count(), 0);
        Clock::advanceMonotonic(1);
        // Reported as any lost link, at once.
        QCOMPARE(disconnected.count(), 1);
        QVERIFY(!client->isConnected());
        QCOMPARE(pong.count(), 0);
        // Nothing is sent or awaited any more.
        Clock::advanceMonotonic(3 * 300000);
        QCOMPARE(disconnected.count(), 1);
        QVERIFY(broker.thaw());
        return;
    }
    Q_UNUSED(lostAtMs);
    // The clock moves on only after the pong has really arrived, so a slow machine cannot make an
    // answered ping look missed.
    for (int ping = 1; ping <= 3; ++ping) {
        Clock::advanceMonotonic(300000); // the next ping goes out
        QVERIFY(pong.wait(10000));
        QCOMPARE(pong.count(), ping);
    }
    // Well past every wait: each ping was answered in time.
    Clock::advanceMonotonic(299999);
    QVERIFY(client->isConnected());
    QCOMPARE(disconnected.count(), 0);
    client->Disconnect();
}

void TestMqttClient::brokerKilledDisconnects()
{
    MosquittoBroker broker;
    QVERIFY(broker.start(kUser, kPassword));
    auto client = makeClient(broker.port());
    // With pings every second, the wait of 1500 ms at the end is long enough for one to show if
    // the timer had outlived the link.
    client->setKeepalive(1);
    QSignalSpy disconnected(client.get(), &Client::disconnected);
    QSignalSpy pong(client.get(), &Client::pong);
    client->Connect();
    QVERIFY(client->isConnected());
    // The broker goes away while the link is up, and the client has to notice that by itself.
    broker.stop();
    QVERIFY(disconnected.wait(5000));
    QVERIFY(!client->isConnected());
    // The keep-alive stopped with the link: no more pongs, and a ping goes nowhere.
    const int pongs = pong.count();
    client->ping();
    QTest::qWait(1500);
    QCOMPARE(pong.count(), pongs);
    QCOMPARE(disconnected.count(), 1);
}

void TestMqttClient::unreachableBrokerFails()
{
    // Nobody listens on this port. The short timeout bounds the test where the system does not
    // refuse the connection at once.
    auto client = makeClient(PeerProcess::freePort());
    client->setConnectTimeoutMs(500);
    QSignalSpy connected(client.get(), &Client::connected);
    QSignalSpy failed(client.get(), &Client::connectFailed);
    client->Connect();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(connected.count(), 0);
}

void TestMqttClient::unansweredHandshakeIsAbortedForGood()
{
    FakeBroker broker(FakeBroker::Silent);
    auto client = makeClient(broker.port());
    // Well below the two seconds a silent broker waits, so the client is the first to give up.
    client->setConnectTimeoutMs(300);
    QSignalSpy connected(client.get(), &Client::connected);
    QSignalSpy failed(client.get(), &Client::connectFailed);
    client->Connect();
    QCOMPARE(failed.count(), 1);
    QVERIFY(broker.connectPacket().startsWith(QByteArray::fromHex("12")));
    // The broker finishes only after it has tried to send the late CONNACK, so the checks below
    // also cover what that answer might have caused.
    QTRY_VERIFY_WITH_TIMEOUT(broker.finished(), 5000);
    QVERIFY(broker.clientGoneBeforeLateConnack());
    QCOMPARE(connected.count(), 0);
    QVERIFY(!client->isConnected());
}

void TestMqttClient::refusedConnackClosesTheLink()
{
    // The code differs from the default 5, so the check on connacked shows that the client passes
    // on the byte it received.
    FakeBroker broker(FakeBroker::Refuse, {}, 4);
    auto client = makeClient(broker.port());
    QSignalSpy connected(client.get(), &Client::connected);
    QSignalSpy failed(client.get(), &Client::connectFailed);
    QSignalSpy connacked(client.get(), &Client::connacked);
    client->Connect();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(connacked.count(), 1);
    QCOMPARE(connacked.at(0).at(0).value<uchar>(), uchar(4));
    QTRY_VERIFY_WITH_TIMEOUT(broker.finished(), 5000); // we closed the link
    QCOMPARE(connected.count(), 0);
}

void TestMqttClient::brokenStreamClosesTheLink_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 30 starts a PUBLISH. MQTT gives the length in at most four bytes of seven bits each, with
    // the top bit announcing another. Four times ff asks for a fifth, which is not allowed; the
    // end of the packet is then unknown and the stream cannot be followed any further.
    QTest::newRow("five length bytes") << QByteArray::fromHex("30ffffffff01");
    // The length bytes 81 80 80 01 mean 1 + 128 * 128 * 128 = 2097153, just the number of x bytes
    // that follow. The client must stop skipping at exactly that byte to see the bad header behind
    // it.
    QTest::newRow("five length bytes after a dropped packet")
        << QByteArray::fromHex("3081808001") + QByteArray(2 * 1024 * 1024 + 1, 'x')
            + QByteArray::fromHex("30ffffffff01");
}

void TestMqttClient::brokenStreamClosesTheLink()
{
    QFETCH(QByteArray, bytes);
    FakeBroker broker(FakeBroker::Accept, {bytes});
    auto client = makeClient(broker.port());
    QSignalSpy disconnected(client.get(), &Client::disconnected);
    QSignalSpy received(client.get(), &Client::received);
    client->Connect();
    QVERIFY(client->isConnected());
    QVERIFY(disconnected.wait(5000));
    QCOMPARE(received.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(broker.finished(), 5000);
}

void TestMqttClient::publishInPiecesArrivesOnce()
{
    // The length bytes c8 01 mean 72 + 128 = 200: two bytes of topic length, two of topic and 196
    // of payload.
    const QByteArray publish = QByteArray::fromHex("30c801") + QByteArray::fromHex("0002") + "ab"
        + QByteArray(196, 'p');
    // The first cut falls between the two length bytes, the second right after them and the third
    // inside the payload. The closing d0 00 is a ping answer: once pong is seen, everything before
    // it has been handled, so a message delivered twice would already be counted.
    FakeBroker broker(FakeBroker::Accept,
                      {publish.left(2), publish.mid(2, 1), publish.mid(3, 50), publish.mid(53),
                       QByteArray::fromHex("d000")});
    auto client = makeClient(broker.port());
    QSignalSpy received(client.get(), &Client::received);
    QSignalSpy pong(client.get(), &Client::pong);
    client->Connect();
    QVERIFY(pong.wait(5000));
    QCOMPARE(received.count(), 1);
    const Message message = received.at(0).at(0).value<Message>();
    QCOMPARE(message.topic(), QStringLiteral("ab"));
    QCOMPARE(message.payload(), QByteArray(196, 'p'));
}

void TestMqttClient::oversizedPacketIsDroppedAndTheLinkStays_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    // Announces 2097153 bytes and holds exactly as many: two of topic length, two of topic and the
    // rest payload.
    const QByteArray big = QByteArray::fromHex("3081808001") + QByteArray::fromHex("0002")
        + "ab" + QByteArray(2 * 1024 * 1024 + 1 - 4, 'p');
    QTest::newRow("announced and sent whole") << QList<QByteArray>{big};
    // The first five bytes are the whole header, so the client has to decide on dropping before
    // any of the body is there, and to keep count of what it skips over several reads.
    QTest::newRow("header alone, then the body in pieces")
        << QList<QByteArray>{big.left(5), big.mid(5, 1000), big.mid(1005)};
}

void TestMqttClient::oversizedPacketIsDroppedAndTheLinkStays()
{
    // Anyone who may publish on the device's topic can send such a packet: it must not end
    // the operator's session.
    QFETCH(QList<QByteArray>, reads);
    // Seven bytes follow the header: topic length 2, the topic "cd" and the payload "xyz". It
    // arrives intact only if the skipping of the big packet ended at the right byte.
    const QByteArray small = QByteArray::fromHex("300700026364") + "xyz";
    FakeBroker broker(FakeBroker::Accept, reads + QList<QByteArray>{small});
    auto client = makeClient(broker.port());
    QSignalSpy disconnected(client.get(), &Client::disconnected);
    QSignalSpy received(client.get(), &Client::received);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral(
                             "MQTT: a packet of 2097153 bytes .* over the limit of 1048576 "
                             "and was dropped")));
    client->Connect();
    QVERIFY(client->isConnected());
    QVERIFY(received.wait(10000));
    const Message message = received.at(0).at(0).value<Message>();
    QCOMPARE(message.topic(), QStringLiteral("cd"));
    QCOMPARE(message.payload(), QByteArray("xyz"));
    // One message and no more: the dropped packet must not reach the receiver, not even in part.
    QCOMPARE(received.count(), 1);
    QCOMPARE(disconnected.count(), 0);
    QVERIFY(client->isConnected());
}

void TestMqttClient::oversizedPublishThroughTheBrokerIsDropped()
{
    auto client = makeClient(m_broker.port());
    QSignalSpy received(client.get(), &Client::received);
    QSignalSpy subacked(client.get(), &Client::subacked);
    QSignalSpy disconnected(client.get(), &Client::disconnected);
    client->Connect();
    QVERIFY(client->isConnected());
    client->subscribe(kClientId, 0);
    // The subscription must stand before the other client publishes, because a broker does not
    // deliver a QoS 0 message to someone who subscribes later.
    QVERIFY(subacked.wait(5000));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("MQTT: a packet of \\d+ bytes .* "
                                                           "dropped")));
    // Another publisher on the device's topic, through the real broker.
    auto publisher = makeClient(m_broker.port());
    // It needs an id of its own: a broker closes the older connection when a second client comes
    // with the same id.
    publisher->setClientId(QStringLiteral("someone_else"));
    publisher->Connect();
    QVERIFY(publisher->isConnected());
    // The payload alone is ten bytes over the limit of 1048576, whatever the header and topic add.
    Message big(0, kClientId, QByteArray(1024 * 1024 + 10, 'b'));
    publisher->publish(big);
    Message after(0, kClientId, QByteArray("after"));
    // Sent by the receiving client itself, so its return shows that the link still works in both
    // directions.
    client->publish(after);
    QVERIFY(received.wait(10000));
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).value<Message>().payload(), QByteArray("after"));
    QCOMPARE(disconnected.count(), 0);
    client->Disconnect();
}

void TestMqttClient::emptyIdGetsGeneratedOnce()
{
    auto client = makeClient(m_broker.port());
    client->setClientId(QString());
    client->Connect();
    QVERIFY(client->isConnected());
    // The generated id can be read back from the client once it has connected.
    const QString id = client->clientId();
    QVERIFY2(QRegularExpression(QStringLiteral("^QMQTT-\\d{1,6}$")).match(id).hasMatch(),
             qPrintable(id));
    client->Disconnect();
    // The old link has to be down before Connect is called again.
    QTRY_VERIFY(!client->isConnected());
    client->Connect();
    QVERIFY(client->isConnected());
    // The second connect keeps the id made for the first one, so the client is the same one to the
    // broker.
    QCOMPARE(client->clientId(), id);
    client->Disconnect();
}

QTEST_GUILESS_MAIN(TestMqttClient)
#include "tst_mqttclient.moc"
