/*
 * Checks LAN announcements from both ends: which interface addresses an announcer picks as
 * targets, that a started announcer repeats its datagram, and that a probe accepts a genuine
 * announcement but none of the forged or foreign ones listed here. Choosing targets is tested on
 * plain data, without a network. The socket tests stay on the loopback address, take their port
 * from PeerProcess::freePort and need the event loop to run while they wait.
 */
#include "links/LanAnnounce.h"
#include "links/LanAnnouncer.h"
#include "links/LanMessage.h"
#include "links/LanProbe.h"

#include "PeerProcess.h"

#include <QJsonObject>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

// Lets addColumn and QFETCH carry the interface list through the test table.
Q_DECLARE_METATYPE(QList<LanAnnouncer::InterfaceInfo>)

namespace {
QNetworkAddressEntry entry(const QString &ip, const QString &broadcast)
{
    QNetworkAddressEntry e;
    e.setIp(QHostAddress(ip));
    // An empty broadcast leaves the entry without one, which is what the IPv6 and the "without
    // broadcast" rows need.
    if (!broadcast.isEmpty())
        e.setBroadcast(QHostAddress(broadcast));
    return e;
}

const auto kUp = QNetworkInterface::InterfaceFlags(QNetworkInterface::IsUp
                                                   | QNetworkInterface::CanBroadcast);
}

class TestLanAnnounce : public QObject
{
    Q_OBJECT
private slots:
    void targets_data();
    void targets();
    void testsNeverBroadcast();
    void announceReceivedOnLoopback();
    void probe_data();
    void probe();
    void probeWithoutPort();
};

void TestLanAnnounce::targets_data()
{
    using Info = LanAnnouncer::InterfaceInfo;
    QTest::addColumn<QList<Info>>("interfaces");
    QTest::addColumn<QStringList>("expected");   // "ip>broadcast"

    QTest::newRow("up IPv4 with broadcast")
        << QList<Info>{{kUp, {entry("192.0.2.10", "192.0.2.255")}}}
        << QStringList{"192.0.2.10>192.0.2.255"};
    // CanBroadcast alone, without IsUp: a usable address does not help when the interface is down.
    QTest::newRow("down interface")
        << QList<Info>{{QNetworkInterface::CanBroadcast, {entry("192.0.2.10", "192.0.2.255")}}}
        << QStringList{};
    QTest::newRow("loopback interface")
        << QList<Info>{{kUp | QNetworkInterface::IsLoopBack,
                        {entry("127.0.0.1", "127.255.255.255")}}}
        << QStringList{};
    QTest::newRow("IPv6 only")
        << QList<Info>{{kUp, {entry("2001:db8::1", "")}}} << QStringList{};
    QTest::newRow("IPv4 without broadcast")
        << QList<Info>{{kUp, {entry("198.51.100.2", "")}}} << QStringList{};
    // Three entries on two interfaces give two targets: the IPv6 entry drops out without taking
    // its IPv4 neighbour along, and the rest keep their order.
    QTest::newRow("every entry of every interface")
        << QList<Info>{{kUp, {entry("192.0.2.10", "192.0.2.255"), entry("2001:db8::1", "")}},
                       {kUp, {entry("198.51.100.2", "198.51.100.255")}}}
        << QStringList{"192.0.2.10>192.0.2.255", "198.51.100.2>198.51.100.255"};
}

void TestLanAnnounce::targets()
{
    QFETCH(QList<LanAnnouncer::InterfaceInfo>, interfaces);
    QFETCH(QStringList, expected);
    QStringList got;
    // Ip and broadcast are joined into one string, so a single comparison covers both values, the
    // number of targets and their order.
    for (const LanAnnouncer::Target &t : LanAnnouncer::targetsOf(interfaces))
        got.append(t.ip.toString() + QLatin1Char('>') + t.broadcast.toString());
    QCOMPARE(got, expected);
}

void TestLanAnnounce::testsNeverBroadcast()
{
    // Every test runs with the loopback-only list; a default announcer here sends nowhere else.
    QVERIFY(qEnvironmentVariableIntValue("VEXALINE_LAN_LOOPBACK_ONLY") != 0);
    const QList<LanAnnouncer::Target> targets = LanAnnouncer::defaultTargets();
    QCOMPARE(targets.size(), 1);
    QVERIFY(targets.first().broadcast.isLoopback());
}

