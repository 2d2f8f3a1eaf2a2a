/*
 * Checks the MQTT wire format and the cloud payloads inside it byte by byte, with no broker or
 * socket involved. Outgoing packets are built in a Frame by PacketCodec, written to a stream and
 * compared with hex literals. Incoming bytes go through FrameDecoder, which yields a header and
 * data, then through Frame's readers or PacketCodec::readPublish, which yield a Message.
 * CloudRequest's payloads and CloudReply's classification of answers are tested on top of that.
 * Each test builds its own frames and decoders, so no state passes from one test to the next.
 */
#include "cloud/CloudReply.h"
#include "cloud/CloudRequest.h"
#include "cloud/MqttFrame.h"
#include "cloud/MqttFrameDecoder.h"
#include "cloud/MqttPacketCodec.h"

#include <QDataStream>
#include <QThread>
#include <QtTest>

using namespace Mqtt;

namespace {
// fromHex skips characters that are not hex digits instead of failing, so a typing slip in a
// literal shows up as a wrong length or value in a later comparison.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Yields the packet exactly as writeTo puts it on a stream: header byte, length field, data. The
// tests index into this layout, with the header at offset 0 and the length field from offset 1.
QByteArray bytesOf(const Frame &frame)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    frame.writeTo(stream);
    return out;
}
}

// Plays both ends of the thread test: one instance emits carry, another, moved to a worker thread,
// receives it in take. The parameters are spelled Mqtt::Message in full because moc records type
// names as text, and that is the name the meta type is looked up by.
class MessageCarrier : public QObject
{
    Q_OBJECT
public:
    // Written in the worker thread and read by the test only after that thread has ended, so it
    // needs no lock.
    Message seen;
public slots:
    // Quitting the current thread's event loop is what lets the test's wait() return. It must come
    // after the copy, or the test could read the message too early.
    void take(Mqtt::Message message)
    {
        seen = message;
        QThread::currentThread()->quit();
    }
signals:
    void carry(Mqtt::Message message);
};

class TestMqttFrame : public QObject
{
    Q_OBJECT
private slots:
    void remainingLength_data();
    void remainingLength();
    void emptyPacketsAreTwoBytes_data();
    void emptyPacketsAreTwoBytes();
    void writeStringCountsUtf8Bytes_data();
    void writeStringCountsUtf8Bytes();
    void readersConsumeFromTheFront();
    void readersStopAtTheEnd_data();
    void readersStopAtTheEnd();
    void connectPacket_data();
    void connectPacket();
    void subscribeAndPublish();
    void receivedPublish_data();
    void receivedPublish();
    void decoderSplitsAndJoins_data();
    void decoderSplitsAndJoins();
    void decoderRejects_data();
    void decoderRejects();
    void decoderReadsPastOversizedPackets_data();
    void decoderReadsPastOversizedPackets();
    void messageCrossesThreads();
    void requestPayloads();
    void replies_data();
    void replies();
};

// The length field holds seven bits per byte, lowest group first, and the high bit says that
// another byte follows. 128 has low bits 0 and a remainder of 1, giving 80 01; 16383 fills two
// groups, giving ff 7f. The rows sit on both sides of each change in size. A length outside 0 to
// the maximum must encode to an empty array.
void TestMqttFrame::remainingLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("0") << 0 << hex("00");
    QTest::newRow("127, one byte") << 127 << hex("7f");
    QTest::newRow("128, two bytes") << 128 << hex("8001");
    QTest::newRow("16383, two bytes") << 16383 << hex("ff7f");
    QTest::newRow("16384, three bytes") << 16384 << hex("808001");
    QTest::newRow("2097151, three bytes") << 2097151 << hex("ffff7f");
    QTest::newRow("2097152, four bytes") << 2097152 << hex("80808001");
    QTest::newRow("maximum") << Frame::MaxRemainingLength << hex("ffffff7f");
    QTest::newRow("beyond the maximum") << Frame::MaxRemainingLength + 1 << QByteArray();
    QTest::newRow("negative") << -1 << QByteArray();
}

