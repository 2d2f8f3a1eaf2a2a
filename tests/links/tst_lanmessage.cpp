/*
 * Pins down the LAN message format byte for byte, without sockets: a data object in canonical
 * JSON, its MD5 as the verify string, and base64 around both. The tests encode and compare with
 * text written by hand, decode good and damaged envelopes, cut a byte stream into messages at the
 * terminator, and parse announcements, which use the same envelope. The expected bytes are put
 * together by the local helpers instead of LanMessage, so an error in the encoder cannot hide
 * itself.
 */
#include "links/LanAnnounce.h"
#include "links/LanMessage.h"
#include "links/LanMessageSplitter.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QtTest>

namespace {
// Puts both parts in exactly as given, without parsing or sorting. That is how the rows get
// members in the wrong order or a verify string that belongs to other data.
QByteArray envelope(const QByteArray &dataJson, const QByteArray &verify)
{
    return QByteArray("{\"data\":" + dataJson + ",\"verify\":\"" + verify + "\"}").toBase64();
}

// toHex gives lower-case digits, the only form decode accepts.
QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}
}

class TestLanMessage : public QObject
{
    Q_OBJECT
private slots:
    void encodesCanonicalForm();
    void decodes_data();
    void decodes();
    void splitter_data();
    void splitter();
    void splitterSameAtEveryCut();
    void splitterCapped();
    void announce_data();
    void announce();
};

void TestLanMessage::encodesCanonicalForm()
{
    // Members sorted, compact, slash unescaped, integral numbers bare.
    const QJsonObject data{{"type", 4}, {"dataInfo", "a/b\n\"c\""}, {"Z", 1.5}};
    // "Z" comes first because upper-case letters sort before lower-case ones. The number 4 is
    // written without a fraction, while 1.5 keeps its own.
    const QByteArray canonical = "{\"Z\":1.5,\"dataInfo\":\"a/b\\n\\\"c\\\"\",\"type\":4}";
    QCOMPARE(LanMessage::canonical(data), canonical);
    QCOMPARE(LanMessage::verifyOf(data), QString::fromLatin1(md5(canonical)));
    // The MD5 covers the bytes of the data object alone, not the envelope around it.
    QCOMPARE(QByteArray::fromBase64(LanMessage::encode(data)),
             "{\"data\":" + canonical + ",\"verify\":\"" + md5(canonical) + "\"}");
    QCOMPARE(QByteArray::fromBase64(LanMessage::heartbeatAnswer()),
             "{\"data\":{\"heartbeat\":1,\"type\":2},\"verify\":\""
                 + md5("{\"heartbeat\":1,\"type\":2}") + "\"}");
    QCOMPARE(QByteArray::fromBase64(LanMessage::reply(false)),
             "{\"data\":{\"result\":1,\"type\":5},\"verify\":\""
                 + md5("{\"result\":1,\"type\":5}") + "\"}");
    // The terminator is a backslash and the letter n, three times over, not three line feeds: 3 x
    // 2 = 6 bytes.
    QCOMPARE(LanMessage::terminator(), QByteArray("\\n\\n\\n"));
    QCOMPARE(LanMessage::terminator().size(), 6);
}

