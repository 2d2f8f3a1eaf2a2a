#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "links/LISComInterface.h"
#include "links/RecordFields.h"

#include "LogCapture.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// The LIS port against a real pseudo-terminal: the test reads the LIS side of the line.
class tst_LISComInterface : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void baudRate_data();
    void baudRate();
    void frameReachesTheLis();
    void closedPortSendsNothing();
    void secondOpenKeepsTheFirstPort();
    void openFailureWarns();
    void stalledReaderDoesNotHang();
    void vanishedReaderFails();
    void lisInputIsDrained();
    void queuedFramesLeaveInOrder();
    void stalledLineDropsWhatWaitedTooLong();
    void closeDropsWhatIsQueued();
    void stalledReaderLosesNothing_data();
    void stalledReaderLosesNothing();
    void undeliveredCountsUntilTheNextDelivery();

private:
    std::unique_ptr<TestWorkDir> m_dir;
};

namespace {
speed_t lineSpeed(const QString &slaveName)
{
    const int fd = ::open(slaveName.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(fd, &t);
    ::close(fd);
    return cfgetospeed(&t);
}

QByteArray framed(const QByteArray &message)
{
    return QByteArray(1, '\x0B') + message + QByteArray("\x1C\x0D", 2);
}

// The fate the port told for `ticket`, waiting for it from the event loop: 1 sent, 0 dropped,
// -1 not told within `ms`.
int outcomeOf(LISComInterface::Ticket ticket, int ms = 10000)
{
    LISComInterface *lis = LISComInterface::instance();
    int result = -1;
    QEventLoop loop;
    auto sent = QObject::connect(lis, &LISComInterface::frameSent, &loop,
                                 [&](LISComInterface::Ticket t) {
                                     if (t == ticket) {
                                         result = 1;
                                         loop.quit();
                                     }
                                 });
    auto dropped = QObject::connect(lis, &LISComInterface::frameDropped, &loop,
                                    [&](LISComInterface::Ticket t) {
                                        if (t == ticket) {
                                            result = 0;
                                            loop.quit();
                                        }
                                    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(sent);
    QObject::disconnect(dropped);
    return result;
}

// Queues and waits for the outcome the way a caller in the GUI thread learns it.
bool sendAndWait(const QByteArray &message)
{
    const LISComInterface::Ticket ticket = LISComInterface::instance()->queueFrame(message);
    return ticket && outcomeOf(ticket) == 1;
}
}

void tst_LISComInterface::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    LISComInterface::instance()->setWriteTimeout(2000);
    // The port's time-outs pass only when a test moves the clock: a loaded machine that is
    // slow to serve the line never turns into a dropped frame.
    ClockTimer::drive(true, 1000000);
}

void tst_LISComInterface::cleanup()
{
    LISComInterface::instance()->close();
    QCoreApplication::processEvents();
    ClockTimer::drive(false);
    Clock::setFixedNow(QDateTime());
    m_dir.reset();
}

void tst_LISComInterface::baudRate_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("rate");
    QTest::addColumn<uint>("speed");
    QTest::newRow("115200") << "115200" << 115200 << uint(B115200);
    QTest::newRow("57600") << "57600" << 57600 << uint(B57600);
    QTest::newRow("38400") << "38400" << 38400 << uint(B38400);
    QTest::newRow("19200") << "19200" << 19200 << uint(B19200);
    QTest::newRow("9600") << "9600" << 9600 << uint(B9600);
    QTest::newRow("4800 is not offered") << "4800" << 115200 << uint(B115200);
    QTest::newRow("empty") << "" << 115200 << uint(B115200);
    QTest::newRow("blank around") << " 9600" << 115200 << uint(B115200);
}

void tst_LISComInterface::baudRate()
{
    QFETCH(QString, setting);
    QFETCH(int, rate);
    QFETCH(uint, speed);
    QCOMPARE(LISComInterface::baudRateOf(setting), rate);

    PtyPair pty;
    QVERIFY(pty.isValid());
    AppSetting::instance().setLisBaud(setting);
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(pty.slaveName()));
    QCOMPARE(uint(lineSpeed(pty.slaveName())), speed);
}