void TestLanAnnounce::announceReceivedOnLoopback()
{
    const quint16 port = PeerProcess::freePort();
    QUdpSocket listener;
    // The listener is bound before the announcer starts, since UDP does not keep a datagram for a
    // socket that is not there yet.
    QVERIFY(listener.bind(QHostAddress::LocalHost, port));
    LanAnnouncer announcer;
    announcer.setTargetList(&LanAnnouncer::loopbackTargets);
    announcer.setAnnouncePort(port);
    // A short interval lets the second announcement arrive well within the time QTRY_VERIFY waits.
    announcer.setIntervalMs(50);
    announcer.start();
    QTRY_VERIFY(listener.hasPendingDatagrams());
    const QNetworkDatagram datagram = listener.receiveDatagram();
    const LanAnnounce::Heard heard = LanAnnounce::parse(datagram.data());
    QVERIFY(heard.valid);
    QCOMPARE(heard.ip, QStringLiteral("127.0.0.1"));
    QCOMPARE(heard.port, 49111);
    // receiveDatagram took one datagram off the queue, so whatever is pending here is a further
    // one.
    QTRY_VERIFY(listener.hasPendingDatagrams());   // and again on the next tick
    announcer.stop();
}

void TestLanAnnounce::probe_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("found");
    QTest::newRow("valid announce") << LanAnnounce::build("192.0.2.44") << true;
    QTest::newRow("verified but a heartbeat") << LanMessage::heartbeatAnswer() << false;
    QTest::newRow("verified, wrong dealer")
        << LanMessage::encode(QJsonObject{{"dealerType", 1}, {"ip", "192.0.2.44"},
                                          {"port", 49111}, {"type", 3}})
        << false;
    // The ip is changed inside the decoded text, with the same length, and the old verify string
    // stays. The result is still proper base64 and JSON, so only the verify check can reject it.
    QByteArray tampered = QByteArray::fromBase64(LanAnnounce::build("192.0.2.44"));
    tampered.replace("192.0.2.44", "192.0.2.45");
    QTest::newRow("tampered") << tampered.toBase64() << false;
    QTest::newRow("garbage") << QByteArray("\x01\x02garbage") << false;
}

void TestLanAnnounce::probe()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, found);
    const quint16 port = PeerProcess::freePort();
    LanProbe probe;
    probe.setBindAddress(QHostAddress::LocalHost);
    probe.setPort(port);
    // A probe that finds nothing waits for its whole duration, so the negative rows get a short
    // one.
    probe.setDurationMs(found ? 5000 : 400);
    QUdpSocket sender;
    // probeLanServer blocks this function, so the sender is armed beforehand and fires from the
    // event loop while the probe is listening.
    QTimer::singleShot(50, [&] {
        sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
    });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(probe.probeLanServer(), found);
    if (found) {
        QCOMPARE(probe.foundIp(), QStringLiteral("192.0.2.44"));
        // The limit lies below the 5000 ms duration, so a probe that heard the announcement but
        // waited to the end would fail here.
        QVERIFY(clock.elapsed() < 4000);   // it stops listening as soon as it heard one
    }
    // Nothing listens on the port after the probe.
    QTest::qWait(10);
    QUdpSocket again;
    QVERIFY(again.bind(QHostAddress::LocalHost, port));
}

void TestLanAnnounce::probeWithoutPort()
{
    const quint16 port = PeerProcess::freePort();
    QUdpSocket holder;
    // The port stays taken for the whole test, so the probe cannot bind it.
    QVERIFY(holder.bind(QHostAddress::LocalHost, port));
    LanProbe probe;
    probe.setBindAddress(QHostAddress::LocalHost);
    probe.setPort(port);
    probe.setDurationMs(200);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!probe.probeLanServer());
    // Even without a port the probe uses up its duration; a caller that repeats probes is not sent
    // into a tight loop.
    QVERIFY(clock.elapsed() >= 200);
}

// Sockets and timers need an application object and its event loop, but no GUI.
QTEST_GUILESS_MAIN(TestLanAnnounce)
#include "tst_lanannounce.moc"
