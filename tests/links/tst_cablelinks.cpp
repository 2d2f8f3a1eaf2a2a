/*
 * Plays the analyzers, the LIS port and the USB bridges against CableLinkManager and
 * UsbBridgeWatcher, with pseudo-terminals as cables and a fake port list as the system's. In the
 * link cases a scan or a bridge arrival opens links, each greets with the eleven bytes of
 * MSG_CONNECT, and the test answers or stays silent. Deadlines and the upload's waiting time pass
 * only when a case advances the driven clock, whereas reads, QTRY checks and the watcher's polling
 * take real time. The watcher cases at the end look at its signals alone, without a manager
 * connected.
 */
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/ClockTimer.h"
#include "links/CableLinkManager.h"
#include "links/LISComInterface.h"
#include "links/UsbBridgeWatcher.h"
#include "links/SerialCom.h"
#include "links/SerialMessage.h"

#include "LinkTestSupport.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Milliseconds on the driven clock, so reaching it costs no real time; the timeouts given to the
// reads are real milliseconds.
constexpr int kDeadline = 1000;

// One patient entry as the upload takes it. Only the machine, which picks the analyzer, and the
// check time, which an acknowledgement names, differ between the entries; the rest is filler.
QVariantMap entry(const QString &machine, qint64 checkTime)
{
    return QVariantMap{{"name", "N"}, {"id", "1"}, {"age", "3"}, {"sex", "s"},
                       {"division", "d"}, {"office", "o"}, {"machineid", machine},
                       {"chkdatetime", checkTime}};
}
}

class TestCableLinks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keepsAnsweringDropsSilent();
    void leavesLisAndBusyPortsAlone();
    void leavesTheLisDeviceAlone_data();
    void leavesTheLisDeviceAlone();
    void noSerialPort();
    void plugAndUnplugThroughWatcher();
    void lateLinkGetsItsOwnDeadline();
    void rateChangeGreetsAgain();
    void uploadsHandedOverAndRetired();
    void watcherIdentifiesBridge_data();
    void watcherIdentifiesBridge();
    void watcherPollingSignalsOncePerChange();
    void watcherFollowsNamedExtraPort();

private:
    std::unique_ptr<TestWorkDir> m_dir;
    // Qt Test runs all cases on one object, so what a case lists here would still be there for the
    // next one; init empties it.
    FakePortEnumerator m_ports;
    // Holds the address of m_ports and is therefore declared after it, so that it is destroyed
    // first.
    std::unique_ptr<CableLinkManager> m_manager;
};

void TestCableLinks::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    // The links' deadlines wait for the test's clock: a loaded machine cannot make a hello
    // answer late, and a case moves time on only where it is about time.
    ClockTimer::drive(true);
    m_ports.ports.clear();
    m_manager = std::make_unique<CableLinkManager>(&m_ports);
    m_manager->setIdentifyDeadlineMs(kDeadline);
}

void TestCableLinks::cleanup()
{
    // The manager goes first, while the work folder and the driven clock it was set up with are
    // still in place.
    m_manager.reset();
    m_dir.reset();
    ClockTimer::drive(false);
}

