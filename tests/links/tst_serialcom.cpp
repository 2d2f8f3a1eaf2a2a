/*
 * Drives SerialCom over pseudo-terminals: the test plays the device at one end of a PtyPair while
 * the link opens the other end by name. What the device writes comes back as signals or as records
 * in a RecordingSink, and what the link sends is read off the line and compared byte for byte.
 * Opening a link sends an 11-byte greeting, so tests that compare later output read it away first.
 * Bytes reach the link through the event loop, which is why the checks after a write poll with
 * QTRY macros or wait in a read.
 */
#include "foundation/AppSetting.h"
#include "links/SerialCom.h"
#include "links/SerialMessage.h"

#include "LinkTestSupport.h"
#include "PtyPair.h"
#include "RecordText.h"
#include "TestWorkDir.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// The machine number is fixed to A1B2C3 because the acknowledgements in the tests must name the
// same machine to retire an entry. The check time tells entries apart.
QVariantMap entry(qint64 checkTime, const QString &name = QStringLiteral("Li"))
{
    return QVariantMap{{"name", name}, {"id", "P1"}, {"age", "30"}, {"sex", "male"},
                       {"division", "d"}, {"office", "o"}, {"machineid", "A1B2C3"},
                       {"chkdatetime", checkTime}};
}

// Terminal settings belong to the device, not to a descriptor, so a second open of the slave sees
// the speed the link has set. If the open fails, t stays zeroed and the speed reads as 0, which no
// row of baudRate_data expects.
speed_t slaveSpeed(const QString &slave)
{
    const int fd = ::open(slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    tcgetattr(fd, &t);
    ::close(fd);
    return cfgetospeed(&t);
}
}

class TestSerialCom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void greetsAndRecognisesAnswer();
    void refusesLisPort();
    void baudRate_data();
    void baudRate();
    void recordSplitAtEveryByte();
    void severalRecordsAfterGarbageForwardedBeforeImport();
    void recordReadOnceForTheLisAndTheImport();
    void acknowledgementChain();
    void acknowledgementForOtherEntryDoesNotAdvance();
    void unacknowledgedUploadSentAgain();
    void resendRequestBytes();
    void pacingHoldsWritesWhileOtherLinkBusy();
    void ownTrafficDoesNotHoldBack();
    void heldWriteDiesWithLink();

private:
    // A pointer, so that init() can give each test, and each row of a data-driven test, a new
    // directory.
    TestWorkDir *m_dir = nullptr;
};

void TestSerialCom::init()
{
    m_dir = new TestWorkDir;
    AppSetting::instance().open();
}

void TestSerialCom::cleanup()
{
    delete m_dir;
    m_dir = nullptr;
}

void TestSerialCom::greetsAndRecognisesAnswer()
{
    PtyPair pty;
    SerialCom link;
    QSignalSpy device(&link, &SerialCom::analyzerIdentified);
    QVERIFY(link.openCom(pty.slaveName()));
    // 11 is the length of MSG_CONNECT.
    QCOMPARE(pty.read(2000, 11), QByteArray("MSG_CONNECT"));
    // Sending the greeting does not make the link busy; received bytes do, as the pacing test
    // shows.
    QVERIFY(!link.isBusy());
    // The bytes after the answer belong to no message and must not disturb the recognition.
    pty.write(helloAnswer("A1B2C3") + "tail");
    QTRY_COMPARE(device.count(), 1);
    QCOMPARE(device.first().at(0).toString(), pty.slaveName());
    QCOMPARE(device.first().at(1).toString(), QStringLiteral("A1B2C3"));
    QCOMPARE(link.machineId(), QStringLiteral("A1B2C3"));
}

void TestSerialCom::refusesLisPort()
{
    PtyPair pty;
    // The port has to be named as the LIS port before openCom(), which is where the refusal
    // happens.
    AppSetting::instance().setLisCom(pty.slaveName());
    SerialCom link;
    QVERIFY(!link.openCom(pty.slaveName()));
    QVERIFY(!link.isOpen());
    // A refused port must not even get the greeting, since the LIS would read it as data.
    QCOMPARE(pty.read(300), QByteArray());
}

// An unset rate and an unusable one fall back differently: nothing stored gives 115200, while a
// stored value that is not offered, or is no number, gives 9600.
void TestSerialCom::baudRate_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("speed");
    QTest::newRow("default 115200") << QString() << int(B115200);
    QTest::newRow("57600") << "57600" << int(B57600);
    QTest::newRow("19200") << "19200" << int(B19200);
    QTest::newRow("4800 is not offered: 9600") << "4800" << int(B9600);
    QTest::newRow("garbage: 9600") << "fast" << int(B9600);
}

