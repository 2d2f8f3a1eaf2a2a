/*
 * Checks the dialog that chooses the LIS's serial port: what it offers and preselects, and what
 * confirming stores, opens or warns about. Each case lists two pseudo-terminals through a fake
 * enumerator, sets the combo boxes, and where needed calls confirm directly, then looks at the
 * settings, the shared LISComInterface and the caught message boxes. The enumerator and the
 * callback for ports in use are static hooks of the dialog, so they must be set before a dialog is
 * built and taken back in cleanup. The interface outlives each case as well and is closed at both
 * ends.
 */
#include "foundation/AppSetting.h"
#include "links/LISComInterface.h"
#include "links/ui/LisSelDialog.h"

#include "LinkTestSupport.h"
#include "MessageBoxCatcher.h"
#include "PtyPair.h"
#include "TestWorkDir.h"

#include <QComboBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <memory>

class TestLisSelDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nothingStoredNothingSelected();
    void pickingPortSetsBaud_data();
    void pickingPortSetsBaud();
    void storedPortPreselected();
    void portOfAnalyzerNotOffered();
    void confirmOpensLisPort();
    void confirmStoresTheDevice_data();
    void confirmStoresTheDevice();
    void showsThePortTheLisHoldsNow();
    void confirmEmptyLeavesOpenPort();
    void confirmBusyPortClosesAndWarns();
    void confirmPortThatWillNotOpenWarns();

private:
    std::unique_ptr<TestWorkDir> m_dir;
    // The dialog's hook holds the address of this member, so a test changes the list here before
    // it builds the dialog.
    FakePortEnumerator m_ports;
    QStringList m_inUse;
    // Terminals that can really be opened by their slave names. In the port box the empty entry is
    // 0, m_a is 1 and m_b is 2.
    std::unique_ptr<PtyPair> m_a, m_b;
};

void TestLisSelDialog::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    AppSetting::instance().open();
    LISComInterface::instance()->close();
    m_a = std::make_unique<PtyPair>();
    m_b = std::make_unique<PtyPair>();
    // The enumerator lives as long as the test object, so ports added by an earlier case would
    // otherwise still be listed and upset the counts and indexes.
    m_ports.ports.clear();
    m_ports.addBridge(m_a->slaveName());
    m_ports.addBridge(m_b->slaveName());
    m_inUse.clear();
    LisSelDialog::setPortEnumerator(&m_ports);
    // The lambda reads m_inUse when it is called, not now, so a test can fill the list after init.
    LisSelDialog::setPortsInUse([this] { return m_inUse; });
}

void TestLisSelDialog::cleanup()
{
    LISComInterface::instance()->close();
    // Both hooks are taken back before the terminals and the directory go, so no dialog can reach
    // this case's ports afterwards.
    LisSelDialog::setPortEnumerator(nullptr);
    LisSelDialog::setPortsInUse(nullptr);
    m_a.reset();
    m_b.reset();
    m_dir.reset();
}

// Index -1 means that nothing has been chosen yet. It differs from index 0, the empty entry, which
// is the choice of no port.
void TestLisSelDialog::nothingStoredNothingSelected()
{
    LisSelDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("LIS系统设置"));
    // The empty entry and the two terminals.
    QCOMPARE(dialog.portBox()->count(), 3);
    QCOMPARE(dialog.portBox()->itemText(0), QString());
    QCOMPARE(dialog.portBox()->currentIndex(), -1);
    QCOMPARE(dialog.baudBox()->currentIndex(), -1);
    QStringList bauds;
    for (int i = 0; i < dialog.baudBox()->count(); ++i)
        bauds << dialog.baudBox()->itemText(i);
    QCOMPARE(bauds, (QStringList{"", "115200", "57600", "38400", "19200", "9600"}));
    // The confirm tests rely on this: they create the dialog with new and never delete it. The
    // dialogs on the stack are for the same reason never closed.
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
}

void TestLisSelDialog::pickingPortSetsBaud_data()
{
    QTest::addColumn<QString>("storedBaud");
    QTest::addColumn<QString>("shownBaud");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing stored: 115200") << "" << "" << "115200";
    QTest::newRow("stored baud") << "9600" << "" << "9600";
    QTest::newRow("baud already shown stays") << "9600" << "38400" << "38400";
}