void TestMqttFrame::remainingLength()
{
    QFETCH(int, length);
    QFETCH(QByteArray, encoded);
    QCOMPARE(Frame::encodeLength(length), encoded);
    // Invalid lengths have no packet to build, and the longest rows would need huge buffers
    // (268435455 bytes for the maximum), so those rows check the encoding alone.
    if (length < 0 || length > 20000)
        return;
    // The written packet carries the same field, and the decoder reads it back.
    Frame frame(0x30, QByteArray(length, 'x'));
    const QByteArray bytes = bytesOf(frame);
    QCOMPARE(bytes.mid(1, encoded.size()), encoded);
    FrameDecoder decoder;
    QVERIFY(decoder.feed(bytes));
    quint8 header = 0;
    QByteArray data;
    QVERIFY(decoder.takeFrame(&header, &data));
    QCOMPARE(header, quint8(0x30));
    QCOMPARE(data.size(), length);
}

// A packet without data still carries its length byte: PINGREQ is c0 followed by 00, not c0 alone.
void TestMqttFrame::emptyPacketsAreTwoBytes_data()
{
    QTest::addColumn<int>("header");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("PINGREQ") << int(PINGREQ) << hex("c000");
    QTest::newRow("DISCONNECT") << int(DISCONNECT) << hex("e000");
}

void TestMqttFrame::emptyPacketsAreTwoBytes()
{
    QFETCH(int, header);
    QFETCH(QByteArray, bytes);
    QCOMPARE(bytesOf(Frame(quint8(header))), bytes);
}

// The 16-bit count in front of a string is in UTF-8 bytes, not characters: "é" is one character
// but two bytes, c3 a9, so its count is 0002. An empty string is still written, as a bare 0000.
void TestMqttFrame::writeStringCountsUtf8Bytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("e acute") << QStringLiteral("é") << hex("0002c3a9");
    QTest::newRow("empty") << QString() << hex("0000");
    QTest::newRow("ascii") << QStringLiteral("ab") << hex("00026162");
    QTest::newRow("chinese") << QStringLiteral("中") << hex("0003e4b8ad");
}

void TestMqttFrame::writeStringCountsUtf8Bytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    Frame frame(0x30);
    frame.writeString(text);
    // The raw data must be compared first, since readString consumes it from the same frame.
    QCOMPARE(frame.data(), bytes);
    QCOMPARE(frame.readString(), text);
    QVERIFY(!frame.isTruncated());
}

void TestMqttFrame::readersConsumeFromTheFront()
{
    // ffff is a legal value, so a reader's result alone cannot signal an error; isTruncated() is
    // what tells a real value from a failed read.
    Frame a(0x30, hex("00c8ffff"));
    QCOMPARE(a.readUInt16(), quint16(200));
    QCOMPARE(a.readUInt16(), quint16(65535));
    QVERIFY(!a.isTruncated());

    Frame b(0x30, hex("0003") + QByteArray("abcREST"));
    QCOMPARE(b.readString(), QStringLiteral("abc"));
    // After a read, data() holds just the unread rest: the count 0003 and "abc" are gone.
    QCOMPARE(b.data(), QByteArray("REST"));

    // A string longer than MQTT's 16-bit count is cut at a whole character.
    Frame c(0x30);
    // U+4E2D takes three bytes in UTF-8, so 40000 of them need 120000 bytes, while the count can
    // express 65535 at most, which is 21845 whole characters.
    c.writeString(QString(40000, QChar(0x4E2D)));
    // The casts matter where char is signed: a byte such as ff would otherwise become -1 and spoil
    // the combined count.
    const int count = (quint8(c.data().at(0)) << 8) | quint8(c.data().at(1));
    QCOMPARE(count, c.data().size() - 2);
    // A remainder here would mean that the cut fell inside a three-byte character and left invalid
    // UTF-8 at the end.
    QCOMPARE(count % 3, 0);
    QVERIFY(count <= 0xFFFF);
}

