/*
 * Drives a LanServer over real loopback sockets and checks what it answers, what reaches the sink
 * and which connections it keeps. LanPeer plays the analyzer, RecordingSink takes the place of the
 * database, and the time limits run on a clock the tests move by hand. Server and peers share one
 * thread, so a test must wait through the event loop before it looks at the server's state.
 * Results get a reply of 0 or 1 and heartbeats get their own answer, while registrations get none;
 * a test that depends on one therefore watches clients() or a signal.
 */
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "links/LanMessage.h"
#include "links/LanServer.h"

#include "LanPeer.h"
#include "LinkTestSupport.h"
#include "LogCapture.h"
#include "PeerProcess.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {
// Tests that use sendRaw add the terminator themselves, so they decide where a message ends and
// where a read is cut.
const QByteArray kEnd = LanMessage::terminator();

// The registration message: type 1 with the name the analyzer goes by.
QJsonObject reg(const QString &id)
{
    return {{"type", 1}, {"deviceId", id}};
}

// The result message: type 4 with the whole record as one string.
QJsonObject result(const QString &record)
{
    return {{"type", 4}, {"dataInfo", record}};
}
}

class TestLanServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registersWithoutReply();
    void secondRegisterUpdatesEntry();
    void heartbeatAnswerByteExact();
    void resultSplitOverSegmentsStoredOnce();
    void resultsLogNothingWhileStored();
    void twoMessagesAndAHalfInOneRead();
    void unregisteredSocketIsBuffered();
    void refused_data();
    void refused();
    void unstoredResultRefused();
    void otherTypesGetNoReply_data();
    void otherTypesGetNoReply();
    void fifthAnalyzerRefusedUntilOneLeaves();
    void reRegistrationReplacesTheOldConnection_data();
    void reRegistrationReplacesTheOldConnection();
    void heartbeatTimeout();
    void silentUnregisteredClosed();
    void syncRequest();
    void overlongMessageRefused();

private:
    std::unique_ptr<LanServer> m_server;
    std::unique_ptr<RecordingSink> m_sink;
    quint16 m_port = 0;
};

void TestLanServer::init()
{
    // The heartbeat check and the close grace wait for the test's clock.
    ClockTimer::drive(true, 1000000);
    // The sink exists before the server listens and, in cleanup, outlives it, so a late message
    // cannot reach a sink that is gone.
    m_sink = std::make_unique<RecordingSink>();
    m_server = std::make_unique<LanServer>();
    m_port = PeerProcess::freePort();
    QVERIFY(m_server->listen(QHostAddress::LocalHost, m_port));
}

void TestLanServer::cleanup()
{
    m_server.reset();
    m_sink.reset();
    // The clock is released last, after the server with its timers is gone.
    ClockTimer::drive(false);
}

void TestLanServer::registersWithoutReply()
{
    // The spy is set up before the peer connects, so the signal cannot be missed.
    QSignalSpy registered(m_server.get(), &LanServer::clientRegistered);
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    peer.send(reg("KR00000000000A1B2C3"));
    QTRY_COMPARE(registered.count(), 1);
    QCOMPARE(registered.first().at(1).toString(), QStringLiteral("KR00000000000A1B2C3"));
    QCOMPARE(m_server->clients().size(), 1);
    // A missing reply can only be shown by waiting for a while; it has no event of its own.
    QVERIFY(peer.quietFor(200));
}

void TestLanServer::secondRegisterUpdatesEntry()
{
    QSignalSpy registered(m_server.get(), &LanServer::clientRegistered);
    QSignalSpy renamed(m_server.get(), &LanServer::clientRenamed);
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    peer.send(reg("ONE"));
    peer.send(reg("TWO"));
    // The rename comes from the second message, so once it is seen both have been handled and the
    // counts below are final.
    QTRY_COMPARE(renamed.count(), 1);
    QCOMPARE(registered.count(), 1);
    QCOMPARE(m_server->clients().size(), 1);
    QCOMPARE(m_server->clients().first().deviceId, QStringLiteral("TWO"));
}

void TestLanServer::heartbeatAnswerByteExact()
{
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    // The peer never registered and sends a member the server does not know; the heartbeat is
    // answered all the same.
    peer.send({{"type", 2}, {"anything", "x"}});
    const QByteArray data = "{\"heartbeat\":1,\"type\":2}";
    const QByteArray md5 = QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    const QByteArray expected =
        QByteArray("{\"data\":" + data + ",\"verify\":\"" + md5 + "\"}").toBase64();
    QCOMPARE(peer.nextMessage(), expected);
    QVERIFY(peer.quietFor(100));
    // No bytes are left behind the one message, not even part of a second.
    QVERIFY(peer.received.isEmpty());
}