void TestCableLinks::keepsAnsweringDropsSilent()
{
    PtyPair first, second, silent;
    for (PtyPair *p : {&first, &second, &silent})
        m_ports.addBridge(p->slaveName());
    QSignalSpy identified(m_manager.get(), &CableLinkManager::deviceIdentified);
    QSignalSpy finished(m_manager.get(), &CableLinkManager::searchFinished);
    QVERIFY(m_manager->scanSerialPorts());
    // All three ports have a link before anyone answers; the answer decides only whether the link
    // is kept.
    QCOMPARE(m_manager->serialLinks().size(), 3);
    for (PtyPair *p : {&first, &second, &silent})
        QCOMPARE(p->read(2000, 11), QByteArray("MSG_CONNECT"));
    // Answering in the opposite order to the port list shows that deviceComs follows the order of
    // identification, not that of the scan.
    second.write(helloAnswer("BBBBBB"));
    QTRY_COMPARE(identified.count(), 1);
    first.write(helloAnswer("AAAAAA"));
    QTRY_COMPARE(identified.count(), 2);
    QCOMPARE(identified.at(0).at(1).toString(), QStringLiteral("BBBBBB"));
    QCOMPARE(m_manager->deviceComs(), (QStringList{second.slaveName(), first.slaveName()}));
    QCOMPARE(finished.count(), 0);
    // The deadline is met exactly, and the close-up runs inside this call, which is why the next
    // line compares without waiting.
    Clock::advanceMonotonic(kDeadline);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!m_manager->link(silent.slaveName()));
    QVERIFY(m_manager->link(first.slaveName()));
    QVERIFY(m_manager->link(second.slaveName()));
    // A second hello answer on a kept link changes nothing.
    first.write(helloAnswer("CCCCCC"));
    // Gives the event loop time to read the answer; without it the count would be unchanged merely
    // because nothing had arrived yet.
    QTest::qWait(100);
    QCOMPARE(identified.count(), 2);
}

void TestCableLinks::leavesLisAndBusyPortsAlone()
{
    // Nothing here is about the deadline: one far beyond the reads below keeps a stalled
    // machine from dropping the free link (and its unsent hello) in the middle of the case.
    m_manager->setIdentifyDeadlineMs(60 * 1000);
    PtyPair lis, busy, free;
    AppSetting::instance().setLisCom(lis.slaveName());
    m_ports.addBridge(lis.slaveName());
    m_ports.addBridge(busy.slaveName(), true);
    m_ports.addBridge(free.slaveName());
    m_manager->scanSerialPorts();
    QCOMPARE(m_manager->serialLinks().size(), 1);
    QVERIFY(m_manager->link(free.slaveName()));
    QCOMPARE(free.read(2000, 11), QByteArray("MSG_CONNECT"));
    // An empty read after 200 ms means that no hello was sent to the port.
    QCOMPARE(lis.read(200), QByteArray());
    QCOMPARE(busy.read(200), QByteArray());
    // A bridge arrival does not test for busy ports, but never takes the LIS port either.
    m_manager->Add_Device();
    // Only the LIS port is checked again here: the busy one may have been opened by the arrival,
    // which does not look for that.
    QCOMPARE(lis.read(200), QByteArray());
    QVERIFY(m_manager->link(free.slaveName()));
    QVERIFY(!m_manager->link(lis.slaveName()));
}

void TestCableLinks::leavesTheLisDeviceAlone_data()
{
    // Two bridges, "a" in USB socket 1-2 and "b" in 1-3; the LIS's device was stored in 1-2.
    QTest::addColumn<QString>("lisOpenOn");   // the port the LIS holds ("": none)
    QTest::addColumn<QString>("storedName");  // "LIS/com"
    QTest::addColumn<QString>("storedPlace"); // the stored device's socket ("": none stored)
    QTest::addColumn<QString>("greeted");
    // The socket of the stored device outweighs the stored name: the device sits in 1-2, which is
    // "a", so "b" is greeted although "LIS/com" names it.
    QTest::newRow("the LIS holds its device under the name the analyzer had")
        << "a" << "b" << "1-2" << "b";
    QTest::newRow("the LIS not open: its device is left alone wherever it is, the stored name "
                  "that went to an analyzer is greeted")
        << "" << "b" << "1-2" << "b";
    QTest::newRow("no device stored: the stored name is left alone")
        << "" << "a" << "" << "b";
    // The port the LIS has open outweighs a name stored without a device: "b" is held, so "a" is
    // greeted.
    QTest::newRow("no device stored, the LIS holds another port: the stored name is greeted")
        << "b" << "a" << "" << "a";
}