void tst_LISComInterface::frameReachesTheLis()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(pty.slaveName()));
    QVERIFY(lis->isOpen());
    const QByteArray message("MSH|^~\\&|1|RavelleM|\r\xD5\xC5\xC8\xFD|\r");
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    const LISComInterface::Ticket first = lis->queueFrame(message);
    const LISComInterface::Ticket second = lis->queueFrame(QByteArray());
    QVERIFY(first && second && first != second);
    const QByteArray expected = framed(message) + framed(QByteArray());
    QCOMPARE(pty.read(3000, expected.size()), expected);
    QTRY_COMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).at(0).value<LISComInterface::Ticket>(), first);
    QCOMPARE(sent.at(1).at(0).value<LISComInterface::Ticket>(), second);
    // Nothing else follows.
    QCOMPARE(pty.read(150), QByteArray());
}

void tst_LISComInterface::closedPortSendsNothing()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(!lis->isOpen());
    QCOMPARE(lis->queueFrame("MSH|never opened\r"), LISComInterface::Ticket(0));

    QVERIFY(lis->open(pty.slaveName()));
    lis->close();
    QVERIFY(!lis->isOpen());
    QCOMPARE(lis->queueFrame("MSH|closed again\r"), LISComInterface::Ticket(0));
    QCOMPARE(pty.read(200), QByteArray());
}

void tst_LISComInterface::secondOpenKeepsTheFirstPort()
{
    PtyPair first;
    PtyPair second;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(first.slaveName()));
    QVERIFY(lis->open(second.slaveName()));
    QVERIFY(sendAndWait("A"));
    QCOMPARE(first.read(3000, 4), framed("A"));
    QCOMPARE(second.read(150), QByteArray());
}

void tst_LISComInterface::openFailureWarns()
{
    // The port says so and logs why; the window that asked shows the box (the LIS dialog:
    // tests/links/ui/tst_lisseldialog counts exactly one). The port cannot show one: its
    // layer links no widgets, and the test_links test holds this test to the same.
    LISComInterface *lis = LISComInterface::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS: port .*no-such-port.* not opened"));
    QVERIFY(!lis->open(m_dir->filePath("no-such-port")));
    QVERIFY(!lis->isOpen());
    QCOMPARE(LISComInterface::openFailedText(), QString("打开LIS串口失败"));
}

void tst_LISComInterface::stalledReaderDoesNotHang()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(200);
    QVERIFY(lis->open(pty.slaveName()));

    // Far more than the line holds while nobody reads it. Queuing returns at once; the frame
    // on the line is never cut, however long the reader sleeps: only the one behind it is
    // dropped once the line has taken nothing for the write time-out.
    const QByteArray huge(4 * 1024 * 1024, 'x');
    const quint64 droppedBefore = lis->droppedFrames();
    QElapsedTimer elapsed;
    elapsed.start();
    const LISComInterface::Ticket ticket = lis->queueFrame(huge);
    QVERIFY(ticket);
    QVERIFY2(elapsed.elapsed() < 1000, qPrintable(QString::number(elapsed.elapsed())));
    QTest::qWait(100);
    Clock::advanceMonotonic(10000);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message of .* dropped"));
    const LISComInterface::Ticket behind = lis->queueFrame("MSH|behind\r");
    Clock::advanceMonotonic(250);
    QCOMPARE(outcomeOf(behind), 0);
    QCOMPARE(lis->droppedFrames(), droppedBefore + 1);
    QCOMPARE(lis->pendingFrames(), 1);
    QVERIFY(lis->isOpen());

    // The reader wakes up: the frame arrives whole, and the next one right behind it.
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    QCOMPARE(pty.read(60000, framed(huge).size()), framed(huge));
    QTRY_COMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).at(0).value<LISComInterface::Ticket>(), ticket);
    QVERIFY(lis->queueFrame("MSH|next\r"));
    QCOMPARE(pty.read(3000), framed("MSH|next\r"));
}

void tst_LISComInterface::vanishedReaderFails()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(500);
    QVERIFY(lis->open(pty.slaveName()));
    pty.closeMaster();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port.*"));
    const LISComInterface::Ticket ticket = lis->queueFrame("MSH|nobody there\r");
    // Either the port has found the line gone and closed (nothing queued), or the frame is
    // told dropped.
    if (ticket)
        QCOMPARE(outcomeOf(ticket, 5000), 0);
    QCOMPARE(lis->pendingFrames(), 0);
}