void TestLanServer::resultSplitOverSegmentsStoredOnce()
{
    QSignalSpy stored(m_server.get(), &LanServer::resultStored);
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    peer.send(reg("KR1"));
    // The Chinese name takes several bytes per character in UTF-8, so the comparison below also
    // shows that the text survives encoding, the cuts and decoding.
    const QString record = QString::fromUtf8("MSH|^~\\&|张三|") + QString(3000, QLatin1Char('x'));
    const QByteArray bytes = LanMessage::encode(result(record)) + kEnd;
    // Integer division rounds down, so the last piece is taken to the end and not by length: 4100
    // bytes would go as 1366, 1366 and 1368.
    const int third = int(bytes.size()) / 3;
    peer.sendRaw(bytes.left(third));
    // Running the event loop between the pieces lets the server read each on its own; otherwise
    // the system could join them into one read.
    QTest::qWait(50);
    peer.sendRaw(bytes.mid(third, third));
    QTest::qWait(50);
    peer.sendRaw(bytes.mid(2 * third));
    // The reply comes after the record went to the sink, so the sink can be checked without
    // another wait.
    QCOMPARE(peer.replyResult(), 0);
    QCOMPARE(m_sink->stored, QStringList{record});
    QVERIFY(m_sink->lastOrigin == RecordSink::Origin::Lan);
    QCOMPARE(stored.count(), 1);
    // The LAN road never forwards to the LIS.
    QVERIFY(!m_sink->events.join(' ').contains("lis:"));
}

void TestLanServer::resultsLogNothingWhileStored()
{
    // A burst of results costs its commits, not a log line each: on a real network a record
    // of a few kilobytes arrives in several reads, and each result was worth a line or two.
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    peer.send(reg("KR1"));
    // Waits for the registration first, so that whatever it logs falls before the capture begins.
    QTRY_COMPARE(m_server->clients().size(), 1);
    LogCapture log;
    const QByteArray whole = LanMessage::encode(result(QString(3000, QLatin1Char('r')))) + kEnd;
    for (int i = 0; i < 3; ++i) {
        // Each result arrives in two reads, the case in which a log line per read would show up.
        peer.sendRaw(whole.left(100));
        QTest::qWait(20);
        peer.sendRaw(whole.mid(100));
        QCOMPARE(peer.replyResult(), 0);
    }
    QCOMPARE(m_sink->stored.size(), 3);
    QCOMPARE(log.lines(), QStringList());
}

void TestLanServer::twoMessagesAndAHalfInOneRead()
{
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    peer.send(reg("KR1"));
    QTRY_COMPARE(m_server->clients().size(), 1);
    const QByteArray third = LanMessage::encode(result("R3")) + kEnd;
    // One write carries R1, R2 and the first ten bytes of R3.
    peer.sendRaw(LanMessage::encode(result("R1")) + kEnd + LanMessage::encode(result("R2"))
                 + kEnd + third.left(10));
    QCOMPARE(peer.replyResult(), 0);
    QCOMPARE(peer.replyResult(), 0);
    // Only the two complete records are stored. The start of R3 stays in the buffer until its
    // terminator arrives.
    QCOMPARE(m_sink->stored, (QStringList{"R1", "R2"}));
    peer.sendRaw(third.mid(10));
    QCOMPARE(peer.replyResult(), 0);
    QCOMPARE(m_sink->stored, (QStringList{"R1", "R2", "R3"}));
}

void TestLanServer::unregisteredSocketIsBuffered()
{
    // Two results in the first read of a socket that never registered: both are read whole
    // and both answered.
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    peer.sendRaw(LanMessage::encode(result("R1")) + kEnd + LanMessage::encode(result("R2"))
                 + kEnd);
    QCOMPARE(peer.replyResult(), 0);
    QCOMPARE(peer.replyResult(), 0);
    QCOMPARE(m_sink->stored, (QStringList{"R1", "R2"}));
    // Sending results does not register a connection; it stays out of the client list.
    QVERIFY(m_server->clients().isEmpty());
}