void TestLanMessage::decodes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("type");

    const QByteArray reg = "{\"deviceId\":\"KR0001\",\"type\":1}";
    QTest::newRow("valid") << envelope(reg, md5(reg)) << int(LanMessage::Error::None) << 1;
    // An asterisk in front and a line feed behind lie outside the base64 alphabet and must not
    // spoil the message.
    QTest::newRow("valid with stray characters")
        << QByteArray("*" + envelope(reg, md5(reg)) + "\n")
        << int(LanMessage::Error::None) << 1;
    // The digits are right and only their case differs, so the comparison is case-sensitive. A
    // message that fails to decode reads as type 0.
    QTest::newRow("upper-case verify") << envelope(reg, md5(reg).toUpper())
                                       << int(LanMessage::Error::BadVerify) << 0;
    QTest::newRow("verify of other data")
        << envelope(reg, md5("{\"type\":1}")) << int(LanMessage::Error::BadVerify) << 0;
    // The verify string fits the bytes that were sent, yet it is refused: decode compares with the
    // canonical form, where "deviceId" comes before "type".
    QTest::newRow("sender not canonical")
        << envelope("{\"type\":1,\"deviceId\":\"KR0001\"}", md5("{\"type\":1,\"deviceId\":\"KR0001\"}"))
        << int(LanMessage::Error::BadVerify) << 0;
    // A missing verify string counts as a wrong one, not as broken JSON.
    QTest::newRow("no verify") << QByteArray("{\"data\":{}}").toBase64()
                               << int(LanMessage::Error::BadVerify) << 0;
    QTest::newRow("not base64 json") << QByteArray("%%%%") << int(LanMessage::Error::NotJson) << 0;
    QTest::newRow("broken json") << QByteArray("{\"data\":").toBase64()
                                 << int(LanMessage::Error::NotJson) << 0;
    QTest::newRow("empty") << QByteArray() << int(LanMessage::Error::NotJson) << 0;
    // The envelope is intact, so there is no error; only the type is unusable. 4.5 is not rounded
    // to 4, and the string "4" below is not converted.
    const QByteArray frac = "{\"type\":4.5}";
    QTest::newRow("fractional type reads 0") << envelope(frac, md5(frac))
                                             << int(LanMessage::Error::None) << 0;
    const QByteArray str = "{\"type\":\"4\"}";
    QTest::newRow("string type reads 0") << envelope(str, md5(str))
                                         << int(LanMessage::Error::None) << 0;
}

void TestLanMessage::decodes()
{
    QFETCH(QByteArray, text);
    QFETCH(int, error);
    QFETCH(int, type);
    const LanMessage::Decoded decoded = LanMessage::decode(text);
    QCOMPARE(int(decoded.error), error);
    QCOMPARE(decoded.type(), type);
}

void TestLanMessage::splitter_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("messages");
    QTest::addColumn<QByteArray>("pending");

    QTest::newRow("two and a half")
        << QList<QByteArray>{"AAA\\n\\n\\nBBB\\n\\n\\nCC"}
        << QList<QByteArray>{"AAA", "BBB"} << QByteArray("CC");
    QTest::newRow("half completed by next read")
        << QList<QByteArray>{"AAA\\n\\n\\nCC", "C\\n\\n\\n"}
        << QList<QByteArray>{"AAA", "CCC"} << QByteArray();
    // The cut falls between a backslash and its n. Put together, the reads give AAA, the three
    // pairs and then D, so the splitter has to remember a partly received terminator.
    QTest::newRow("terminator split over reads")
        << QList<QByteArray>{"AAA\\n\\", "n\\n", "D"}
        << QList<QByteArray>{"AAA"} << QByteArray("D");
    QTest::newRow("ends exactly with terminator")
        << QList<QByteArray>{"AAA\\n\\n\\n"} << QList<QByteArray>{"AAA"} << QByteArray();
    // These are three real line feed bytes, so the text stays pending as an unfinished message.
    QTest::newRow("real line feeds are not terminators")
        << QList<QByteArray>{"AAA\n\n\n"} << QList<QByteArray>{} << QByteArray("AAA\n\n\n");
}

void TestLanMessage::splitter()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, messages);
    QFETCH(QByteArray, pending);
    LanMessageSplitter splitter;
    QList<QByteArray> got;
    // One splitter takes all the reads of a row, so what is left over from one read carries into
    // the next.
    for (const QByteArray &read : reads)
        got += splitter.append(read);
    QCOMPARE(got, messages);
    QCOMPARE(splitter.pending(), pending);
}

