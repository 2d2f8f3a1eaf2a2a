#include "foundation/AppSetting.h"
#include "links/LISComInterface.h"

#include "MessageBoxCatcher.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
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
}

void tst_LISComInterface::cleanup()
{
    LISComInterface::instance()->close();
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
    // The port says so and logs why; the window that asked shows the box (the LIS dialog).
    MessageBoxCatcher boxes;
    LISComInterface *lis = LISComInterface::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS: port .*no-such-port.* not opened"));
    QVERIFY(!lis->open(m_dir->filePath("no-such-port")));
    QVERIFY(!lis->isOpen());
    QCOMPARE(boxes.count(), 0);
    QCOMPARE(LISComInterface::openFailedText(), QString("打开LIS串口失败"));
}

void tst_LISComInterface::stalledReaderDoesNotHang()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(200);
    QVERIFY(lis->open(pty.slaveName()));

    // Far more than the line holds while nobody reads it. Queuing returns at once; the frame
    // is dropped once the line has taken nothing for the write time-out.
    const QByteArray huge(4 * 1024 * 1024, 'x');
    const quint64 droppedBefore = lis->droppedFrames();
    QElapsedTimer elapsed;
    elapsed.start();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS port: a message of .* dropped"));
    const LISComInterface::Ticket ticket = lis->queueFrame(huge);
    QVERIFY(ticket);
    QVERIFY2(elapsed.elapsed() < 1000, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(outcomeOf(ticket), 0);
    QCOMPARE(lis->droppedFrames(), droppedBefore + 1);
    QCOMPARE(lis->pendingFrames(), 0);
    QVERIFY(lis->isOpen());

    // The reader wakes up: what was dropped stays dropped, the next message arrives whole.
    pty.read(500);
    QVERIFY(lis->queueFrame("MSH|next\r"));
    const QByteArray after = pty.read(3000);
    QVERIFY(after.endsWith(framed("MSH|next\r")));
    QVERIFY(after.size() < huge.size());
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
    // A reader that has stopped while records keep coming: each frame the line cannot take is
    // dropped and counted within the time-out, the ones behind it are not held up for good,
    // and once the reader reads again a frame arrives whole.
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    lis->setWriteTimeout(150);
    QVERIFY(lis->open(pty.slaveName()));
    QSignalSpy dropped(lis, &LISComInterface::frameDropped);
    QSignalSpy sent(lis, &LISComInterface::frameSent);
    const quint64 before = lis->droppedFrames();
    QList<LISComInterface::Ticket> stalled;
    for (int i = 0; i < 3; ++i) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("LIS port: a message of .* dropped"));
        stalled << lis->queueFrame(QByteArray(256 * 1024, char('a' + i)));
    }
    const LISComInterface::Ticket last = lis->queueFrame("MSH|last\r");
    QCOMPARE(lis->pendingFrames(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(dropped.size(), 3, 10000);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(dropped.at(i).at(0).value<LISComInterface::Ticket>(), stalled.at(i));
    QCOMPARE(lis->droppedFrames(), before + 3);
    const QByteArray arrived = pty.read(3000);
    QVERIFY(arrived.endsWith(framed("MSH|last\r")));
    QTRY_COMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).at(0).value<LISComInterface::Ticket>(), last);
    QCOMPARE(lis->pendingFrames(), 0);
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

QTEST_MAIN(tst_LISComInterface)
#include "tst_liscominterface.moc"