void TestMqttFrame::readersStopAtTheEnd_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reader");
    QTest::newRow("uint16 from one byte") << hex("01") << "uint16";
    QTest::newRow("byte from nothing") << QByteArray() << "byte";
    QTest::newRow("string count only half") << hex("00") << "string";
    QTest::newRow("string count beyond the data") << hex("00c8616263") << "string";
    QTest::newRow("string count 65535, 3 bytes") << hex("ffff616263") << "string";
}

// A failed read returns zero or an empty string, sets the truncated flag and uses up what was
// left. With 00c8616263 the count asks for 200 bytes and three exist: the result is empty, not
// "abc", and no bytes remain for a later reader to misread.
void TestMqttFrame::readersStopAtTheEnd()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reader);
    Frame frame(0x30, data);
    if (reader == QLatin1String("uint16"))
        QCOMPARE(frame.readUInt16(), quint16(0));
    else if (reader == QLatin1String("byte"))
        QCOMPARE(frame.readByte(), quint8(0));
    else
        QCOMPARE(frame.readString(), QString());
    QVERIFY(frame.isTruncated());
    QCOMPARE(frame.remainingBytes(), 0);
}

// The fixed start is the count 0006, "MQIsdp" and protocol level 3. Then come the flags, the
// keepalive 012c (300 seconds) and the strings. The flags are 80 for a user, 40 for a password and
// 02 for a clean session, so all three together give c2. A missing user or password loses both its
// flag and its string; an empty one in its place would shift the fields after it.
void TestMqttFrame::connectPacket_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray head = hex("00064d5149736470") + hex("03");
    const QByteArray id = hex("0002") + "id";
    QTest::newRow("clean, user and password: C2")
        << "u" << "pw" << true
        << QByteArray(head + hex("c2012c") + id + hex("0001") + "u" + hex("0002") + "pw");
    QTest::newRow("no account: 02, no strings")
        << QString() << QString() << true << QByteArray(head + hex("02012c") + id);
    QTest::newRow("password only: 42") << QString() << "pw" << true
                                       << QByteArray(head + hex("42012c") + id + hex("0002")
                                                     + "pw");
    QTest::newRow("not clean, user only: 80")
        << "u" << QString() << false << QByteArray(head + hex("80012c") + id + hex("0001") + "u");
}

void TestMqttFrame::connectPacket()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, clean);
    QFETCH(QByteArray, expected);
    ConnectOptions options;
    options.clientId = QStringLiteral("id");
    options.username = user;
    options.password = password;
    options.cleanSession = clean;
    options.keepalive = 300;
    Frame frame(PacketCodec::ConnectHeader);
    PacketCodec::buildConnect(frame, options);
    const QByteArray bytes = bytesOf(frame);
    // Type 1 in the high half and 2 in the low half; this pins the value of ConnectHeader as sent.
    QCOMPARE(quint8(bytes.at(0)), quint8(0x12));
    // One length byte is enough because the expected data stays below 128 bytes; the first row has
    // 9 + 1 + 2 + 4 + 3 + 4 = 23. The data therefore starts at offset 2.
    QCOMPARE(bytes.mid(1, 1), Frame::encodeLength(expected.size()));
    QCOMPARE(bytes.mid(2), expected);
}