void TestCableLinks::leavesTheLisDeviceAlone()
{
    QFETCH(QString, lisOpenOn);
    QFETCH(QString, storedName);
    QFETCH(QString, storedPlace);
    QFETCH(QString, greeted);
    m_manager->setIdentifyDeadlineMs(60 * 1000);
    PtyPair a, b;
    // A QMap goes through its keys in order, so two links would always join to "a b". That never
    // equals the single letter expected, and one comparison therefore also proves that exactly one
    // port was linked.
    const QMap<QString, PtyPair *> ptys{{"a", &a}, {"b", &b}};
    m_ports.addBridgeAt(a.slaveName(), QStringLiteral("1-2"));
    m_ports.addBridgeAt(b.slaveName(), QStringLiteral("1-3"));
    // Stays empty when the row has no socket, which stands for settings that know the LIS port by
    // its name alone.
    AppSetting::LisDevice device;
    if (!storedPlace.isEmpty())
        device = {QStringLiteral("067b:2303"), QString(), storedPlace};
    AppSetting::instance().setLisPort(ptys.value(storedName)->slaveName(),
                                      QStringLiteral("9600"), device);
    // A single instance shared by all rows. It is closed before the comparisons below, because a
    // failing QCOMPARE returns at once and would leave the port open for the next row.
    LISComInterface *lis = LISComInterface::instance();
    if (!lisOpenOn.isEmpty())
        QVERIFY(lis->open(ptys.value(lisOpenOn)->slaveName()));
    // The search and the arrival both choose ports to greet, so the rule is tried on both before
    // the links are collected.
    m_manager->scanSerialPorts();
    m_manager->Add_Device();
    QStringList linked;
    for (auto it = ptys.cbegin(); it != ptys.cend(); ++it) {
        if (m_manager->link(it.value()->slaveName()))
            linked << it.key();
    }
    lis->close();
    QCOMPARE(linked.join(QLatin1Char(' ')), greeted);
    QCOMPARE(ptys.value(greeted)->read(2000, 11), QByteArray("MSG_CONNECT"));
    for (auto it = ptys.cbegin(); it != ptys.cend(); ++it) {
        if (it.key() != greeted)
            QCOMPARE(it.value()->read(200), QByteArray());
    }
}

void TestCableLinks::noSerialPort()
{
    QSignalSpy none(m_manager.get(), &CableLinkManager::noSerialPorts);
    QSignalSpy finished(m_manager.get(), &CableLinkManager::searchFinished);
    QVERIFY(!m_manager->scanSerialPorts());
    QCOMPARE(none.count(), 1);
    // With no port found, no deadline was started: time passes beyond it and no close-up comes.
    Clock::advanceMonotonic(kDeadline + 100);
    QCOMPARE(finished.count(), 0);
    // A bridge arrival runs the close-up that enables the search button again.
    PtyPair pty;
    m_ports.addBridge(pty.slaveName());
    m_manager->Add_Device();
    // The window counts from the arrival, not from the failed search before it: nothing happens at
    // 999 ms, and the close-up comes at 1000.
    Clock::advanceMonotonic(kDeadline - 1);
    QCOMPARE(finished.count(), 0);
    Clock::advanceMonotonic(1);
    QCOMPARE(finished.count(), 1);
}

void TestCableLinks::plugAndUnplugThroughWatcher()
{
    UsbBridgeWatcher watcher;
    watcher.setPortEnumerator(&m_ports);
    // Keeps the watcher on the fake port list whatever the machine running the test offers for
    // device events.
    watcher.setForcePolling(true);
    watcher.setPollIntervalMs(30);
    QVERIFY(watcher.start());
    QCOMPARE(watcher.mode(), UsbBridgeWatcher::Mode::Polling);
    // Connections by text are resolved at run time: renaming a signal or slot still compiles, and
    // then no link would open or close here.
    connect(&watcher, SIGNAL(bridgeAdded()), m_manager.get(), SLOT(Add_Device()),
            Qt::UniqueConnection);
    connect(&watcher, SIGNAL(bridgeRemoved()), m_manager.get(),
            SLOT(Remove_Device()), Qt::UniqueConnection);
    QSignalSpy identified(m_manager.get(), &CableLinkManager::deviceIdentified);
    QSignalSpy dropped(m_manager.get(), &CableLinkManager::deviceDropped);

    PtyPair a, b;
    m_ports.addBridge(a.slaveName());
    QCOMPARE(a.read(2000, 11), QByteArray("MSG_CONNECT"));
    a.write(helloAnswer("AAAAAA"));
    QTRY_COMPARE(identified.count(), 1);

    // A second bridge leaves the first link alone.
    m_ports.addBridge(b.slaveName());
    QCOMPARE(b.read(2000, 11), QByteArray("MSG_CONNECT"));
    QCOMPARE(a.read(200), QByteArray());
    b.write(helloAnswer("BBBBBB"));
    QTRY_COMPARE(identified.count(), 2);

    // Both pulled at once: both links and both labels go, the ports are free again.
    m_ports.ports.clear();
    QTRY_COMPARE(dropped.count(), 2);
    QVERIFY(m_manager->serialLinks().isEmpty());
    QVERIFY(m_manager->deviceComs().isEmpty());
}