void tst_LISComInterface::lisInputIsDrained()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(pty.slaveName()));
    // The LIS talks far more than any buffer holds; the port keeps reading it away, so the
    // LIS is never blocked and our own message still leaves.
    const QByteArray chatter(4096, 'a');
    qint64 sent = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (sent < 2 * 1024 * 1024 && elapsed.elapsed() < 20000) {
        const ssize_t n = ::write(pty.masterFd(), chatter.constData(), size_t(chatter.size()));
        if (n > 0)
            sent += n;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCOMPARE(sent, qint64(2 * 1024 * 1024));
    QVERIFY(lis->queueFrame("MSH|ack ignored\r"));
    QCOMPARE(pty.read(3000, 19), framed("MSH|ack ignored\r"));
}

void tst_LISComInterface::queuedFramesLeaveInOrder()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(pty.slaveName()));
    QByteArray expected;
    QList<LISComInterface::Ticket> tickets;
    for (int i = 0; i < 20; ++i) {
        const QByteArray message = "MSH|" + QByteArray::number(i) + '|' + QByteArray(300, 'r');
        tickets << lis->queueFrame(message);
        expected += framed(message);
    }
    // All queued at once, nothing left yet: the caller never waited for the line.
    QCOMPARE(lis->pendingFrames(), 20);
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    QCOMPARE(pty.read(10000, expected.size()), expected);
    QTRY_COMPARE(sent.size(), 20);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(sent.at(i).at(0).value<LISComInterface::Ticket>(), tickets.at(i));
}

void tst_LISComInterface::stalledLineDropsWhatWaitedTooLong()
{
    // A reader that has stopped while records keep coming: the frame on the line waits for
    // it, each frame behind it is dropped and counted once the line has taken nothing for
    // the time-out, and once the reader reads again the frame on the line arrives whole.
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(150);
    QVERIFY(lis->open(pty.slaveName()));
    QSignalSpy dropped(lis, &LISComInterface::frameDropped);
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    const quint64 before = lis->droppedFrames();
    const QByteArray onLine(256 * 1024, 'a');
    const LISComInterface::Ticket first = lis->queueFrame(onLine);
    QList<LISComInterface::Ticket> behind;
    for (int i = 1; i < 3; ++i) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("LIS port: a message of .* dropped"));
        behind << lis->queueFrame(QByteArray(256 * 1024, char('a' + i)));
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message of .* dropped"));
    behind << lis->queueFrame("MSH|last\r");
    QCOMPARE(lis->pendingFrames(), 4);
    QTest::qWait(50);
    Clock::advanceMonotonic(100);
    QCoreApplication::processEvents();
    QCOMPARE(dropped.size(), 0);
    Clock::advanceMonotonic(100);
    QTRY_COMPARE(dropped.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(dropped.at(i).at(0).value<LISComInterface::Ticket>(), behind.at(i));
    QCOMPARE(lis->droppedFrames(), before + 3);
    QCOMPARE(lis->pendingFrames(), 1);
    QCOMPARE(pty.read(10000, framed(onLine).size()), framed(onLine));
    QTRY_COMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).at(0).value<LISComInterface::Ticket>(), first);
    QCOMPARE(lis->pendingFrames(), 0);
    QCOMPARE(pty.read(200), QByteArray());
}

void tst_LISComInterface::closeDropsWhatIsQueued()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(pty.slaveName()));
    QSignalSpy dropped(lis, &LISComInterface::frameDropped);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message of .* closed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message of .* closed"));
    const LISComInterface::Ticket a = lis->queueFrame(QByteArray(512 * 1024, 'a'));
    const LISComInterface::Ticket b = lis->queueFrame("MSH|b\r");
    lis->close();
    QCOMPARE(lis->pendingFrames(), 0);
    QTRY_COMPARE(dropped.size(), 2);
    QCOMPARE(dropped.at(0).at(0).value<LISComInterface::Ticket>(), a);
    QCOMPARE(dropped.at(1).at(0).value<LISComInterface::Ticket>(), b);
}

