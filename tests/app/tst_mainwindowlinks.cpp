/*
 * Plays an analyzer against MainWindowLinks and checks what the operator sees: a device that
 * identifies itself gets a label on the device bar, and loses it when it goes. init() builds a
 * fresh window, bar, find button and wait dialog for each test; the cable tests speak through a
 * pseudo-terminal, the LAN ones through loopback sockets. A test starts the link before it feeds
 * in bytes, and then waits with QTRY_ macros, because the reaction comes through the event loop.
 */
#include "app/DeviceBar.h"
#include "app/MainWindowLinks.h"
#include "foundation/AppSetting.h"
#include "links/CableLinkManager.h"
#include "links/LanAnnounce.h"
#include "links/LanMessage.h"
#include "links/LanServer.h"
#include "links/ui/LisSelDialog.h"
#include "widgets/WaitDialog.h"

#include "LinkTestSupport.h"
#include "MessageBoxCatcher.h"
#include "PeerProcess.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QComboBox>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QTcpSocket>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

class TestMainWindowLinks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cableAnalyzerGetsLabelUntilUnplugged();
    void noSerialPortWarns();
    void recordShowsWaitDialog();
    void lanAnalyzerGetsLabelUntilItLeaves();
    void probeHearingAnotherServerShowsNotice();

private:
    std::unique_ptr<TestWorkDir> m_dir;
    std::unique_ptr<QMainWindow> m_window;
    QToolBar *m_toolBar = nullptr;
    DeviceBar *m_bar = nullptr;
    QToolButton *m_find = nullptr;
    WaitDialog *m_wait = nullptr;
    std::unique_ptr<MainWindowLinks> m_links;
    FakePortEnumerator m_ports;   // outlives the process-wide watcher's use of it
};

void TestMainWindowLinks::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    // The enumerator is a member and lives through all tests, so ports of the previous test are
    // dropped here; noSerialPortWarns() needs the list empty.
    m_ports.ports.clear();
    m_window = std::make_unique<QMainWindow>();
    m_toolBar = new QToolBar(m_window.get());
    m_window->addToolBar(m_toolBar);
    // Created without a parent: addWidget() hands the button, and the bar below, to the tool bar,
    // so both die with the window.
    m_find = new QToolButton;
    m_toolBar->addWidget(m_find);
    m_bar = new DeviceBar;
    m_toolBar->addWidget(m_bar);
    m_wait = new WaitDialog(m_window.get());
    m_links = std::make_unique<MainWindowLinks>(m_window.get(), m_bar, m_find, m_wait);
}

void TestMainWindowLinks::cleanup()
{
    // The links were given raw pointers to the bar, the button and the wait dialog, which the
    // window owns, so they go before it.
    m_links.reset();
    m_window.reset();
    m_dir.reset();
}

void TestMainWindowLinks::cableAnalyzerGetsLabelUntilUnplugged()
{
    PtyPair pty;
    m_ports.addBridge(pty.slaveName());
    m_links->startCable({}, &m_ports);
    m_links->cableLinks()->setIdentifyDeadlineMs(1500);
    m_links->searchDevices();
    QVERIFY(!m_find->isEnabled());
    // The greeting is 11 bytes long, hence the count. It is read before the answer is written, so
    // the answer comes as a reply to it.
    QCOMPARE(pty.read(2000, 11), QByteArray("MSG_CONNECT"));
    pty.write(helloAnswer("A1B2C3"));
    QTRY_COMPARE(m_links->deviceLabels().size(), 1);
    QLabel *label = m_links->deviceLabels().first();
    QCOMPARE(label->text(), QStringLiteral("A1B2C3"));
    QCOMPARE(label->size(), QSize(80, 50));
    QCOMPARE(m_bar->labels(), QList<QLabel *>{label});
    QVERIFY(m_bar->hasSeparatorAfter(label));
    QTRY_VERIFY(m_find->isEnabled());
    // The LIS dialog does not offer the analyzer's port while the link holds it.
    LisSelDialog::setPortEnumerator(&m_ports);
    {
        LisSelDialog dialog;
        QCOMPARE(dialog.portBox()->findText(pty.slaveName()), -1);
    }
    // The unplugging is played in two steps: the port leaves the list first, then Remove_Device()
    // is called and the label has to go.
    m_ports.ports.clear();
    m_links->cableLinks()->Remove_Device();
    QTRY_VERIFY(m_links->deviceLabels().isEmpty());
    QVERIFY(m_bar->labels().isEmpty());
    m_ports.addBridge(pty.slaveName());
    {
        LisSelDialog dialog;
        // Above 0, not merely found: the freed port is offered again, but not as the first entry.
        QVERIFY(dialog.portBox()->findText(pty.slaveName()) > 0);
    }
    // The enumerator is set on the class, not on one dialog, so it would stay in force for later
    // dialogs.
    LisSelDialog::setPortEnumerator(nullptr);
}