void TestLanServer::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("why"); // the log's words, after the sender
    // The members are already in canonical order, so in the last two rows only the verify string
    // can be the reason for the refusal.
    const QByteArray data = "{\"dataInfo\":\"R\",\"type\":4}";
    const QByteArray md5 = QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    const QString notJson = QStringLiteral("is no JSON document; refused");
    const QString unverified = QStringLiteral("does not match its verify string; refused");
    QTest::newRow("bad base64") << QByteArray("!!!!") << notJson;
    QTest::newRow("bad json") << QByteArray("{\"data\":{").toBase64() << notJson;
    const auto envelope = [&data](const QByteArray &verify) {
        return QByteArray("{\"data\":" + data + ",\"verify\":\"" + verify + "\"}").toBase64();
    };
    QTest::newRow("upper-case verify") << envelope(md5.toUpper()) << unverified;
    QTest::newRow("wrong verify") << envelope(md5.left(31) + "0") << unverified;
}

void TestLanServer::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, why);
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    // A warning that names the sender and why, never a debug line.
    const QString line =
        QStringLiteral("^LAN message from 127\\.0\\.0\\.1:\\d+ \\(not registered\\) %1$");
    // The reason is escaped because it goes into a regular expression, and the $ makes sure that
    // nothing follows it. The expectation has to stand before the message is sent.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(line.arg(QRegularExpression::escape(why))));
    peer.sendRaw(text + kEnd);
    // Text that cannot be decoded has no type, yet the sender still gets a refusal and is not left
    // waiting.
    QCOMPARE(peer.replyResult(), 1);
    QVERIFY(m_sink->stored.isEmpty());
}

void TestLanServer::unstoredResultRefused()
{
    // The sink now reports that it did not store the record, which is what a failing database
    // would look like to the server.
    m_sink->storeResult = RecordSink::Fate::NotStored;
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    // A result that is not stored is a warning in the links' category, never a debug line.
    QTest::ignoreMessage(QtWarningMsg, "LAN record could not be stored; refused");
    peer.send(result("R1"));
    QCOMPARE(peer.replyResult(), 1);
}

void TestLanServer::otherTypesGetNoReply_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("sync request") << 3;
    QTest::newRow("reply") << 5;
    QTest::newRow("unknown") << 99;
    // 0 stands for a message without a "type" member; the test leaves it out instead of sending a
    // zero.
    QTest::newRow("missing") << 0;
}

void TestLanServer::otherTypesGetNoReply()
{
    QFETCH(int, type);
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    QJsonObject data{{"x", 1}};
    if (type)
        data.insert("type", type);
    peer.send(data);
    QVERIFY(peer.quietFor(200));
}