void TestMqttFrame::subscribeAndPublish()
{
    Frame subscribe(PacketCodec::SubscribeHeader);
    // The data is the packet identifier 0001, the counted topic and the requested QoS 00: 2 + 4 +
    // 1 = 7 bytes. The identifier is the argument 1, the QoS the final 0.
    PacketCodec::buildSubscribe(subscribe, 1, QStringLiteral("ab"), 0);
    QCOMPARE(bytesOf(subscribe), hex("82070001000261620" "0"));

    Frame publish(PacketCodec::publishHeader(Message(0, QStringLiteral("ab"), "xyz")));
    PacketCodec::buildPublish(publish, Message(0, QStringLiteral("ab"), "xyz"));
    QCOMPARE(bytesOf(publish), hex("30070002616278797a"));

    // QoS 1 with retain and dup: flags in the header, an identifier after the topic.
    const Message flagged(7, QStringLiteral("ab"), "z", 1, true, true);
    // The header is 30 for PUBLISH plus 08 for dup, 02 for QoS 1 and 01 for retain, which makes
    // 3b. The identifier 0007 appears because the QoS is above 0; the QoS 0 packet before it has
    // none.
    Frame qos1(PacketCodec::publishHeader(flagged));
    PacketCodec::buildPublish(qos1, flagged);
    QCOMPARE(bytesOf(qos1), hex("3b0700026162000" "77a"));
}

// QoS is taken from bits 1 and 2 of the header: 32 gives 1 and 36 gives the reserved 3. The
// 200-byte topic has the count 00c8, whose low byte is above 7f and would turn negative as a
// signed char. In the rejected rows the columns after "ok" are mere fillers.
void TestMqttFrame::receivedPublish_data()
{
    QTest::addColumn<int>("header");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("qos");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("topicLength");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("qos 0") << 0x30 << QByteArray(hex("00026162") + "xyz") << true << 0 << 0 << 2
                           << QByteArray("xyz");
    QTest::newRow("qos 1 carries an id")
        << 0x32 << QByteArray(hex("000161") + hex("0102") + "p") << true << 1 << 0x0102 << 1
        << QByteArray("p");
    QTest::newRow("topic of 200 bytes")
        << 0x30 << QByteArray(hex("00c8") + QByteArray(200, 't') + "pay") << true << 0 << 0
        << 200 << QByteArray("pay");
    QTest::newRow("topic longer than the packet")
        << 0x30 << QByteArray(hex("00c8") + "short") << false << 0 << 0 << 0 << QByteArray();
    QTest::newRow("qos 1 without an id")
        << 0x32 << QByteArray(hex("000161") + hex("01")) << false << 1 << 0 << 0 << QByteArray();
    QTest::newRow("qos 3 is reserved") << 0x36 << QByteArray(hex("000161")) << false << 0 << 0
                                       << 0 << QByteArray();
}

void TestMqttFrame::receivedPublish()
{
    QFETCH(int, header);
    QFETCH(QByteArray, data);
    QFETCH(bool, ok);
    Frame frame(quint8(header), data);
    Message message;
    QCOMPARE(PacketCodec::readPublish(frame, &message), ok);
    if (!ok)
        return;
    QFETCH(int, qos);
    QFETCH(int, id);
    QFETCH(int, topicLength);
    QFETCH(QByteArray, payload);
    QCOMPARE(int(message.qos()), qos);
    QCOMPARE(int(message.id()), id);
    QCOMPARE(message.topic().size(), topicLength);
    QCOMPARE(message.payload(), payload);
}

// The second column says how many packets must be complete after each read, so a decoder that
// delivers too early or too late fails even if its final list is right. The nine PUBLISH bytes are
// cut after 1 and after 5, giving 0, 0 and 1 packets.
void TestMqttFrame::decoderSplitsAndJoins_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<int>>("framesAfterRead");
    QTest::addColumn<QList<QByteArray>>("frames");
    const QByteArray publish = hex("300700026162") + "xyz";
    QTest::newRow("PINGRESP alone") << QList<QByteArray>{hex("d000")} << QList<int>{1}
                                    << QList<QByteArray>{hex("d0")};
    QTest::newRow("PUBLISH in three reads")
        << QList<QByteArray>{publish.left(1), publish.mid(1, 4), publish.mid(5)}
        << QList<int>{0, 0, 1} << QList<QByteArray>{hex("30") + hex("00026162") + "xyz"};
    QTest::newRow("two packets in one read")
        << QList<QByteArray>{hex("d000") + publish} << QList<int>{2}
        << QList<QByteArray>{hex("d0"), hex("30") + hex("00026162") + "xyz"};
    // 200 bytes of data: the length field is C8 01, split between two reads.
    const QByteArray big = hex("30c801") + hex("0002") + "ab" + QByteArray(196, 'p');
    // The first read ends on c8, whose high bit promises another length byte. The decoder has to
    // wait for 01 before it knows the size: 0x48 + 1 * 128 = 200.
    QTest::newRow("length field split across reads")
        << QList<QByteArray>{big.left(2), big.mid(2, 1), big.mid(3)} << QList<int>{0, 0, 1}
        << QList<QByteArray>{hex("30") + big.mid(3)};
}