void TestSerialCom::baudRate()
{
    QFETCH(QString, setting);
    QFETCH(int, speed);
    // The empty row writes nothing, so the built-in default is what gets tested. The setting must
    // be in place before the port is opened.
    if (!setting.isEmpty())
        AppSetting::instance().setBaudRate(setting);
    PtyPair pty;
    SerialCom link;
    QVERIFY(link.openCom(pty.slaveName()));
    QCOMPARE(int(slaveSpeed(pty.slaveName())), speed);
}

void TestSerialCom::recordSplitAtEveryByte()
{
    const QByteArray stream = framed("MSH|^~\\&|1|\xd5\xc5|");
    PtyPair pty;
    RecordingSink sink;
    SerialCom link;
    QVERIFY(link.openCom(pty.slaveName()));
    pty.read(1000, 11);
    // The stream has 17 bytes, 14 of record and 3 of framing, so the cuts run from 1 to 16 and
    // each adds one stored record.
    for (int cut = 1; cut < stream.size(); ++cut) {
        pty.write(stream.left(cut));
        // Wait until the first part has been read on its own.
        QTRY_VERIFY(link.framer().bufferedBytes() == cut || sink.stored.size() == cut);
        // The record is complete at the 0x1C, so with just the final 0x0D missing it is already
        // stored. At every earlier cut the count is still that of the previous rounds, cut - 1.
        const bool endSeen = cut == stream.size() - 1;
        QCOMPARE(sink.stored.size(), endSeen ? cut : cut - 1);
        pty.write(stream.mid(cut));
        QTRY_COMPARE(sink.stored.size(), cut);
    }
    QTextCodec *gb = QTextCodec::codecForName("GB2312");
    // One of the cuts falls between 0xD5 and 0xC5, the two bytes of one character. Decoding must
    // wait for the whole record, or that character would be lost.
    QCOMPARE(sink.stored.last(), gb->toUnicode("MSH|^~\\&|1|\xd5\xc5|"));
    QCOMPARE(sink.stored.count(sink.stored.last()), stream.size() - 1);
}

void TestSerialCom::severalRecordsAfterGarbageForwardedBeforeImport()
{
    PtyPair analyzer;
    PtyPair lisPty;
    RecordingSink sink(lisPty.slaveName());
    SerialCom link;
    QSignalSpy arriving(&link, &SerialCom::recordArrived);
    QVERIFY(link.openCom(analyzer.slaveName()));
    analyzer.read(1000, 11);
    // The literal is split after \x1C because a hex escape takes in all hex digits that follow,
    // and the E of END is one.
    analyzer.write("\x1C" "END_END garbage" + framed("MSH|one") + framed("MSH|two"));
    QTRY_COMPARE(sink.stored.size(), 2);
    QCOMPARE(sink.stored, (QStringList{"MSH|one", "MSH|two"}));
    // The order is per record: the first is forwarded and stored before the second is forwarded.
    QCOMPARE(sink.events, (QStringList{"lis:MSH|one", "store:MSH|one",
                                       "lis:MSH|two", "store:MSH|two"}));
    QCOMPARE(arriving.count(), 2);
    // Two records of 7 bytes with 3 framing bytes each make 20: the LIS gets the framing as well.
    QCOMPARE(lisPty.read(2000, 20), QByteArray(framed("MSH|one") + framed("MSH|two")));
}