void TestLanServer::fifthAnalyzerRefusedUntilOneLeaves()
{
    QSignalSpy removed(m_server.get(), &LanServer::clientRemoved);
    // The vector holds pointers, so the peers and their sockets stay in place when it grows.
    std::vector<std::unique_ptr<LanPeer>> peers;
    for (int i = 0; i < 4; ++i) {
        peers.push_back(std::make_unique<LanPeer>());
        QVERIFY(peers.back()->connectTo(m_port));
        peers.back()->send(reg(QStringLiteral("KR%1").arg(i)));
        // Waiting after each registration makes sure these four hold the places before the fifth
        // asks for one.
        QTRY_COMPARE(m_server->clients().size(), i + 1);
    }
    LanPeer fifth;
    // Connecting still works with four analyzers registered. It is the fifth registration that the
    // server turns away, and after it the server no longer listens.
    QVERIFY(fifth.connectTo(m_port));
    fifth.send(reg("KR5"));
    QTRY_COMPARE(fifth.socket.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(!m_server->isListening());
    QCOMPARE(m_server->clients().size(), 4);
    // A registered analyzer naming itself again is not the fifth.
    peers.front()->send(reg("KR0-again"));
    // Gives the server time to close the connection, should it count the new name as another
    // analyzer.
    QTest::qWait(100);
    QCOMPARE(peers.front()->socket.state(), QAbstractSocket::ConnectedState);

    // One analyzer leaving frees its place: the count falls to three and the server listens again
    // without being told to.
    peers.back()->socket.disconnectFromHost();
    QTRY_COMPARE(m_server->clients().size(), 3);
    QTRY_VERIFY(m_server->isListening());
    LanPeer next;
    QVERIFY(next.connectTo(m_port));
    next.send(reg("KR6"));
    QTRY_COMPARE(m_server->clients().size(), 4);
}

void TestLanServer::reRegistrationReplacesTheOldConnection_data()
{
    QTest::addColumn<int>("others");       // other analyzers registered meanwhile
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("viaRename");   // the new connection first registers as "NEW"
    QTest::addColumn<bool>("replaced");
    QTest::newRow("alone, back on a new connection") << 0 << "KR0" << false << true;
    // Three others and the old connection make four, the limit. The returning analyzer takes over
    // its own place, so it must not be refused.
    QTest::newRow("four in all: back, not the fifth") << 3 << "KR0" << false << true;
    QTest::newRow("a registered connection renames itself to it") << 1 << "KR0" << true << true;
    QTest::newRow("no id names no analyzer: both stay") << 1 << "" << false << false;
}

void TestLanServer::reRegistrationReplacesTheOldConnection()
{
    QFETCH(int, others);
    QFETCH(QString, id);
    QFETCH(bool, viaRename);
    QFETCH(bool, replaced);
    LanPeer old;
    QVERIFY(old.connectTo(m_port));
    old.send(reg(id));
    QTRY_COMPARE(m_server->clients().size(), 1);
    std::vector<std::unique_ptr<LanPeer>> peers;
    for (int i = 1; i <= others; ++i) {
        peers.push_back(std::make_unique<LanPeer>());
        QVERIFY(peers.back()->connectTo(m_port));
        peers.back()->send(reg(QStringLiteral("KR%1").arg(i)));
        QTRY_COMPARE(m_server->clients().size(), i + 1);
    }
    // These spies start after the first registrations, so they count only what the new connection
    // causes.
    QSignalSpy registered(m_server.get(), &LanServer::clientRegistered);
    QSignalSpy removed(m_server.get(), &LanServer::clientRemoved);
    LanPeer back;
    QVERIFY(back.connectTo(m_port));
    if (viaRename) {
        back.send(reg("NEW"));
        // Once "NEW" is registered, the message with the old id is a rename of a known connection
        // and not a first registration.
        QTRY_COMPARE(registered.count(), 1);
    }
    if (replaced) {
        // The warning is expected only where a connection is replaced.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "LAN analyzer %1 registered again on a new connection from "
                                 "127\\.0\\.0\\.1.*old connection .* is closed")
                                                    .arg(id)));
    }
    back.send(reg(id));
    // The entries that should remain, row by row: 1 + 0 = 1, 1 + 3 = 4, 1 + 1 = 2, and 1 + 1 + 1 =
    // 3 where both connections stay.
    const int entries = 1 + others + (replaced ? 0 : 1);
    // A replacement is over once the old socket is closed and its entry removed. The size alone
    // could not show it, as it may be the same before and after.
    if (replaced) {
        QTRY_COMPARE(old.socket.state(), QAbstractSocket::UnconnectedState);
        QTRY_COMPARE(removed.count(), 1);
    } else {
        QTRY_COMPARE(m_server->clients().size(), entries);
    }
    QCOMPARE(m_server->clients().size(), entries);
    // One new entry (and so one label); a rename adds none.
    QCOMPARE(registered.count(), 1);
    // The number of entries could be right with the wrong one removed, so those that carry the id
    // are counted as well.
    int named = 0;
    for (const LanServer::LanClient &client : m_server->clients())
        named += client.deviceId == id ? 1 : 0;
    QCOMPARE(named, replaced ? 1 : 2);
    QVERIFY(m_server->isListening());
    // The new connection is the analyzer now: its heartbeat and results are answered.
    QCOMPARE(back.socket.state(), QAbstractSocket::ConnectedState);
    back.send({{"type", 2}});
    QVERIFY(!back.nextMessage().isEmpty());
    if (!replaced)
        QCOMPARE(old.socket.state(), QAbstractSocket::ConnectedState);
    // The connections of the other analyzers are not touched by the replacement.
    for (const auto &peer : peers)
        QCOMPARE(peer->socket.state(), QAbstractSocket::ConnectedState);
}

