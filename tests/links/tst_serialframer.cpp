/*
 * Feeds byte streams to SerialFramer and compares the messages it cuts out: hello answers, records
 * and acknowledgements. The framer keeps unfinished input between calls of feed(), so the same
 * stream must give the same messages however it is divided. Tables of streams cover stray
 * terminators, frames cut short by others and mixed traffic, and further tests cover split points,
 * the optional 0x0D and the buffer cap. No port or event loop is involved, as feed() returns its
 * messages directly.
 */
#include "links/SerialFramer.h"

#include <QtTest>

using Message = SerialFramer::Message;
// Needed for the list to serve as a test data column, which stores its values in QVariant.
Q_DECLARE_METATYPE(QList<SerialFramer::Message>)

namespace {
// 0x0B opens a record, 0x1C 0x0D closes it: frame("R1") is the 5 bytes 0B 52 31 1C 0D.
QByteArray frame(const QByteArray &record)
{
    return '\x0B' + record + "\x1C\x0D";
}

Message record(const QByteArray &bytes)
{
    Message m;
    m.type = Message::Record;
    m.record = bytes;
    return m;
}

Message hello(const QString &machine)
{
    Message m;
    m.type = Message::Hello;
    m.machineId = machine;
    return m;
}

Message ack(const QString &machine, const QString &time)
{
    Message m;
    m.type = Message::Acknowledgement;
    m.machineId = machine;
    m.checkTime = time;
    return m;
}

// One framer takes all the chunks, so what is left over from one feed is there for the next. chunk
// must be above 0, or the loop would not advance; the last chunk may be shorter.
QList<Message> feedInChunks(const QByteArray &stream, int chunk, int cap = SerialFramer::DefaultCap)
{
    SerialFramer framer(cap);
    QList<Message> all;
    for (int i = 0; i < stream.size(); i += chunk)
        all += framer.feed(stream.mid(i, chunk));
    return all;
}
}

class TestSerialFramer : public QObject
{
    Q_OBJECT
private slots:
    void cuts_data();
    void cuts();
    void sameResultAtEverySplitPoint_data();
    void sameResultAtEverySplitPoint();
    void byteAfterEndKeptUnlessCarriageReturn();
    void overlongFrameDroppedAndBufferCapped();
    void incompleteFrameWaits();
};