// Picking a port fills in a baud only where none is shown: the stored one if there is one, else
// 115200. With 9600 stored and 38400 already shown, 38400 stays.
void TestLisSelDialog::pickingPortSetsBaud()
{
    QFETCH(QString, storedBaud);
    QFETCH(QString, shownBaud);
    QFETCH(QString, expected);
    AppSetting::instance().setLisBaud(storedBaud);
    LisSelDialog dialog;
    // The baud has to be set before the port, since picking the port is the step under test.
    if (!shownBaud.isEmpty())
        dialog.baudBox()->setCurrentText(shownBaud);
    dialog.portBox()->setCurrentIndex(1);
    QCOMPARE(dialog.baudBox()->currentText(), expected);
}

void TestLisSelDialog::storedPortPreselected()
{
    AppSetting::instance().setLisCom(m_b->slaveName());
    AppSetting::instance().setLisBaud(QStringLiteral("19200"));
    LisSelDialog dialog;
    QCOMPARE(dialog.portBox()->currentText(), m_b->slaveName());
    QCOMPARE(dialog.baudBox()->currentText(), QStringLiteral("19200"));
}

// A port that an analyzer uses is left out even when it is the stored LIS port. Two entries
// remain, the empty one and m_b, and the empty one is current, so confirming cannot take the
// analyzer's port.
void TestLisSelDialog::portOfAnalyzerNotOffered()
{
    AppSetting::instance().setLisCom(m_a->slaveName());
    m_inUse = QStringList{m_a->slaveName()};
    LisSelDialog dialog;
    QCOMPARE(dialog.portBox()->count(), 2);
    QCOMPARE(dialog.portBox()->findText(m_a->slaveName()), -1);
    QCOMPARE(dialog.portBox()->currentIndex(), 0);
    QCOMPARE(dialog.portBox()->currentText(), QString());
}

void TestLisSelDialog::confirmOpensLisPort()
{
    MessageBoxCatcher boxes;
    // QPointer becomes null when the dialog is deleted. The deletion needs the event loop, hence
    // the polling below.
    QPointer<LisSelDialog> dialog = new LisSelDialog;
    dialog->portBox()->setCurrentText(m_a->slaveName());
    dialog->baudBox()->setCurrentText(QStringLiteral("57600"));
    dialog->confirm();
    QCOMPARE(AppSetting::instance().lisCom(), m_a->slaveName());
    QCOMPARE(AppSetting::instance().lisBaud(), QStringLiteral("57600"));
    QVERIFY(LISComInterface::instance()->isOpen());
    QCOMPARE(boxes.count(), 0);
    QTRY_VERIFY(!dialog);                 // accepted, closed and deleted
    // The bytes coming out of m_a show that the chosen terminal is the one opened. "R" arrives as
    // four bytes: 0x0B, the letter, 0x1C, 0x0D.
    QVERIFY(LISComInterface::instance()->queueFrame("R"));
    QCOMPARE(m_a->read(2000, 4), QByteArray("\x0BR\x1C\x0D"));
}

// The kind decides how the port is added to the enumerator; the other columns are what the
// settings file must hold afterwards. A port without USB ids, or no port at all, must leave all
// three device fields empty.
void TestLisSelDialog::confirmStoresTheDevice_data()
{
    QTest::addColumn<QString>("kind");   // how the chosen port is listed
    QTest::addColumn<QString>("usbId");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("place");
    QTest::newRow("a bridge in its socket")
        << "bridge" << "067b:2303" << "" << "pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0";
    QTest::newRow("a bridge with a serial number")
        << "serial" << "067b:2303" << "A50285BI" << "pci0000:00/0000:00:14.0/usb1/1-4/1-4:1.0";
    QTest::newRow("a port without USB ids: its name alone") << "plain" << "" << "" << "";
    QTest::newRow("no port: nothing") << "none" << "" << "" << "";
}