namespace {
// What the LIS read, cut into frames; false when anything between or inside them is not a
// whole frame (a cut frame, a byte between frames, a start byte inside a frame).
bool splitFrames(const QByteArray &bytes, QList<QByteArray> *messages)
{
    int at = 0;
    while (at < bytes.size()) {
        if (bytes.at(at) != '\x0B')
            return false;
        const int end = bytes.indexOf("\x1C\x0D", at + 1);
        if (end < 0)
            return false;
        const QByteArray message = bytes.mid(at + 1, end - at - 1);
        if (message.contains('\x0B'))
            return false;
        *messages << message;
        at = end + 2;
    }
    return true;
}

void readAvailable(int fd, QByteArray *into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        into->append(buffer, int(n));
    }
}

// Serves the event loop until the line has taken what it will (nothing moved for 20 ms).
void letTheLineTake(int fd, bool reading, QByteArray *into, const QSignalSpy &sent)
{
    QElapsedTimer quiet;
    quiet.start();
    int lastSent = -1;
    int lastSize = -1;
    while (quiet.elapsed() < 20) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (reading)
            readAvailable(fd, into);
        if (sent.size() != lastSent || into->size() != lastSize) {
            lastSent = sent.size();
            lastSize = into->size();
            quiet.restart();
        }
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, 2);
    }
}
}

void tst_LISComInterface::stalledReaderLosesNothing_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("frameBytes");
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("resumeAt");
    QTest::addColumn<bool>("drops");
    // A record every 50 ms; the write time-out is 100 ms.
    QTest::newRow("records of 2.5 kB, the LIS sleeps 4 s") << 100 << 2500 << 10 << 90 << true;
    QTest::newRow("records larger than the line holds") << 40 << 20000 << 5 << 30 << true;
    QTest::newRow("the LIS sleeps from the first record") << 40 << 2500 << 0 << 30 << true;
    QTest::newRow("a nap shorter than the time-out") << 30 << 20000 << 10 << 12 << false;
    QTest::newRow("the LIS reads only once the analyzer is done")
        << 100 << 2500 << 10 << 100 << true;
}

void tst_LISComInterface::stalledReaderLosesNothing()
{
    // The LIS stops reading while records keep coming, then reads again: every record either
    // reached the LIS whole, or was dropped, counted and logged with its sample; none is
    // both, none vanishes, and the LIS never reads a cut frame.
    QFETCH(int, frames);
    QFETCH(int, frameBytes);
    QFETCH(int, stopAt);
    QFETCH(int, resumeAt);
    QFETCH(bool, drops);
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(100);
    QVERIFY(lis->open(pty.slaveName()));
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    QSignalSpy dropped(lis, &LISComInterface::frameDropped);
    const quint64 droppedBefore = lis->droppedFrames();
    LogCapture log;

    const qint64 firstCheck = 1718331630;
    QHash<LISComInterface::Ticket, int> indexOf;
    QByteArray arrived;
    for (int i = 0; i < frames; ++i) {
        QByteArray message = "MSH|" + QByteArray::number(i) + '|';
        message += QByteArray(frameBytes - message.size() - 1, char('a' + i % 26)) + '\r';
        const LISComInterface::Ticket ticket =
            lis->queueFrame(message, SampleKey{firstCheck + i * 60, QStringLiteral("A1B2C3")});
        QVERIFY(ticket);
        indexOf.insert(ticket, i);
        const bool reading = i < stopAt || i >= resumeAt;
        letTheLineTake(pty.masterFd(), reading, &arrived, sent);
        Clock::advanceMonotonic(50);
    }
    // The reader stays awake until every frame's fate is told.
    QElapsedTimer waited;
    waited.start();
    while (sent.size() + dropped.size() < frames && waited.elapsed() < 60000)
        letTheLineTake(pty.masterFd(), true, &arrived, sent);
    letTheLineTake(pty.masterFd(), true, &arrived, sent);
    QCOMPARE(sent.size() + dropped.size(), frames);

    QList<QByteArray> messages;
    QVERIFY2(splitFrames(arrived, &messages), "the LIS read something that is not whole frames");
    QList<int> arrivedIndexes;
    for (const QByteArray &m : messages)
        arrivedIndexes << m.split('|').value(1).toInt();
    QList<int> sentIndexes;
    for (const QList<QVariant> &signal : sent)
        sentIndexes << indexOf.value(signal.at(0).value<LISComInterface::Ticket>());
    QCOMPARE(arrivedIndexes, sentIndexes);

    QSet<int> droppedIndexes;
    for (const QList<QVariant> &signal : dropped)
        droppedIndexes << indexOf.value(signal.at(0).value<LISComInterface::Ticket>());
    QCOMPARE(droppedIndexes.size(), dropped.size());
    QCOMPARE(lis->droppedFrames() - droppedBefore, quint64(dropped.size()));
    for (int i : droppedIndexes) {
        QVERIFY(!sentIndexes.contains(i));
        const QString time = QDateTime::fromSecsSinceEpoch(firstCheck + i * 60,
                                                           RecordFields::recordZone())
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QRegularExpression named(
            QStringLiteral("LIS port: a message of .*analyzer A1B2C3, checked %1.* dropped")
                .arg(QRegularExpression::escape(time)));
        QCOMPARE(log.warnings(named).size(), 1);
    }
    // The nap decides whether anything had to go; whatever came once the LIS read again
    // arrived.
    QCOMPARE(!droppedIndexes.isEmpty(), drops);
    QVERIFY(sentIndexes.contains(frames - 1));
    QCOMPARE(lis->pendingFrames(), 0);
    // The status line's count: what the LIS still lacks stands until a frame queued after
    // the last drop was taken whole (the frames that waited behind the stall do not count).
    QCOMPARE(lis->undeliveredFrames(), resumeAt >= frames ? int(dropped.size()) : 0);
    // A record that comes once the LIS reads again clears it.
    const QByteArray next = "MSH|next\r";
    QVERIFY(lis->queueFrame(next));
    QCOMPARE(pty.read(10000, framed(next).size()), framed(next));
    QTRY_COMPARE(lis->undeliveredFrames(), 0);
}