void TestLanServer::heartbeatTimeout()
{
    QSignalSpy removed(m_server.get(), &LanServer::clientRemoved);
    LanPeer peer, unregistered;
    QVERIFY(peer.connectTo(m_port));
    QVERIFY(unregistered.connectTo(m_port));
    peer.send(reg("KR1"));
    QTRY_COMPARE(m_server->clients().size(), 1);
    // Five seconds pass before the heartbeat, so the limit must count from the heartbeat and not
    // from the registration.
    Clock::advanceMonotonic(5000);
    peer.send({{"type", 2}});
    // Waiting for the answer makes sure the server noted the heartbeat at this time, before the
    // clock moves on.
    QVERIFY(!peer.nextMessage().isEmpty());
    Clock::advanceMonotonic(10000);       // exactly ten seconds since the last heartbeat
    m_server->CheckHeartbeat();
    // Lets a wrongly closed connection show itself; a check made at once would still find it
    // connected.
    QTest::qWait(100);
    QCOMPARE(peer.socket.state(), QAbstractSocket::ConnectedState);
    Clock::advanceMonotonic(1000);        // eleven
    // At exactly ten seconds the analyzer stays and at eleven it goes, so the limit itself still
    // belongs to the allowed time.
    m_server->CheckHeartbeat();
    QTRY_COMPARE(peer.socket.state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(m_server->clients().isEmpty());
    // The heartbeat rule is not the one for sockets that never registered.
    QCOMPARE(unregistered.socket.state(), QAbstractSocket::ConnectedState);
}

void TestLanServer::silentUnregisteredClosed()
{
    m_server->setSilentTimeoutMs(30000);
    LanPeer silent, talking;
    QVERIFY(silent.connectTo(m_port));
    QVERIFY(talking.connectTo(m_port));
    // Both connections have to be accepted before the clock moves, or their silence would be
    // counted from a later time.
    QTRY_COMPARE(m_server->connectionCount(), 2);
    Clock::advanceMonotonic(20000);
    talking.send({{"type", 2}});
    QVERIFY(!talking.nextMessage().isEmpty());
    // The silent peer now reaches 20000 + 10000 = 30000 ms, exactly the limit, and is closed;
    // unlike the heartbeat rule, this one includes the limit. The other peer spoke 10000 ms ago.
    // Its heartbeat did not register it, but it counts as a sign of life.
    Clock::advanceMonotonic(10000);
    m_server->CheckHeartbeat();
    QTRY_COMPARE(silent.socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(talking.socket.state(), QAbstractSocket::ConnectedState);
    QTRY_COMPARE(m_server->connectionCount(), 1);
}

void TestLanServer::syncRequest()
{
    const QDateTime begin(QDate(2026, 3, 1), QTime(0, 0));
    // The request carries dates only: the time of day, here one second before midnight, does not
    // appear in the expected message.
    const QDateTime end(QDate(2026, 3, 9), QTime(23, 59, 59));
    m_server->sendLanSyncRequest(begin, end);   // nobody registered: nothing, no error
    LanPeer a, b, unregistered;
    QVERIFY(a.connectTo(m_port));
    QVERIFY(b.connectTo(m_port));
    QVERIFY(unregistered.connectTo(m_port));
    a.send(reg("A"));
    b.send(reg("B"));
    // Requests go only to registered analyzers, so both registrations must be through before it is
    // sent.
    QTRY_COMPARE(m_server->clients().size(), 2);
    m_server->sendLanSyncRequest(begin, end);
    const QJsonObject expected{{"beginTime", "2026-03-01"}, {"endTime", "2026-03-09"},
                               {"type", 3}};
    // Both get the same complete message, with a verify string that decode accepts.
    for (LanPeer *peer : {&a, &b}) {
        const LanMessage::Decoded d = LanMessage::decode(peer->nextMessage());
        QVERIFY(d.ok());
        QCOMPARE(d.data, expected);
    }
    QVERIFY(unregistered.quietFor(100));
}

void TestLanServer::overlongMessageRefused()
{
    m_server.reset(new LanServer);
    // The cap is set before the server listens, so it is in place for the first connection.
    m_server->setBufferCap(4096);
    m_port = PeerProcess::freePort();
    QVERIFY(m_server->listen(QHostAddress::LocalHost, m_port));
    LanPeer peer;
    QVERIFY(peer.connectTo(m_port));
    // 20000 bytes against a cap of 4096, with no terminator: the refusal comes while the message
    // is still unfinished.
    peer.sendRaw(QByteArray(20000, 'A'));
    QCOMPARE(peer.replyResult(), 1);
    // This ends the overlong message. The tail gets no second refusal, since the next reply read
    // is the 0 for "after", and the connection can be used again.
    peer.sendRaw("AAAA" + kEnd);
    peer.send(result("after"));
    QCOMPARE(peer.replyResult(), 0);
    QCOMPARE(m_sink->stored, QStringList{"after"});
}

// The sockets need an event loop, but nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestLanServer)
#include "tst_lanserver.moc"