void TestCableLinks::lateLinkGetsItsOwnDeadline()
{
    const int deadline = 1000;
    m_manager->setIdentifyDeadlineMs(deadline);
    PtyPair early, late;
    m_ports.addBridge(early.slaveName());
    QSignalSpy finished(m_manager.get(), &CableLinkManager::searchFinished);
    m_manager->scanSerialPorts();
    early.read(2000, 11);
    // Times on the driven clock: the early link starts at 0 and the late one at 750. At 1000 the
    // search's window ends and drops the early link, while the late one has used only 250 of its
    // 1000. Its own window ends at 1750.
    Clock::advanceMonotonic(deadline * 3 / 4);
    m_ports.addBridge(late.slaveName());
    m_manager->Add_Device();
    QCOMPARE(late.read(2000, 11), QByteArray("MSG_CONNECT"));
    QCOMPARE(finished.count(), 0);
    Clock::advanceMonotonic(deadline / 4);
    QCOMPARE(finished.count(), 1);              // the search's close-up
    QVERIFY(!m_manager->link(early.slaveName()));
    QVERIFY(m_manager->link(late.slaveName())); // still inside its own window
    QSignalSpy identified(m_manager.get(), &CableLinkManager::deviceIdentified);
    // Answered inside its window, so the second close-up finds an identified link and keeps it.
    late.write(helloAnswer("LLLLLL"));
    QTRY_COMPARE(identified.count(), 1);
    Clock::advanceMonotonic(deadline * 3 / 4);
    QCOMPARE(finished.count(), 2);              // the arrival's close-up
    QVERIFY(m_manager->link(late.slaveName()));
}

void TestCableLinks::rateChangeGreetsAgain()
{
    PtyPair pty;
    m_ports.addBridge(pty.slaveName());
    QSignalSpy identified(m_manager.get(), &CableLinkManager::deviceIdentified);
    QSignalSpy dropped(m_manager.get(), &CableLinkManager::deviceDropped);
    m_manager->scanSerialPorts();
    pty.read(2000, 11);
    pty.write(helloAnswer("AAAAAA"));
    QTRY_COMPARE(identified.count(), 1);
    AppSetting::instance().setBaudRate(QStringLiteral("57600"));
    // Takes no rate, so the setting has to be stored first. The drop is signalled before the call
    // returns; the new identification needs a new hello and a new answer, even from the same
    // analyzer.
    m_manager->applyBaudRate();
    QCOMPARE(dropped.count(), 1);
    QVERIFY(m_manager->deviceComs().isEmpty());
    QCOMPARE(pty.read(2000, 11), QByteArray("MSG_CONNECT"));
    pty.write(helloAnswer("AAAAAA"));
    QTRY_COMPARE(identified.count(), 2);
}