void TestSerialCom::recordReadOnceForTheLisAndTheImport()
{
    // The record is decoded from GB2312 and keyed once: the LIS forward gets the bytes as
    // they came and the sample they name, the import the same record.
    PtyPair analyzer;
    RecordingSink sink;
    SerialCom link;
    QVERIFY(link.openCom(analyzer.slaveName()));
    analyzer.read(1000, 11);
    RecordText text;
    text.set(12, "KV0000000000A1B2C3").set(25, QString::fromUtf8("张三"));
    text.set(58, "20240614094107").addResult(1, "ALT", "20", "U/L", "0-40");
    const QByteArray bytes = QTextCodec::codecForName("GB2312")->fromUnicode(text.text());
    const ReceivedRecord *forwarded = nullptr;
    const ReceivedRecord *stored = nullptr;
    QByteArray forwardedBytes;
    QString storedText;
    // The addresses are kept just to be compared below, while bytes and text are copied during the
    // call, so nothing here needs the record to outlive it.
    sink.watch = [&](const ReceivedRecord &record, bool lis) {
        (lis ? forwarded : stored) = &record;
        if (lis)
            forwardedBytes = record.bytes();
        else
            storedText = record.text();
    };
    analyzer.write(framed(bytes));
    QTRY_COMPARE(sink.stored.size(), 1);
    QCOMPARE(sink.events, (QStringList{"lis:" + QString::fromLatin1(bytes.left(12)),
                                       "store:" + text.text().left(12)}));
    QCOMPARE(forwardedBytes, bytes);
    QCOMPARE(storedText, text.text());
    // 1718329267 is 01:41:07 UTC, which is the 09:41:07 set in field 58 taken as a UTC+8 clock
    // time. The machine number is the end of the text set in field 12.
    const SampleKey key{1718329267, QStringLiteral("A1B2C3")};
    QCOMPARE(sink.forwardedKeys, QList<SampleKey>{key});
    QCOMPARE(sink.storedKeys, QList<SampleKey>{key});
    QVERIFY(forwarded);
    // Equal addresses show that one object went to both receivers, not two equal ones.
    QCOMPARE(stored, forwarded);
}

void TestSerialCom::acknowledgementChain()
{
    PtyPair pty;
    SerialCom link;
    QSignalSpy acks(&link, &SerialCom::updateAccess);
    QVERIFY(link.openCom(pty.slaveName()));
    pty.read(1000, 11);
    const QList<QVariantMap> entries{entry(1700000000, QStringLiteral("王")), entry(1700000500)};
    link.queueUpdate(entries);
    const QByteArray first = SerialMessage::upload(entries.at(0));
    const QByteArray second = SerialMessage::upload(entries.at(1));
    // QVariantMap sorts by key, so "age" comes first whatever order entry() lists the fields in.
    QVERIFY(first.startsWith("MSG_M_UPDATEHEAD{ \"age\" : "));
    QCOMPARE(pty.read(2000, first.size()), first);
    pty.write(ackFor("A1B2C3", 1700000000));
    // The second upload leaves after the first has been acknowledged; until then it waits in the
    // queue.
    QCOMPARE(pty.read(2000, second.size()), second);
    QCOMPARE(acks.count(), 1);
    QCOMPARE(acks.first().first().toString(), QStringLiteral("1700000000"));
    pty.write(ackFor("A1B2C3", 1700000500));
    QTRY_COMPARE(acks.count(), 2);
    QVERIFY(link.pendingUploads().isEmpty());
    QCOMPARE(pty.read(300), QByteArray());
}

void TestSerialCom::acknowledgementForOtherEntryDoesNotAdvance()
{
    PtyPair pty;
    SerialCom link;
    QSignalSpy acks(&link, &SerialCom::updateAccess);
    QVERIFY(link.openCom(pty.slaveName()));
    pty.read(1000, 11);
    link.queueUpdate({entry(1700000000), entry(1700000500)});
    // Takes the first upload off the line, so that the silence checked below is about new bytes.
    pty.read(2000, int(SerialMessage::upload(entry(1700000000)).size()));
    // A late acknowledgement of the second entry retires that one, not the one in flight.
    pty.write(ackFor("A1B2C3", 1700000500));
    QTRY_COMPARE(acks.count(), 1);
    QCOMPARE(link.pendingUploads().size(), 1);
    QCOMPARE(link.pendingUploads().current().value("chkdatetime").toLongLong(), 1700000000);
    QCOMPARE(pty.read(300), QByteArray());
    // And one from another machine retires nothing.
    pty.write(ackFor("ZZZZZZ", 1700000000));
    // The signal is emitted for the foreign machine too, so updateAccess alone does not mean that
    // an entry was retired.
    QTRY_COMPARE(acks.count(), 2);
    QCOMPARE(link.pendingUploads().size(), 1);
}

void TestSerialCom::unacknowledgedUploadSentAgain()
{
    PtyPair pty;
    SerialCom link;
    link.setUploadResendMs(150);
    QVERIFY(link.openCom(pty.slaveName()));
    pty.read(1000, 11);
    link.queueUpdate({entry(1700000000)});
    const QByteArray upload = SerialMessage::upload(entry(1700000000));
    QCOMPARE(pty.read(2000, upload.size()), upload);
    QCOMPARE(pty.read(3000, upload.size()), upload);
    pty.write(ackFor("A1B2C3", 1700000000));
    QTRY_VERIFY(link.pendingUploads().isEmpty());
    // Another copy may have gone out between the second read and the acknowledgement. It is
    // drained here, so the 400 ms of silence, more than two resend intervals, covers the time
    // after the acknowledgement.
    pty.read(100);
    QCOMPARE(pty.read(400), QByteArray());
}