void TestMqttFrame::decoderSplitsAndJoins()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<int>, framesAfterRead);
    QFETCH(QList<QByteArray>, frames);
    FrameDecoder decoder;
    QList<QByteArray> seen;
    for (int i = 0; i < reads.size(); ++i) {
        QVERIFY(decoder.feed(reads.at(i)));
        quint8 header = 0;
        QByteArray data;
        int n = 0;
        // One read can complete several packets, so the decoder is drained until it has nothing
        // more to give.
        while (decoder.takeFrame(&header, &data)) {
            seen << (QByteArray(1, char(header)) + data);
            ++n;
        }
        QCOMPARE(n, framesAfterRead.at(i));
    }
    QCOMPARE(seen, frames);
    QCOMPARE(decoder.pendingBytes(), 0);
}

// MQTT allows at most four length bytes, so a fourth one with its high bit set makes the stream
// unreadable. In the second row a 5-byte packet exceeds the cap of 4 and is dropped first; the bad
// length behind it must still be noticed in the same feed.
void TestMqttFrame::decoderRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("five length bytes") << hex("30ffffffff01");
    QTest::newRow("five length bytes after a dropped packet")
        << hex("3005") + QByteArray(5, 'x') + hex("30ffffffff01");
}

void TestMqttFrame::decoderRejects()
{
    QFETCH(QByteArray, bytes);
    FrameDecoder decoder(4);
    QVERIFY(!decoder.feed(bytes));
    QVERIFY(decoder.hasError());
    quint8 header = 0;
    QByteArray data;
    QVERIFY(!decoder.takeFrame(&header, &data));
    // After a reset (a new connection) the decoder works again.
    decoder.reset();
    QVERIFY(decoder.feed(hex("d000")));
    QVERIFY(decoder.takeFrame(&header, &data));
}

// Unlike a malformed length, an oversized packet has a known end, so the decoder can skip it and
// carry on. The cap counts the data without header and length field: with a cap of 100, a packet
// of 100 data bytes is kept although it takes 102 on the wire.
void TestMqttFrame::decoderReadsPastOversizedPackets_data()
{
    QTest::addColumn<int>("cap");
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("dropped");
    const QByteArray ping = hex("d000");
    const QByteArray small = hex("300700026162") + "xyz";
    const QByteArray over100 = hex("3064") + QByteArray(100, 'o');
    QTest::newRow("one over the cap, whole") << 64 << over100 + ping << 1000 << QList<int>{100};
    QTest::newRow("one over the cap, a byte at a time")
        << 64 << over100 + small + ping << 1 << QList<int>{100};
    QTest::newRow("two in a row, in reads of seven")
        << 64 << over100 + over100 + small + ping << 7 << QList<int>{100, 100};
    QTest::newRow("at the cap is kept")
        << 100 << hex("3064") + hex("0002") + "ab" + QByteArray(96, 'k') + ping << 13
        << QList<int>{};
    // 2 MiB + 1 announced against the program's own cap of 1 MiB.
    QTest::newRow("over 1 MiB")
        << int(Mqtt::Frame::MaxPacketSize) << hex("3081808001") + QByteArray(2097153, 'x') + ping
        << 65536 << QList<int>{2097153};
    // Only the five bytes of header and length are fed, so the drop has to be reported as soon as
    // the length is known, not once the body has passed.
    QTest::newRow("largest legal length")
        << int(Mqtt::Frame::MaxPacketSize) << hex("30ffffff7f") << 65536
        << QList<int>{268435455};
}