void TestCableLinks::uploadsHandedOverAndRetired()
{
    PtyPair pty, other;
    m_ports.addBridge(pty.slaveName());
    m_ports.addBridge(other.slaveName());
    const QVariantMap older = entry("AAAAAA", 1700000000);
    const QVariantMap newer = entry("AAAAAA", 1700000100);
    // Uploads are filed under the machine's name, not under a port, so they can be set before any
    // link exists. The empty list of the second machine lets the test see that nothing goes out on
    // the wrong line.
    m_manager->setWireUploads({{"AAAAAA", {older, newer}}, {"BBBBBB", {}}});
    QSignalSpy acked(m_manager.get(), &CableLinkManager::uploadAcknowledged);
    QSignalSpy identified(m_manager.get(), &CableLinkManager::deviceIdentified);
    m_manager->scanSerialPorts();
    pty.read(2000, 11);
    other.read(2000, 11);
    other.write(helloAnswer("BBBBBB"));
    pty.write(helloAnswer("AAAAAA"));
    QTRY_COMPARE(identified.count(), 2);
    // An upload waits while another analyzer's line is busy (it just answered).
    Clock::advanceMonotonic(SerialCom::DefaultBusyWindowMs);
    // The list is sent from its front and one at a time: the newer entry follows only after the
    // older one is acknowledged.
    const QByteArray first = SerialMessage::upload(older);
    QCOMPARE(pty.read(3000, first.size()), first);
    QCOMPARE(other.read(300), QByteArray());     // nothing waits for that analyzer
    // The acknowledgement names the machine and the check time; the entry with that time leaves
    // the list, and the newer one stays.
    pty.write(ackFor("AAAAAA", 1700000000));
    QTRY_COMPARE(acked.count(), 1);
    QCOMPARE(acked.first().first().toString(), QStringLiteral("1700000000"));
    QCOMPARE(m_manager->wireUploads().value("AAAAAA"), QList<QVariantMap>{newer});
    // Takes the second upload off the line. Left there, its first bytes would be read below in
    // place of the new hello. It is not acknowledged, so it is still waiting when the port comes
    // back.
    pty.read(3000, int(SerialMessage::upload(newer).size()));

    // Re-plugged: only what is still unacknowledged goes out again.
    m_ports.remove(pty.slaveName());
    m_manager->Remove_Device();
    m_ports.addBridge(pty.slaveName());
    m_manager->Add_Device();
    QCOMPARE(pty.read(2000, 11), QByteArray("MSG_CONNECT"));
    pty.write(helloAnswer("AAAAAA"));
    // The spy counts over the whole case: two identifications before the port was pulled and one
    // after.
    QTRY_COMPARE(identified.count(), 3);
    Clock::advanceMonotonic(SerialCom::DefaultBusyWindowMs);
    const QByteArray again = SerialMessage::upload(newer);
    QCOMPARE(pty.read(3000, again.size()), again);
}

void TestCableLinks::watcherIdentifiesBridge_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("bridge");
    // The ids are compared without regard to case, and both must match; either one alone is not
    // enough, as the two rows of other ids show.
    QTest::newRow("bridge, lower case") << "067b" << "2303" << true;
    QTest::newRow("bridge, upper case") << "067B" << "2303" << true;
    QTest::newRow("other product") << "067b" << "2304" << false;
    QTest::newRow("other vendor") << "0403" << "2303" << false;
    QTest::newRow("missing ids") << "" << "" << false;
}

void TestCableLinks::watcherIdentifiesBridge()
{
    QFETCH(QString, vendor);
    QFETCH(QString, product);
    QFETCH(bool, bridge);
    QCOMPARE(UsbBridgeWatcher::isBridge(vendor, product), bridge);
}

