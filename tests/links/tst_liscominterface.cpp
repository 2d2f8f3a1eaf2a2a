#include "foundation/AppSetting.h"
#include "links/LISComInterface.h"

#include "MessageBoxCatcher.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QRegularExpression>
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
    QVERIFY(lis->writeFramed(message));
    QVERIFY(lis->writeFramed(QByteArray()));
    const QByteArray expected = framed(message) + framed(QByteArray());
    QCOMPARE(pty.read(3000, expected.size()), expected);
    // Nothing else follows.
    QCOMPARE(pty.read(150), QByteArray());
}

void tst_LISComInterface::closedPortSendsNothing()
{
    PtyPair pty;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(!lis->isOpen());
    QVERIFY(!lis->writeFramed("MSH|never opened\r"));

    QVERIFY(lis->open(pty.slaveName()));
    lis->close();
    QVERIFY(!lis->isOpen());
    QVERIFY(!lis->writeFramed("MSH|closed again\r"));
    QCOMPARE(pty.read(200), QByteArray());
}

void tst_LISComInterface::secondOpenKeepsTheFirstPort()
{
    PtyPair first;
    PtyPair second;
    LISComInterface *lis = LISComInterface::instance();
    QVERIFY(lis->open(first.slaveName()));
    QVERIFY(lis->open(second.slaveName()));
    QVERIFY(lis->writeFramed("A"));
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

    // Far more than the line holds while nobody reads it.
    const QByteArray huge(4 * 1024 * 1024, 'x');
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!lis->writeFramed(huge));
    QVERIFY2(elapsed.elapsed() < 10000, qPrintable(QString::number(elapsed.elapsed())));
    QVERIFY(lis->isOpen());

    // The reader wakes up: what was dropped stays dropped, the next message arrives whole.
    pty.read(500);
    QVERIFY(lis->writeFramed("MSH|next\r"));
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
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!lis->writeFramed("MSH|nobody there\r"));
    QVERIFY(elapsed.elapsed() < 5000);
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
    QVERIFY(lis->writeFramed("MSH|ack ignored\r"));
    QCOMPARE(pty.read(3000, 19), framed("MSH|ack ignored\r"));
}

QTEST_MAIN(tst_LISComInterface)
#include "tst_liscominterface.moc"