// Feeds the stream in pieces of "step" bytes and drains packets and drops after each piece. The
// limit on pending bytes is the cap, up to 5 bytes of header and length, and one read: with a cap
// of 64 and single bytes that is 70, too little to hold the 100-byte packet.
void TestMqttFrame::decoderReadsPastOversizedPackets()
{
    QFETCH(int, cap);
    QFETCH(QByteArray, stream);
    QFETCH(int, step);
    QFETCH(QList<int>, dropped);
    FrameDecoder decoder(cap);
    QList<QByteArray> seen;
    QList<int> droppedSeen;
    for (int at = 0; at < stream.size(); at += step) {
        QVERIFY(decoder.feed(stream.mid(at, step)));
        quint8 header = 0;
        QByteArray data;
        while (decoder.takeFrame(&header, &data))
            seen << QByteArray(1, char(header)) + data;
        // Taking the sizes must also clear them; otherwise the byte-at-a-time row would collect
        // the same 100 again after every later byte.
        droppedSeen += decoder.takeDroppedSizes();
        // An oversized packet is never held.
        QVERIFY(decoder.pendingBytes() <= cap + 5 + step);
    }
    QCOMPARE(droppedSeen, dropped);
    QVERIFY(!decoder.hasError());
    // The closing ping is recognised only if skipping stopped exactly at the end of the dropped
    // packet; one byte off and its header would be misread.
    if (stream.endsWith(hex("d000"))) {
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), hex("d0"));
        QCOMPARE(decoder.pendingBytes(), 0);
    }
    if (stream.contains("xyz"))
        QVERIFY(seen.contains(hex("30") + hex("00026162") + "xyz"));
}

void TestMqttFrame::messageCrossesThreads()
{
    Message::registerMetaType();
    // A queued signal copies its arguments through the meta type system, which needs the type
    // registered. Both names have to lead to the same type id.
    QVERIFY(QMetaType::type("Mqtt::Message") != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type("QMQTT_Message"), QMetaType::type("Mqtt::Message"));

    // The explicit size 5 is needed because the payload starts with a zero byte, at which a plain
    // C string would end. The non-ASCII topic and the non-default QoS and flags would expose a
    // field lost in the copy.
    const Message sent(513, QStringLiteral("topic/é"), QByteArray("\x00\x01pay", 5), 2, true,
                       true);
    QThread worker;
    MessageCarrier receiver;
    // Once the receiver belongs to the worker, the signal is queued rather than called directly. A
    // direct call would run take in the test's thread, quit the wrong thread and leave the wait
    // below to time out.
    receiver.moveToThread(&worker);
    MessageCarrier sender;
    connect(&sender, &MessageCarrier::carry, &receiver, &MessageCarrier::take);
    worker.start();
    // Emitting before the worker's event loop is up is fine: the queued event stays with the
    // receiver until the loop runs.
    emit sender.carry(sent);
    QVERIFY(worker.wait(5000));
    QCOMPARE(receiver.seen, sent);
}

// QDataStream writes a QString as a big-endian 32-bit byte count followed by UTF-16, two bytes per
// unit here. The command's count 00000026 is 38 bytes, so the id's count starts at 4 + 38 = 42 and
// the code's at 42 + 4 + 56 = 102.
void TestMqttFrame::requestPayloads()
{
    const QString id = CloudRequest::clientIdFor(QStringLiteral("KR0000000000123456"));
    QCOMPARE(id, QStringLiteral("velqor_mqtt_brenvik_M_123456"));
    const QByteArray verify = CloudRequest::loginVerifyPayload(id, QStringLiteral("8421"));
    QVERIFY(verify.startsWith(hex("00000026004300") + "M" + hex("00") + "D" + hex("00") + "_"
                              + hex("00") + "L"));
    // count of the id: 28 code units, 56 bytes; then the code: 4 units, 8 bytes.
    QCOMPARE(verify.mid(42, 4), hex("00000038"));
    // Without a length, mid() runs to the end, so this also proves that nothing follows the code.
    QCOMPARE(verify.mid(42 + 4 + 56), hex("000000080038003400320031"));

    const QByteArray json("{ \"a\" : 1 }");
    const QByteArray upload = CloudRequest::patientInfoPayload(id, json);
    QVERIFY(upload.startsWith(hex("0000001e0043")));
    // The JSON goes in as a QByteArray: its count 0b is 11 plain bytes, not doubled as in the
    // UTF-16 strings.
    QCOMPARE(upload.right(json.size() + 4), hex("0000000b") + json);

    const Message message = CloudRequest::message(upload);
    QCOMPARE(message, Message(0, QStringLiteral("velqor_mqtt_server"), upload, 0, false, false));
}