void TestMainWindowLinks::noSerialPortWarns()
{
    MessageBoxCatcher boxes;
    m_links->startCable({}, &m_ports);
    // init() left no port in the list, so the search ends in the warning and the button stays
    // disabled.
    m_links->searchDevices();
    QTRY_COMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("提示"));
    QCOMPARE(boxes.last().text, QStringLiteral("没有可用的串口"));
    QVERIFY(!m_find->isEnabled());
}

void TestMainWindowLinks::recordShowsWaitDialog()
{
    PtyPair pty;
    m_ports.addBridge(pty.slaveName());
    RecordingSink sink;
    m_links->startCable({}, &m_ports);
    m_links->searchDevices();
    pty.read(2000, 11);
    pty.write(helloAnswer("A1B2C3"));
    QTRY_COMPARE(m_links->deviceLabels().size(), 1);
    // Identifying alone does not raise the wait dialog; the first record does. The sink receives
    // that record without its frame.
    QVERIFY(!m_wait->isVisible());
    pty.write(framed("MSH|1"));
    QTRY_VERIFY(m_wait->isVisible());
    QCOMPARE(sink.stored, QStringList{"MSH|1"});
}

void TestMainWindowLinks::lanAnalyzerGetsLabelUntilItLeaves()
{
    RecordingSink sink;
    QSignalSpy stored(m_links.get(), &MainWindowLinks::lanResultStored);
    const quint16 port = PeerProcess::freePort();
    QVERIFY(m_links->startLan(port, QHostAddress::LocalHost));
    QTcpSocket analyzer;
    analyzer.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(analyzer.waitForConnected(3000));
    // Both messages go out in one write, so the server may get them in one read and must split
    // them at the terminator. Type 1 brings the id for the label, type 4 the result that is
    // stored.
    analyzer.write(LanMessage::encode({{"type", 1}, {"deviceId", "KR2603160001A1B2C3"}})
                   + LanMessage::terminator()
                   + LanMessage::encode({{"type", 4}, {"dataInfo", "MSH|x"}})
                   + LanMessage::terminator());
    QTRY_COMPARE(m_links->deviceLabels().size(), 1);
    QLabel *label = m_links->deviceLabels().first();
    QCOMPARE(label->text(), QStringLiteral("KR2603160001A1B2C3"));
    // 130 x 50 at least, and wide enough for the whole id (it used to show its middle only).
    QCOMPARE(label->height(), 50);
    QVERIFY(label->width() >= 130);
    QVERIFY(label->contentsRect().width()
            >= label->fontMetrics().horizontalAdvance(label->text()));
    QTRY_COMPARE(stored.count(), 1);
    QTRY_VERIFY(m_wait->isVisible());
    analyzer.disconnectFromHost();
    QTRY_VERIFY(m_links->deviceLabels().isEmpty());
}

void TestMainWindowLinks::probeHearingAnotherServerShowsNotice()
{
    MessageBoxCatcher boxes;
    const quint16 port = PeerProcess::freePort();
    QUdpSocket other;
    // The datagram leaves 50 ms later, from the event loop that the probe runs while it waits;
    // sent earlier, it could arrive before anyone listens and be lost. Its text differs from the
    // sender's loopback address, so the notice must take the address from the message.
    QTimer::singleShot(50, [&] {
        other.writeDatagram(LanAnnounce::build("192.0.2.9"), QHostAddress::LocalHost, port);
    });
    QVERIFY(m_links->probeLanServer(port, 3000, QHostAddress::LocalHost));
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("提示"));
    QVERIFY(boxes.last().text.contains(QStringLiteral("192.0.2.9")));
    // With nobody announcing for 200 ms the probe returns false and adds no box, so the count
    // stays at 1.
    QVERIFY(!m_links->probeLanServer(port, 200, QHostAddress::LocalHost));
    QCOMPARE(boxes.count(), 1);
}

QTEST_MAIN(TestMainWindowLinks)
#include "tst_mainwindowlinks.moc"