void TestCableLinks::watcherPollingSignalsOncePerChange()
{
    UsbBridgeWatcher watcher;
    watcher.setPortEnumerator(&m_ports);
    watcher.setForcePolling(true);
    watcher.setPollIntervalMs(20);
    m_ports.addBridge(QStringLiteral("/dev/ttyUSB0"));     // present at start: no arrival
    QVERIFY(watcher.start());
    QSignalSpy added(&watcher, &UsbBridgeWatcher::bridgeAdded);
    QSignalSpy removed(&watcher, &UsbBridgeWatcher::bridgeRemoved);
    // A serial port with USB ids that are not the bridge's: the list changes, but no arrival may
    // be signalled.
    SerialPortEntry other;
    other.portName = QStringLiteral("/dev/ttyACM0");
    other.hasUsbIds = true;
    other.vendorId = 0x0403;
    other.productId = 0x6001;
    m_ports.ports.append(other);
    QTest::qWait(100);
    QCOMPARE(added.count(), 0);
    m_ports.addBridge(QStringLiteral("/dev/ttyUSB1"));
    QTRY_COMPARE(added.count(), 1);
    // About five more polls at 20 ms: a bridge that stays on the list is signalled once, not at
    // each poll.
    QTest::qWait(100);
    QCOMPARE(added.count(), 1);
    m_ports.remove(QStringLiteral("/dev/ttyUSB1"));
    QTRY_COMPARE(removed.count(), 1);
    watcher.stop();
    QCOMPARE(watcher.mode(), UsbBridgeWatcher::Mode::Stopped);
    m_ports.addBridge(QStringLiteral("/dev/ttyUSB2"));
    QTest::qWait(100);
    QCOMPARE(added.count(), 1);
}

void TestCableLinks::watcherFollowsNamedExtraPort()
{
    // A port named in the environment (the simulator's pseudo-terminal) comes and goes like a
    // bridge on the system's list, whether or not a udev daemon runs. The ports are plain files
    // of the test's folder: pseudo-terminal numbers are shared with every process here, so one
    // that ends may be taken again at once by another.
    TestWorkDir dir;
    // Only the first file exists at the start. A named port is listed as long as its file is
    // there, so creating or removing the file acts as plugging or unplugging.
    const QString first = dir.writeFile("ttySIM0", QByteArray());
    const QString second = dir.filePath("ttySIM1");
    qputenv("VEXALINE_EXTRA_SERIAL_PORTS", (first + ':' + second).toLocal8Bit());
    // A shared_ptr runs its deleter even for a null pointer, so the variable is cleared on every
    // way out, including the early return of a failed check, and does not reach later cases.
    const std::shared_ptr<void> unset(nullptr,
                                      [](void *) { qunsetenv("VEXALINE_EXTRA_SERIAL_PORTS"); });
    // Gives an empty entry when the port is not listed, so an empty portName below means absent.
    const auto entryOf = [](const QString &port) {
        for (const SerialPortEntry &entry : PortEnumerator::system()->availablePorts()) {
            if (entry.portName == port)
                return entry;
        }
        return SerialPortEntry();
    };
    QVERIFY(PortEnumerator::isBridge(entryOf(first)));
    QVERIFY(entryOf(second).portName.isEmpty());
    // Tests run with VEXALINE_ONLY_EXTRA_SERIAL_PORTS=1: the machine's own ports are never
    // listed, so no test greets a real serial device.
    QVERIFY(qEnvironmentVariableIntValue("VEXALINE_ONLY_EXTRA_SERIAL_PORTS"));
    for (const SerialPortEntry &entry : PortEnumerator::system()->availablePorts())
        QCOMPARE(entry.portName, first);
    // Neither a port list nor polling is set on this watcher: it has to use the system's list and
    // choose polling by itself because a port is named in the environment.
    UsbBridgeWatcher watcher;
    watcher.setPollIntervalMs(50);
    QSignalSpy added(&watcher, &UsbBridgeWatcher::bridgeAdded);
    QSignalSpy removed(&watcher, &UsbBridgeWatcher::bridgeRemoved);
    QVERIFY(watcher.start());
    QCOMPARE(watcher.mode(), UsbBridgeWatcher::Mode::Polling);

    QVERIFY(QFile::remove(first));
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(entryOf(first).portName.isEmpty());
    dir.writeFile("ttySIM1", QByteArray());
    QTRY_COMPARE(added.count(), 1);
    QVERIFY(PortEnumerator::isBridge(entryOf(second)));
    // The second port's arrival is not accompanied by another removal.
    QCOMPARE(removed.count(), 1);
}

// The links and the watcher need a running event loop but no display, hence a core application.
QTEST_GUILESS_MAIN(TestCableLinks)
#include "tst_cablelinks.moc"