void TestLanMessage::splitterSameAtEveryCut()
{
    const QByteArray t = LanMessage::terminator();
    // Before the x stand four backslash-n pairs in a row, one more than a terminator. The match
    // could therefore start at two places, and a splitter that resumes its search wrongly after a
    // cut would choose the other one.
    const QByteArray stream = LanMessage::reply(true) + t + LanMessage::heartbeatAnswer() + t
        + "\\n" + t + "x";
    LanMessageSplitter whole;
    const QList<QByteArray> expected = whole.append(stream);
    QCOMPARE(expected.size(), 3);
    // The cut runs from 1 to size - 1, so both halves hold at least one byte and each position
    // inside a terminator is tried.
    for (int cut = 1; cut < stream.size(); ++cut) {
        LanMessageSplitter s;
        QList<QByteArray> got = s.append(stream.left(cut));
        got += s.append(stream.mid(cut));
        QCOMPARE(got, expected);
    }
}

void TestLanMessage::splitterCapped()
{
    const QByteArray t = LanMessage::terminator();
    // 500 bytes against a cap of 100: the first message has to be dropped, and the short one after
    // it must still come through.
    const QByteArray stream = QByteArray(500, 'A') + t + "ok" + t;
    // The stream is 514 bytes long, so chunk 1000 hands it over in one read, while chunk 1 splits
    // the terminator at each of its bytes.
    for (int chunk : {1, 7, 64, 1000}) {
        LanMessageSplitter s(100);
        QList<QByteArray> got;
        for (int i = 0; i < stream.size(); i += chunk) {
            got += s.append(stream.mid(i, chunk));
            // The buffer may pass the cap by one read and one terminator: with chunk 7 that is 100
            // + 7 + 6 = 113 bytes.
            QVERIFY(s.bufferedBytes() <= 100 + chunk + int(t.size()));
        }
        QCOMPARE(got, QList<QByteArray>{"ok"});
        // An overlong message counts once, however many reads it took. Asking for the count resets
        // it, hence the 0 on the second call.
        QCOMPARE(s.takeOverflows(), 1);
        QCOMPARE(s.takeOverflows(), 0);
    }
}

void TestLanMessage::announce_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("ip");

    QTest::newRow("ours") << LanAnnounce::build("192.0.2.7") << true << "192.0.2.7";
    const QByteArray d = "{\"dealerType\":2,\"ip\":\"10.0.0.1\",\"port\":49111,\"type\":3}";
    QTest::newRow("hand-made, canonical") << envelope(d, md5(d)) << true << "10.0.0.1";
    // The MD5 is well formed but taken over the data plus one space.
    QTest::newRow("tampered verify") << envelope(d, md5(d + " ")) << false << "";
    QTest::newRow("heartbeat is no announce") << LanMessage::heartbeatAnswer() << false << "";
    // The verify string is correct here; the announcement is rejected for its dealerType of 1
    // instead of 2.
    const QByteArray dealer = "{\"dealerType\":1,\"ip\":\"10.0.0.1\",\"port\":49111,\"type\":3}";
    QTest::newRow("other dealer type") << envelope(dealer, md5(dealer)) << false << "";
    QTest::newRow("garbage") << QByteArray("hello") << false << "";
}

void TestLanMessage::announce()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(QString, ip);
    const LanAnnounce::Heard heard = LanAnnounce::parse(datagram);
    QCOMPARE(heard.valid, valid);
    // An announcement that is not valid leaves the ip empty, so a rejected address is not passed
    // on.
    QCOMPARE(heard.ip, ip);
    if (valid)
        QCOMPARE(heard.port, 49111);
    // Holds only for the "ours" row. Its first 60 bytes end right after the "type" key, which
    // shows the order of the members and the port without repeating the MD5.
    if (datagram == LanAnnounce::build("192.0.2.7"))
        QCOMPARE(QByteArray::fromBase64(datagram).left(60),
                 QByteArray("{\"data\":{\"dealerType\":2,\"ip\":\"192.0.2.7\",\"port\":49111,\"type\""));
}

// Nothing here uses an event loop, so no application object is made.
QTEST_APPLESS_MAIN(TestLanMessage)
#include "tst_lanmessage.moc"