void TestSerialFramer::cuts_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<Message>>("expected");

    QTest::newRow("hello answer")
        << QByteArray("MSG_CONNECTA1B2C3END") << QList<Message>{hello("A1B2C3")};
    // The machine number is the six characters after MSG_CONNECT; what follows is skipped up to
    // END.
    QTest::newRow("hello answer with extra bytes before END")
        << QByteArray("MSG_CONNECTA1B2C3_v2.1_END") << QList<Message>{hello("A1B2C3")};
    // The search for END has to start behind the six characters, otherwise this number would be
    // cut to "X".
    QTest::newRow("machine number spelling END")
        << QByteArray("MSG_CONNECTXENDXXEND") << QList<Message>{hello("XENDXX")};
    QTest::newRow("hello and record in one read: both")
        << QByteArray("MSG_CONNECTA1B2C3END" + frame("MSH|1"))
        << QList<Message>{hello("A1B2C3"), record("MSH|1")};
    QTest::newRow("two records in one read")
        << QByteArray(frame("MSH|1") + frame("MSH|2"))
        << QList<Message>{record("MSH|1"), record("MSH|2")};
    // The length is given because the literal begins with a zero byte, where a plain conversion
    // would stop. The 11 bytes include the literal's own terminating zero.
    QTest::newRow("garbage before record")
        << QByteArray(QByteArray("\x00\xff garbage", 11) + frame("MSH|1"))
        << QList<Message>{record("MSH|1")};
    // Terminators with no open frame are skipped and must not swallow the start of the record
    // behind them.
    QTest::newRow("stray 0x1C, END and _END ahead of a record")
        << QByteArray("\x1C" "END_END\x1C\x0D" + frame("MSH|1") + frame("MSH|2"))
        << QList<Message>{record("MSH|1"), record("MSH|2")};
    QTest::newRow("stray END ahead of a hello")
        << QByteArray("ENDEND MSG_CONNECTQ1W2E3END")
        << QList<Message>{hello("Q1W2E3")};
    QTest::newRow("stray _END ahead of an acknowledgement")
        << QByteArray("_END_ENDMSG_M_UPDATE_A1B2C3_1700000000_END")
        << QList<Message>{ack("A1B2C3", "1700000000")};
    QTest::newRow("two acknowledgements in one read: both")
        << QByteArray("MSG_M_UPDATE_A1B2C3_1700000000_ENDMSG_M_UPDATE_A1B2C3_1700000001_END")
        << QList<Message>{ack("A1B2C3", "1700000000"), ack("A1B2C3", "1700000001")};
    // The 0x0D is optional, so a record counts as finished at its 0x1C.
    QTest::newRow("record without 0x0D, next frame right after")
        << QByteArray("\x0BMSH|1\x1C\x0BMSH|2\x1C")
        << QList<Message>{record("MSH|1"), record("MSH|2")};
    // A 0x0B inside an open record starts afresh: the part before it is discarded, not joined to
    // the new record.
    QTest::newRow("record cut off by a new record start")
        << QByteArray("\x0BMSH|cut" + frame("MSH|whole"))
        << QList<Message>{record("MSH|whole")};
    // The record start gives up the unfinished hello for good, so the END behind the record
    // completes nothing.
    QTest::newRow("hello cut off by a record")
        << QByteArray("MSG_CONNECTA1" + frame("MSH|1") + "END")
        << QList<Message>{record("MSH|1")};
    QTest::newRow("END inside a record does not end a stray hello")
        << QByteArray("MSG_CONNECT" + frame("MSH|END|x"))
        << QList<Message>{record("MSH|END|x")};
    QTest::newRow("record holds GB2312 bytes unchanged")
        << QByteArray(frame("PID|\xd5\xc5\xc8\xfd|"))
        << QList<Message>{record("PID|\xd5\xc5\xc8\xfd|")};
    // Nothing stands between the prefix and _END, so there is neither machine nor time to report
    // and the frame yields no message.
    QTest::newRow("acknowledgement too short for a check time")
        << QByteArray("MSG_M_UPDATE__END") << QList<Message>{};
    QTest::newRow("mixed stream in order")
        << QByteArray("MSG_CONNECTA1B2C3END" + frame("R1")
                      + "MSG_M_UPDATE_A1B2C3_1700000000_END" + frame("R2"))
        << QList<Message>{hello("A1B2C3"), record("R1"), ack("A1B2C3", "1700000000"),
                          record("R2")};
}

void TestSerialFramer::cuts()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<Message>, expected);
    SerialFramer framer;
    const QList<Message> got = framer.feed(stream);
    // Comparing the sizes first ends the test on a mismatch, which keeps at(i) in range below.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(got.at(i) == expected.at(i), qPrintable(QString::number(i)));
}

void TestSerialFramer::sameResultAtEverySplitPoint_data()
{
    QTest::addColumn<QByteArray>("stream");
    // Five messages come out: the hello, MSH|1|2, the acknowledgement, MSH|3 and MSH|4. The
    // unfinished MSG_CONNECTA1 is dropped when the last record starts.
    QTest::newRow("everything")
        << QByteArray("xxMSG_CONNECTA1B2C3ENDjunk" + frame("MSH|1|2")
                      + "\x1C_ENDMSG_M_UPDATE_A1B2C3_1700000000_END" + frame("MSH|3")
                      + "MSG_CONNECTA1" + frame("MSH|4"));
}