void TestSerialCom::resendRequestBytes()
{
    PtyPair pty;
    SerialCom link;
    QVERIFY(link.openCom(pty.slaveName()));
    pty.read(1000, 11);
    // The two times span a day less one second (86399 s). The request is 16 bytes of prefix, two
    // times of 10 digits and an underscore, 37 in all.
    link.writeCom(SerialMessage::resendRequest(1700000000, 1700086399));
    QCOMPARE(pty.read(2000, 37), QByteArray("MSG_M_TIMESTAMP_1700000000_1700086399"));
}

void TestSerialCom::pacingHoldsWritesWhileOtherLinkBusy()
{
    const int window = 400;
    PtyPair a;
    PtyPair b;
    SerialCom linkA;
    SerialCom linkB;
    for (SerialCom *link : {&linkA, &linkB}) {
        link->setBusyWindowMs(window);
        link->setRetryMs(50);
    }
    QVERIFY(linkA.openCom(a.slaveName()));
    QVERIFY(linkB.openCom(b.slaveName()));
    a.read(1000, 11);
    b.read(1000, 11);
    QVERIFY(!linkA.isBusy() && !linkB.isBusy());

    QElapsedTimer sinceB;
    // Started before the byte is written, so the measured time cannot come out shorter than the
    // busy window that the byte opens.
    sinceB.start();
    b.write("x");
    // Until linkB has read the byte it is not busy, and linkA would write at once instead of
    // holding back.
    QTRY_VERIFY(linkB.isBusy());
    linkA.writeCom("first");
    linkA.writeCom("second");
    QCOMPARE(linkA.deferredWrites(), 2);
    const QByteArray got = a.read(3000, 11);
    // Held writes keep their order and go out without anything between them: 5 + 6 = 11 bytes.
    QCOMPARE(got, QByteArray("firstsecond"));
    QVERIFY2(sinceB.elapsed() >= window, qPrintable(QString::number(sinceB.elapsed())));
    QCOMPARE(linkA.deferredWrites(), 0);
    // A held write must leave the queue once sent, or a later retry would repeat it.
    QCOMPARE(a.read(300), QByteArray());
}

void TestSerialCom::ownTrafficDoesNotHoldBack()
{
    PtyPair a;
    PtyPair b;
    SerialCom linkA;
    SerialCom linkB;
    // The window is far longer than the 2500 ms allowed below, so a write held back by the link's
    // own traffic would fail the test.
    linkA.setBusyWindowMs(5000);
    linkB.setBusyWindowMs(5000);
    QVERIFY(linkA.openCom(a.slaveName()));
    QVERIFY(linkB.openCom(b.slaveName()));
    a.read(1000, 11);
    a.write("x");
    QTRY_VERIFY(linkA.isBusy());
    QElapsedTimer clock;
    clock.start();
    linkA.writeCom("now");
    QCOMPARE(linkA.deferredWrites(), 0);
    QCOMPARE(a.read(2000, 3), QByteArray("now"));
    QVERIFY(clock.elapsed() < 2500);
}

void TestSerialCom::heldWriteDiesWithLink()
{
    PtyPair a;
    PtyPair b;
    // On the heap, so that it can be deleted while linkB is still busy and the write is still
    // held.
    auto *linkA = new SerialCom;
    SerialCom linkB;
    linkA->setRetryMs(20);
    linkB.setBusyWindowMs(300);
    QVERIFY(linkA->openCom(a.slaveName()));
    QVERIFY(linkB.openCom(b.slaveName()));
    a.read(1000, 11);
    b.write("x");
    QTRY_VERIFY(linkB.isBusy());
    linkA->writeCom("held");
    QCOMPARE(linkA->deferredWrites(), 1);
    delete linkA;
    // The retry belonged to the link; nothing reaches the line after it is gone.
    QCOMPARE(a.read(700), QByteArray());
}

// The links need an event loop for incoming bytes and retries, so the test runs with a
// QCoreApplication.
QTEST_GUILESS_MAIN(TestSerialCom)
#include "tst_serialcom.moc"