void tst_LISComInterface::undeliveredCountsUntilTheNextDelivery()
{
    // What the main window's status line shows: how many frames were dropped, and since when;
    // it clears when a frame queued after the last drop is taken whole.
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(100);
    QVERIFY(lis->open(pty.slaveName()));
    QCOMPARE(lis->undeliveredFrames(), 0);
    QVERIFY(!lis->undeliveredSince().isValid());
    QSignalSpy changed(lis, &LISComInterface::deliveryChanged);
    const QDateTime stallAt(QDate(2024, 6, 14), QTime(9, 41, 7));
    Clock::setFixedNow(stallAt);

    const QByteArray onLine(64 * 1024, 'a');
    QVERIFY(lis->queueFrame(onLine));
    QTest::qWait(50);
    QVERIFY(lis->queueFrame("MSH|one\r", SampleKey{1718331630, QStringLiteral("A1B2C3")}));
    QVERIFY(lis->queueFrame("MSH|two\r"));
    Clock::advanceMonotonic(150);
    Clock::setFixedNow(stallAt.addSecs(60));
    QVERIFY(lis->queueFrame("MSH|three\r"));
    Clock::advanceMonotonic(150);
    QTRY_COMPARE(changed.size(), 3);
    QCOMPARE(lis->undeliveredFrames(), 3);
    QCOMPARE(lis->undeliveredSince(), stallAt);

    // The frame that held the line up arrives: the three are still missing at the LIS.
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    QCOMPARE(pty.read(10000, framed(onLine).size()), framed(onLine));
    QTRY_COMPARE(sent.size(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(changed.size(), 3);
    QCOMPARE(lis->undeliveredFrames(), 3);
    QCOMPARE(lis->undeliveredSince(), stallAt);

    // The next frame, queued once they were dropped, is taken whole: the line works again.
    QVERIFY(lis->queueFrame("MSH|four\r"));
    QCOMPARE(pty.read(10000, framed("MSH|four\r").size()), framed("MSH|four\r"));
    QTRY_COMPARE(changed.size(), 4);
    QCOMPARE(lis->undeliveredFrames(), 0);
    QVERIFY(!lis->undeliveredSince().isValid());
}

QTEST_GUILESS_MAIN(tst_LISComInterface)
#include "tst_liscominterface.moc"