void TestSerialFramer::sameResultAtEverySplitPoint()
{
    QFETCH(QByteArray, stream);
    const QList<Message> whole = feedInChunks(stream, int(stream.size()));
    QCOMPARE(whole.size(), 5);
    // A new framer per cut keeps leftovers of one round out of the next. The cuts fall inside
    // prefixes, terminators and machine numbers alike.
    for (int cut = 1; cut < stream.size(); ++cut) {
        SerialFramer framer;
        QList<Message> got = framer.feed(stream.left(cut));
        got += framer.feed(stream.mid(cut));
        QVERIFY2(got == whole, qPrintable(QStringLiteral("split at %1").arg(cut)));
    }
    // Chunks of 1 and 7 bytes spread a message over many feeds, which a single cut cannot do.
    QVERIFY(feedInChunks(stream, 1) == whole);
    QVERIFY(feedInChunks(stream, 7) == whole);
}

void TestSerialFramer::byteAfterEndKeptUnlessCarriageReturn()
{
    SerialFramer framer;
    // The record is handed over at 0x1C, before it is known whether a 0x0D follows.
    QCOMPARE(framer.feed("\x0BR1\x1C").size(), 1);
    // The 0x0B right after 0x1C starts the next record; it must not be eaten as the 0x0D.
    const QList<Message> next = framer.feed("\x0BR2\x1C\x0D");
    QCOMPARE(next.size(), 1);
    QCOMPARE(next.first().record, QByteArray("R2"));
    // Here the 0x0D did follow and was consumed with its frame, so nothing stays buffered.
    QCOMPARE(framer.bufferedBytes(), 0);
}

void TestSerialFramer::overlongFrameDroppedAndBufferCapped()
{
    const int cap = 256;
    const QByteArray longRecord(1000, 'A');
    const QByteArray stream = frame(longRecord) + frame("short");
    // The stream is 1011 bytes long. Chunks of 1 to 100 reach the cap of 256 in mid-record, while
    // 5000 delivers the overlong frame complete in one call, and it must be dropped all the same.
    for (int chunk : {1, 10, 100, 5000}) {
        SerialFramer framer(cap);
        QList<Message> got;
        for (int i = 0; i < stream.size(); i += chunk) {
            got += framer.feed(stream.mid(i, chunk));
            QVERIFY(framer.bufferedBytes() <= cap);
        }
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().record, QByteArray("short"));
        // The frame counts once, however many feeds its remaining bytes arrive in.
        QCOMPARE(framer.droppedFrames(), 1);
    }
    // The default cap is one MiB.
    SerialFramer framer;
    QCOMPARE(framer.cap(), 1024 * 1024);
    framer.feed('\x0B' + QByteArray(2 * 1024 * 1024, 'B'));
    QVERIFY(framer.bufferedBytes() <= 1024 * 1024);
    // The 0x1C ends the oversized record that was being skipped; the one message returned is the
    // record after it.
    QCOMPARE(framer.feed("\x1C" + frame("after")).size(), 1);
}

void TestSerialFramer::incompleteFrameWaits()
{
    SerialFramer framer;
    QVERIFY(framer.feed("MSG_CONNECTA1B2").isEmpty());
    // The split falls inside END, so a partial terminator has to be kept until its last byte
    // arrives.
    QVERIFY(framer.feed("C3EN").isEmpty());
    const QList<Message> done = framer.feed("D");
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().machineId, QStringLiteral("A1B2C3"));
    SerialFramer records;
    QVERIFY(records.feed("\x0BMSH|1|").isEmpty());
    QVERIFY(records.feed("2|3").isEmpty());
    const QList<Message> got = records.feed("\x1C\x0D");
    QCOMPARE(got.size(), 1);
    // The three feeds are joined without a gap, and the framing bytes are not part of the record.
    QCOMPARE(got.first().record, QByteArray("MSH|1|2|3"));
}

QTEST_APPLESS_MAIN(TestSerialFramer)
#include "tst_serialframer.moc"