// The verification answers must match to the byte, so one trailing blank makes them Unknown. An
// upload answer is recognised by its start, and its key is the last ten bytes of the payload,
// which for the bare 15-byte word is part of the word itself. A notice needs one of the two result
// commands and its fields; without panelindex it is Unknown.
void TestMqttFrame::replies_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("verify success") << QByteArray("CMD_LOGINPSD_VERIFY_SUCCESS")
                                    << int(CloudReply::VerifySuccess) << QString();
    QTest::newRow("verify fail") << QByteArray("CMD_LOGINPSD_VERIFY_FAIL")
                                 << int(CloudReply::VerifyFail) << QString();
    QTest::newRow("success with a trailing blank is nothing")
        << QByteArray("CMD_LOGINPSD_VERIFY_SUCCESS ") << int(CloudReply::Unknown) << QString();
    QTest::newRow("upload acknowledged") << QByteArray("CMD_PATIENTINFO1700000000")
                                         << int(CloudReply::UploadAck) << "1700000000";
    QTest::newRow("bare upload word gives its last ten bytes")
        << QByteArray("CMD_PATIENTINFO") << int(CloudReply::UploadAck) << "ATIENTINFO";
    const QByteArray notice(R"({"cmdtype":"CMD_QCRESULT","machineid":"123456",)"
                            R"("chkdatetime":1700000000,"panelid":3,"panellot":"L1",)"
                            R"("panelindex":2})");
    QTest::newRow("QC notice") << notice << int(CloudReply::ResultNotice) << QString();
    // replace() edits in place, so these rows work on a copy and leave the shared notice intact
    // for the rows after them.
    QTest::newRow("sample notice")
        << QByteArray(notice).replace("CMD_QCRESULT", "CMD_CHKRESULT")
        << int(CloudReply::ResultNotice) << QString();
    QTest::newRow("notice without panelindex")
        << QByteArray(notice).replace(R"(,"panelindex":2)", "") << int(CloudReply::Unknown)
        << QString();
    QTest::newRow("other cmdtype") << QByteArray(notice).replace("CMD_QCRESULT", "CMD_OTHER")
                                   << int(CloudReply::Unknown) << QString();
    QTest::newRow("broken JSON") << QByteArray("{\"cmdtype\":") << int(CloudReply::Unknown)
                                 << QString();
    QTest::newRow("JSON array") << QByteArray("[1,2]") << int(CloudReply::Unknown) << QString();
}

void TestMqttFrame::replies()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, kind);
    QFETCH(QString, key);
    const CloudReply reply = CloudReply::classify(payload);
    QCOMPARE(int(reply.kind), kind);
    // Compared for every kind, so a key left set on anything but an upload answer fails too.
    QCOMPARE(reply.uploadKey, key);
    if (kind == CloudReply::ResultNotice)
        QCOMPARE(reply.notice, QJsonDocument::fromJson(payload).object());
}

// Runs the private slots in declaration order, taking rows for a test from the slot of the same
// name ending in _data. The moc include below is needed because classes with Q_OBJECT are defined
// in this source file.
QTEST_GUILESS_MAIN(TestMqttFrame)
#include "tst_mqttframe.moc"