void TestLisSelDialog::confirmStoresTheDevice()
{
    QFETCH(QString, kind);
    QFETCH(QString, usbId);
    QFETCH(QString, serial);
    QFETCH(QString, place);
    // What an earlier choice stored goes with it.
    AppSetting::instance().setLisPort(m_b->slaveName(), QStringLiteral("9600"),
                                      {QStringLiteral("0403:6001"), QStringLiteral("OLD"),
                                       QStringLiteral("1-9:1.0")});
    // The path lies in the work directory but nothing creates it, so opening fails on purpose:
    // what is stored must not depend on the port opening.
    const QString chosen = kind == QLatin1String("none") ? QString() : m_dir->filePath("port");
    if (kind == QLatin1String("plain"))
        m_ports.addPlainPort(chosen);
    else if (!chosen.isEmpty())
        m_ports.addBridgeAt(chosen, place, serial);
    // Catches the warning of the failed opening, which would otherwise wait for someone to close
    // it.
    MessageBoxCatcher boxes;
    auto *dialog = new LisSelDialog;
    dialog->portBox()->setCurrentText(chosen);
    // Qt Test fails a case whose announced message never comes, so it is announced only for the
    // rows that try to open a port.
    if (!chosen.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS: port .* not opened"));
    dialog->confirm();
    QCOMPARE(AppSetting::instance().lisCom(), chosen);
    // In the file, under keys a person reads, as the next start reads them.
    QSettings file(AppSetting::fileName(), QSettings::IniFormat);
    // A missing key and a blank one both read as an empty string, so the rows that expect nothing
    // accept either.
    QCOMPARE(file.value("LIS/com").toString(), chosen);
    QCOMPARE(file.value("LIS/deviceUsbId").toString(), usbId);
    QCOMPARE(file.value("LIS/deviceSerial").toString(), serial);
    QCOMPARE(file.value("LIS/devicePlace").toString(), place);
}

// The port the interface has open wins over the stored name, while the baud still comes from the
// settings: m_a is stored and m_b is open, so the box shows m_b with 19200.
void TestLisSelDialog::showsThePortTheLisHoldsNow()
{
    // The start found the LIS's device under another name than the stored one.
    AppSetting::instance().setLisPort(m_a->slaveName(), QStringLiteral("19200"),
                                      {QStringLiteral("067b:2303"), QString(),
                                       QStringLiteral("1-2:1.0")});
    QVERIFY(LISComInterface::instance()->open(m_b->slaveName()));
    LisSelDialog dialog;
    QCOMPARE(dialog.portBox()->currentText(), m_b->slaveName());
    QCOMPARE(dialog.baudBox()->currentText(), QStringLiteral("19200"));
}

// Confirming the empty entry clears the stored name but does not close the connection that is
// already open.
void TestLisSelDialog::confirmEmptyLeavesOpenPort()
{
    QVERIFY(LISComInterface::instance()->open(m_a->slaveName()));
    AppSetting::instance().setLisCom(m_a->slaveName());
    auto *dialog = new LisSelDialog;
    dialog->portBox()->setCurrentIndex(0);
    dialog->confirm();
    QCOMPARE(AppSetting::instance().lisCom(), QString());
    QVERIFY(LISComInterface::instance()->isOpen());
}

// The connection on m_a is closed although its replacement cannot be opened, and the new choice is
// stored all the same. The operator gets a text of its own for a busy port.
void TestLisSelDialog::confirmBusyPortClosesAndWarns()
{
    QVERIFY(LISComInterface::instance()->open(m_a->slaveName()));
    // Index 1 of the enumerator's list is m_b, which is entry 2 in the box because of the empty
    // entry in front.
    m_ports.ports[1].busy = true;
    MessageBoxCatcher boxes;
    auto *dialog = new LisSelDialog;
    dialog->portBox()->setCurrentText(m_b->slaveName());
    dialog->confirm();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Velqor"));
    QCOMPARE(boxes.last().text, QStringLiteral("LIS串口打开失败,串口正忙"));
    QVERIFY(!LISComInterface::instance()->isOpen());
    QCOMPARE(AppSetting::instance().lisCom(), m_b->slaveName());
}

void TestLisSelDialog::confirmPortThatWillNotOpenWarns()
{
    // A port listed but gone by the time it is opened (unplugged): the operator hears of it.
    const QString gone = m_dir->filePath("gone");
    m_ports.addBridge(gone);
    MessageBoxCatcher boxes;
    auto *dialog = new LisSelDialog;
    dialog->portBox()->setCurrentText(gone);
    // Announced before confirm, since the message comes during that call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("LIS: port .* not opened"));
    dialog->confirm();
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Velqor"));
    // Differs from the text for a busy port, so the operator can tell a port in use from one that
    // cannot be opened.
    QCOMPARE(boxes.last().text, QStringLiteral("打开LIS串口失败"));
    QCOMPARE(boxes.last().icon, QMessageBox::Warning);
    QVERIFY(!LISComInterface::instance()->isOpen());
}

QTEST_MAIN(TestLisSelDialog)
#include "tst_lisseldialog.moc"
