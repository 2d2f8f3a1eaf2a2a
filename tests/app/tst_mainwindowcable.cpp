// The main window in the Cable kind with analyzers on pseudo-terminals: what lab staff see of
// an analyzer (its number in the device bar, its results on the patient page), what reaches
// the LIS, and edited patient data going back to the analyzer that measured it.
#include "app/MainWindow.h"
#include "foundation/AppSetting.h"
#include "foundation/Clock.h"
#include "foundation/GlobalVariable.h"
#include "links/LISComInterface.h"
#include "links/OruResultMessage.h"
#include "links/ResultRecordImport.h"
#include "links/ResultRecordSink.h"
#include "links/SerialCom.h"
#include "links/SerialDeviceIdentity.h"
#include "links/ui/LisSelDialog.h"
#include "settings/ui/ComSelDialog.h"
#include "settings/ui/SystemDialog.h"
#include "widgets/WaitDialog.h"

#include "LinkTestSupport.h"
#include "LogCapture.h"
#include "MainWindowInspection.h"
#include "ModalAnswer.h"
#include "ProgramTranslation.h"
#include "PtyPair.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTimeZone>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <vector>

#include <termios.h>

using namespace MainWindowInspection;

class tst_MainWindowCable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void analyzerResultReachesBarPageDatabaseAndLis();
    void lisStallShowsInTheStatusLine();
    void savedRecordGoesBackAndAcknowledgementMarksIt();
    void plugAndUnplugShowInDeviceBar();
    void everyNumberShowsWholeOnALabScreen_data();
    void everyNumberShowsWholeOnALabScreen();
    void searchesAgain_data();
    void searchesAgain();
    void settingsHubChoosesTheLisPort();
    void settingsHubOffersTheLisPortInEveryLanguage();
    void restartOpensTheConfirmedLisPort();
    void storedLisPortAtStart_data();
    void storedLisPortAtStart();
    void analyzerSearchLeavesTheStoredLisPortAlone();
    void storedLisDeviceAtStart_data();
    void storedLisDeviceAtStart();
    void confirmedLisDeviceIsFoundAfterTheNamesChanged();

private:
    struct LisChoice {
        QString hubTitle;
        QString dialogTitle;
        QString dialogParent;
        QStringList offered;
    };
    // Chooses the LIS port and baud rate as the operator does: 系统设置, LIS系统设置, the two
    // boxes, 确定; then closes the hub.
    LisChoice chooseLisPort(const QString &port, const QString &baud = QString());
    // The main window with the analyzer on `analyzer` identified; the LIS dialog offers both
    // ports, the cable search sees only the analyzer's.
    void startWithAnalyzerAndLis(PtyPair &analyzer, PtyPair &lis, FakePortEnumerator &dialog);
    MainWindow *build();
    QToolButton *findButton() const;
    void storeSample(const QString &machine, qint64 checkTime, const QString &name);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestLinkStart> m_start;
    QPointer<MainWindow> m_window;
};

void tst_MainWindowCable::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    // The link deadlines pass only when the test moves the clock, so an analyzer answering
    // late on a loaded machine is never dropped, and no test waits for a deadline in real time.
    m_start = std::make_unique<TestLinkStart>(50, 1000, TestLinkStart::Deadlines::Driven);
    GlobalVariable::gs_testnames.clear();
    ResultRecordSink::install();
}

void tst_MainWindowCable::cleanup()
{
    delete m_window;
    RecordSink::setCurrent(nullptr);
    LISComInterface *lis = LISComInterface::instance();
    lis->close();
    if (lis->undeliveredFrames() > 0) {
        // The port is the process's: results a case left undelivered would stand in the next
        // case's note until a frame reaches a LIS.
        PtyPair scratch;
        QVERIFY(lis->open(scratch.slaveName()));
        QVERIFY(lis->queueFrame("end of case"));
        QTRY_COMPARE(lis->undeliveredFrames(), 0);
        lis->close();
    }
    LisSelDialog::setPortEnumerator(nullptr);
    Clock::setFixedNow(QDateTime());
    m_start.reset();
    m_db.reset();
}

MainWindow *tst_MainWindowCable::build()
{
    m_window = new MainWindow(ConnectionKind::Cable, QString());
    return m_window;
}

QToolButton *tst_MainWindowCable::findButton() const
{
    return m_window->findChild<QToolButton *>(QStringLiteral("findDeviceButton"));
}

void tst_MainWindowCable::storeSample(const QString &machine, qint64 checkTime,
                                      const QString &name)
{
    const OruResultMessage record(patientRecord(machine, checkTime, name));
    QCOMPARE(ResultRecordImport::importRecord(record, RecordSink::Origin::Serial).outcome(),
             ImportOutcome::Stored);
}

void tst_MainWindowCable::analyzerResultReachesBarPageDatabaseAndLis()
{
    PtyPair analyzer, lis;
    m_start->ports.addBridge(lis.slaveName());
    m_start->ports.addBridge(analyzer.slaveName());
    AppSetting::instance().setLisCom(lis.slaveName());
    QVERIFY(LISComInterface::instance()->open(lis.slaveName()));
    MainWindow *window = build();
    QVERIFY(!findButton()->isEnabled());
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    QCOMPARE(deviceBar(window), QStringList{"A1B2C3"});
    QCOMPARE(window->deviceComs(), QStringList{analyzer.slaveName()});
    QVERIFY(!findButton()->isEnabled());
    // The search's close-up drops the port that never answered and enables the button.
    m_start->passIdentifyDeadline();
    QVERIFY(findButton()->isEnabled());
    QCOMPARE(window->serialLinks().size(), 1);
    QCOMPARE(patientListRows(window), QStringList());

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QByteArray record = gb2312(patientRecord("A1B2C3", now, QStringLiteral("张三")));
    QVERIFY(analyzer.write(framed(record)));
    // The LIS gets the record unchanged and was never greeted as an analyzer.
    QCOMPARE(lis.read(3000, record.size() + 3), framed(record));
    // Taken by the line before the window closes: a frame still on it then counts as one the
    // LIS never got, and the port is the process's own, into the next case too.
    QTRY_COMPARE(LISComInterface::instance()->pendingFrames(), 0);
    QTRY_COMPARE(storedNames("A1B2C3"), QStringList{"张三"});
    QTRY_VERIFY(window->waitDialogOf()->isVisible());
    // The page's list takes the stored sample in as the store tells of it.
    QTRY_COMPARE(patientListRows(window).size(), 1);
    QVERIFY(patientListRows(window).first().contains(QStringLiteral("张三")));
}

void tst_MainWindowCable::lisStallShowsInTheStatusLine()
{
    // The LIS stops reading while the analyzer sends: the status line says how many results
    // have not reached the LIS and since when, until the line takes a frame again.
    PtyPair analyzer, lis;
    m_start->ports.addBridge(lis.slaveName());
    m_start->ports.addBridge(analyzer.slaveName());
    AppSetting::instance().setLisCom(lis.slaveName());
    LISComInterface *port = LISComInterface::instance();
    QVERIFY(port->open(lis.slaveName()));
    MainWindow *window = build();
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    m_start->passIdentifyDeadline();
    auto *note = window->findChild<QLabel *>(QStringLiteral("lisDeliveryLabel"));
    QVERIFY(note);
    QVERIFY(!note->isVisible());

    const QTimeZone analyzers("Asia/Shanghai");
    const QDateTime stallAt(QDateTime::currentDateTime().toTimeZone(analyzers).date(),
                            QTime(9, 41, 7), analyzers);
    Clock::setFixedNow(stallAt);
    // Far more than the line holds while nobody reads it.
    const qint64 t = QDateTime::currentSecsSinceEpoch() - 3600;
    const int records = 40;
    for (int i = 0; i < records; ++i) {
        const QString name = QStringLiteral("停%1").arg(i) + QString(500, QChar(0x5F20));
        QVERIFY(analyzer.write(framed(gb2312(patientRecord("A1B2C3", t + i * 60, name)))));
        QTRY_COMPARE(storedNames("A1B2C3").size(), i + 1);
    }
    QTest::qWait(100);
    Clock::advanceMonotonic(port->writeTimeout() + 100);
    QTRY_VERIFY(note->isVisible());
    const QRegularExpression says(QStringLiteral(
        "^自 09:41 起有 (\\d+) 个结果未送达LIS，请用“LIS上传”重新发送$"));
    const QRegularExpressionMatch match = says.match(note->text());
    QVERIFY2(match.hasMatch(), qPrintable(note->text()));
    QVERIFY(port->undeliveredFrames() > 0);
    QCOMPARE(match.captured(1).toInt(), port->undeliveredFrames());
    QVERIFY(note->geometry().intersects(window->statusBar()->rect()));

    // The LIS reads again: what the line held arrives, but the dropped results are still
    // missing there, and the note stays.
    const int missing = port->undeliveredFrames();
    const quint64 droppedBefore = port->droppedFrames();
    QVERIFY(!lis.read(5000).isEmpty());
    QTRY_COMPARE(port->pendingFrames(), 0);
    QTest::qWait(50);
    QVERIFY(note->isVisible());
    QCOMPARE(port->undeliveredFrames(), missing);
    QCOMPARE(port->droppedFrames(), droppedBefore);
    QVERIFY(note->text().contains(QString::number(missing)));

    // The analyzer's next result reaches the LIS whole: the line works again, the note goes.
    QVERIFY(analyzer.write(framed(gb2312(patientRecord("A1B2C3", t + records * 60,
                                                       QStringLiteral("又来"))))));
    QByteArray next;
    QTRY_VERIFY_WITH_TIMEOUT((next += lis.read(100)).contains(gb2312(QStringLiteral("又来"))),
                             10000);
    QTRY_VERIFY(!note->isVisible());
    QCOMPARE(port->undeliveredFrames(), 0);
}

void tst_MainWindowCable::savedRecordGoesBackAndAcknowledgementMarksIt()
{
    const qint64 t = 1718331630;
    storeSample("A1B2C3", t, QStringLiteral("张三"));
    storeSample("A1B2C3", t + 60, QStringLiteral("李四"));
    storeSample("B2C3D4", t, QStringLiteral("王五"));   // another analyzer, same check time
    QSqlQuery edit;
    QVERIFY(edit.exec(QStringLiteral(
        "UPDATE Table_PatientInfo SET Upload_Wire = '1', Patient_ID = 'P7', Patient_Age = '30',"
        " Age_Unit = '岁', Patient_Sex = '男', Patient_Type = '门诊', Patient_Office = '内科'")));

    PtyPair analyzer;
    m_start->ports.addBridge(analyzer.slaveName());
    build();
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    const QByteArray first = "MSG_M_UPDATEHEAD"
        "{ \"age\" : \"10950\", \"chkdatetime\" : 1718331630, \"division\" : \"门诊\", "
        "\"id\" : \"P7\", \"machineid\" : \"A1B2C3\", \"name\" : \"张三\", "
        "\"office\" : \"内科\", \"sex\" : \"男\" }END";
    QCOMPARE(analyzer.read(5000, first.size()), first);
    QCOMPARE(uploadMark("Upload_Wire", "A1B2C3", t), QStringLiteral("1"));

    analyzer.write(ackFor("A1B2C3", t));
    QTRY_COMPARE(uploadMark("Upload_Wire", "A1B2C3", t), QStringLiteral("2"));
    // The same check time of the other analyzer is not this acknowledgement's.
    QCOMPARE(uploadMark("Upload_Wire", "B2C3D4", t), QStringLiteral("1"));
    // The next one goes out only now.
    const QByteArray second = analyzer.read(5000);
    QVERIFY(second.startsWith("MSG_M_UPDATEHEAD{ "));
    QVERIFY(second.contains("\"chkdatetime\" : 1718331690"));
    QVERIFY(second.contains("\"name\" : \"李四\""));
    analyzer.write(ackFor("A1B2C3", t + 60));
    QTRY_COMPARE(uploadMark("Upload_Wire", "A1B2C3", t + 60), QStringLiteral("2"));
    QCOMPARE(analyzer.read(300), QByteArray());
}

void tst_MainWindowCable::plugAndUnplugShowInDeviceBar()
{
    MainWindow *window = build();
    QCOMPARE(m_start->silentPort.read(3000, 11), QByteArray("MSG_CONNECT"));
    m_start->passIdentifyDeadline();
    QVERIFY(findButton()->isEnabled());
    QCOMPARE(deviceBar(window), QStringList());

    // A bridge plugged in while the program runs is greeted and shown.
    PtyPair first, second;
    m_start->ports.addBridge(first.slaveName());
    QVERIFY(identify(m_window, first, "A1B2C3"));
    m_start->ports.addBridge(second.slaveName());
    QVERIFY(identify(m_window, second, "B2C3D4"));
    QCOMPARE(deviceBar(window), (QStringList{"A1B2C3", "B2C3D4"}));

    // Pulling one takes its number off the bar and frees its port; the other stays.
    m_start->ports.remove(first.slaveName());
    QTRY_COMPARE(deviceBar(window), QStringList{"B2C3D4"});
    QCOMPARE(window->deviceComs(), QStringList{second.slaveName()});
    m_start->ports.remove(second.slaveName());
    QTRY_COMPARE(deviceBar(window), QStringList());
    QVERIFY(window->deviceComs().isEmpty());

    // Plugged back, it is greeted again.
    m_start->ports.addBridge(first.slaveName());
    QVERIFY(identify(m_window, first, "A1B2C3"));
    QCOMPARE(deviceBar(window), QStringList{"A1B2C3"});
}

void tst_MainWindowCable::everyNumberShowsWholeOnALabScreen_data()
{
    addLabScreenRows({1, 2, 6});
}

void tst_MainWindowCable::everyNumberShowsWholeOnALabScreen()
{
    QFETCH(QString, language);
    QFETCH(int, analyzers);
    const ProgramTranslation translation(language);
    QVERIFY2(translation.isReady(), qPrintable(translation.file()));
    MainWindow *window = build();
    QVERIFY(showOnLabScreen(window));
    QCOMPARE(m_start->silentPort.read(3000, 11), QByteArray("MSG_CONNECT"));
    m_start->passIdentifyDeadline();
    std::vector<std::unique_ptr<PtyPair>> ptys;
    QStringList numbers;
    for (int i = 0; i < analyzers; ++i) {
        numbers << QStringLiteral("A%1B%2C%3").arg(i).arg(i + 1).arg(i + 2);
        ptys.push_back(std::make_unique<PtyPair>());
        m_start->ports.addBridge(ptys.back()->slaveName());
        QVERIFY(identify(window, *ptys.back(), numbers.last().toLatin1()));
    }
    QCOMPARE(deviceBar(window), numbers);
    for (const QString &number : numbers)
        QTRY_COMPARE(deviceLabelFault(window, number), QString());
}

void tst_MainWindowCable::searchesAgain_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("analyzerGreetedAgain");
    QTest::newRow("find-device button") << "button" << false;
    QTest::newRow("language change") << "language" << false;
    QTest::newRow("baud-rate change") << "rate" << true;
    QTest::newRow("baud rate confirmed in the settings hub") << "hub" << true;
}

void tst_MainWindowCable::searchesAgain()
{
    QFETCH(QString, action);
    QFETCH(bool, analyzerGreetedAgain);
    PtyPair analyzer;
    m_start->ports.addBridge(analyzer.slaveName());
    MainWindow *window = build();
    QCOMPARE(m_start->silentPort.read(3000, 11), QByteArray("MSG_CONNECT"));
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    m_start->passIdentifyDeadline();
    QVERIFY(findButton()->isEnabled());

    if (action == QLatin1String("button")) {
        findButton()->click();
    } else if (action == QLatin1String("language")) {
        window->retranslate();
    } else if (action == QLatin1String("hub")) {
        bool hubClosed = false;
        ModalAnswer<ComSelDialog> rate([](ComSelDialog *dialog) {
            dialog->findChild<QComboBox *>()->setCurrentText(QStringLiteral("57600"));
            dialog->findChild<QPushButton *>(QStringLiteral("ButtonAreaObject"))->click();
        });
        ModalAnswer<SystemDialog> hub([&](SystemDialog *dialog) {
            connect(dialog, &QDialog::finished, [&] { hubClosed = true; });
            for (QPushButton *button : dialog->placedButtons()) {
                if (button->text() == QStringLiteral("波特率设置"))
                    button->click();
            }
        });
        window->findChild<QToolButton *>(QStringLiteral("systemButton"))->click();
        QVERIFY(hub.answered());
        QVERIFY(rate.answered());
        QVERIFY(hubClosed);
        QCOMPARE(AppSetting::instance().baudRate(), QStringLiteral("57600"));
    } else {
        AppSetting::instance().setBaudRate(QStringLiteral("57600"));
        window->applyBaudRate();
    }
    QVERIFY(!findButton()->isEnabled());
    // The port that never answered is greeted again; a held analyzer only after a rate change.
    QCOMPARE(m_start->silentPort.read(3000, 11), QByteArray("MSG_CONNECT"));
    if (analyzerGreetedAgain) {
        QCOMPARE(deviceBar(window), QStringList());
        QVERIFY(window->deviceComs().isEmpty());
        QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    } else {
        QCOMPARE(analyzer.read(300), QByteArray());
    }
    QCOMPARE(deviceBar(window), QStringList{"A1B2C3"});
    m_start->passIdentifyDeadline();
    QVERIFY(findButton()->isEnabled());
    QCOMPARE(window->serialLinks().size(), 1);
}


namespace {

QPushButton *hubButton(SystemDialog *hub, const QString &text)
{
    for (QPushButton *button : hub->placedButtons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

void tst_MainWindowCable::settingsHubChoosesTheLisPort()
{
    PtyPair analyzer, lis;
    FakePortEnumerator dialogPorts;
    startWithAnalyzerAndLis(analyzer, lis, dialogPorts);
    QVERIFY(!LISComInterface::instance()->isOpen());

    const LisChoice choice = chooseLisPort(lis.slaveName());
    QCOMPARE(choice.hubTitle, QStringLiteral("系统设置"));
    QCOMPARE(choice.dialogTitle, QStringLiteral("LIS系统设置"));
    QCOMPARE(choice.dialogParent, QStringLiteral("SystemDialog"));
    // The analyzer's port is not offered: it is in use by its link.
    QCOMPARE(choice.offered, (QStringList{QString(), lis.slaveName()}));
    QCOMPARE(AppSetting::instance().lisCom(), lis.slaveName());
    QCOMPARE(AppSetting::instance().lisBaud(), QStringLiteral("115200"));
    QVERIFY(LISComInterface::instance()->isOpen());

    // From now on the analyzer's results reach the LIS.
    const QByteArray record =
        gb2312(patientRecord("A1B2C3", QDateTime::currentSecsSinceEpoch(), QStringLiteral("张三")));
    QVERIFY(analyzer.write(framed(record)));
    QCOMPARE(lis.read(3000, record.size() + 3), framed(record));
}

void tst_MainWindowCable::startWithAnalyzerAndLis(PtyPair &analyzer, PtyPair &lis,
                                                  FakePortEnumerator &dialog)
{
    m_start->ports.addBridge(analyzer.slaveName());
    dialog.addBridge(analyzer.slaveName());
    dialog.addBridge(lis.slaveName());
    LisSelDialog::setPortEnumerator(&dialog);
    build();
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
}

tst_MainWindowCable::LisChoice tst_MainWindowCable::chooseLisPort(const QString &port,
                                                                 const QString &baud)
{
    LisChoice choice;
    auto *systemButton = m_window->findChild<QToolButton *>(QStringLiteral("systemButton"));
    if (!systemButton || !systemButton->isEnabled())
        return choice;
    ModalAnswer<LisSelDialog> lisAnswer([&](LisSelDialog *dialog) {
        choice.dialogTitle = dialog->windowTitle();
        choice.dialogParent =
            QString::fromLatin1(dialog->parentWidget()->metaObject()->className());
        for (int i = 0; i < dialog->portBox()->count(); ++i)
            choice.offered << dialog->portBox()->itemText(i);
        dialog->portBox()->setCurrentText(port);
        if (!baud.isEmpty())
            dialog->baudBox()->setCurrentText(baud);
        dialog->findChild<QPushButton *>(QStringLiteral("ButtonAreaObject"))->click();
    });
    ModalAnswer<SystemDialog> hubAnswer([&](SystemDialog *hub) {
        choice.hubTitle = hub->windowTitle();
        // Back in the hub once the LIS dialog has closed; without the button the choice stays
        // empty.
        if (QPushButton *lisButton = hubButton(hub, QStringLiteral("LIS系统设置")))
            lisButton->click();
        choice.hubTitle = hub->isVisible() ? choice.hubTitle : QString();
        hub->close();
    });
    systemButton->click();
    if (!hubAnswer.answered() || !lisAnswer.answered())
        choice = LisChoice();
    return choice;
}

void tst_MainWindowCable::restartOpensTheConfirmedLisPort()
{
    // The LIS port chosen in the dialog, a restart, and the next results: they reach the LIS
    // as before the restart, at the chosen baud rate, and nothing on the status line.
    PtyPair analyzer, lis;
    FakePortEnumerator dialogPorts;
    startWithAnalyzerAndLis(analyzer, lis, dialogPorts);
    QCOMPARE(chooseLisPort(lis.slaveName(), QStringLiteral("9600")).dialogTitle,
             QStringLiteral("LIS系统设置"));
    QVERIFY(LISComInterface::instance()->isOpen());

    // The program ends, and the port with it; it starts again.
    delete m_window;
    LISComInterface::instance()->close();
    QCoreApplication::processEvents();
    termios line{};
    QCOMPARE(tcgetattr(lis.masterFd(), &line), 0);
    cfsetospeed(&line, B115200);
    QCOMPARE(tcsetattr(lis.masterFd(), TCSANOW, &line), 0);
    MainWindow *window = build();
    QVERIFY(LISComInterface::instance()->isOpen());
    QCOMPARE(tcgetattr(lis.masterFd(), &line), 0);
    QCOMPARE(cfgetospeed(&line), speed_t(B9600));
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    for (const QString &name : {QStringLiteral("张三"), QStringLiteral("李四")}) {
        const QByteArray record =
            gb2312(patientRecord("A1B2C3", QDateTime::currentSecsSinceEpoch(), name));
        QVERIFY(analyzer.write(framed(record)));
        QCOMPARE(lis.read(3000, record.size() + 3), framed(record));
    }
    QCoreApplication::processEvents();
    QVERIFY(!window->findChild<QLabel *>(QStringLiteral("lisDeliveryLabel"))->isVisible());
}

void tst_MainWindowCable::storedLisPortAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("a port that is gone") << QStringLiteral("/dev/vexaline-lis-gone");
    QTest::newRow("no LIS stored") << QString();
}

void tst_MainWindowCable::analyzerSearchLeavesTheStoredLisPortAlone()
{
    // On a lab PC the LIS hangs on the same kind of USB-serial bridge as the analyzers, so the
    // start's search for analyzers lists its port too. The LIS keeps it: the search neither
    // greets it nor holds it, and the results reach the LIS after the search has ended.
    PtyPair analyzer, lis;
    m_start->ports.addBridge(lis.slaveName());
    m_start->ports.addBridge(analyzer.slaveName());
    AppSetting::instance().setLisCom(lis.slaveName());
    AppSetting::instance().setLisBaud(QStringLiteral("9600"));
    MainWindow *window = build();
    QVERIFY(LISComInterface::instance()->isOpen());
    QStringList searched;
    for (SerialCom *link : window->serialLinks())
        searched << link->portName();
    QVERIFY2(!searched.contains(lis.slaveName()), qPrintable(searched.join(QLatin1Char(','))));
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    m_start->passIdentifyDeadline();
    QCoreApplication::processEvents();
    QVERIFY(LISComInterface::instance()->isOpen());
    const QByteArray record = gb2312(
        patientRecord("A1B2C3", QDateTime::currentSecsSinceEpoch(), QStringLiteral("张三")));
    QVERIFY(analyzer.write(framed(record)));
    QCOMPARE(lis.read(3000, record.size() + 3), framed(record));
}

void tst_MainWindowCable::storedLisPortAtStart()
{
    // A stored port that cannot be opened is said at once, and every result meant for the LIS
    // is counted and logged by sample; without a LIS setting nothing is said.
    QFETCH(QString, stored);
    PtyPair analyzer;
    m_start->ports.addBridge(analyzer.slaveName());
    AppSetting::instance().setLisCom(stored);
    AppSetting::instance().setLisBaud(QStringLiteral("9600"));
    LogCapture log;
    MainWindow *window = build();
    QVERIFY(!LISComInterface::instance()->isOpen());
    auto *note = window->findChild<QLabel *>(QStringLiteral("lisDeliveryLabel"));
    QVERIFY(note);
    QTRY_COMPARE(note->isVisible(), !stored.isEmpty());
    const QString portNote =
        QStringLiteral("LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，"
                       "或在“系统设置 › LIS系统设置”中选择端口").arg(stored);
    QCOMPARE(note->text(), stored.isEmpty() ? QString() : portNote);
    QVERIFY(stored.isEmpty() || note->geometry().intersects(window->statusBar()->rect()));

    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    const QTimeZone analyzers("Asia/Shanghai");
    const QDateTime firstAt(QDate(2024, 6, 14), QTime(9, 41, 7), analyzers);
    Clock::setFixedNow(firstAt);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(analyzer.write(framed(gb2312(
            patientRecord("A1B2C3", firstAt.toSecsSinceEpoch() + i * 60, "王五")))));
        QTRY_COMPARE(storedNames("A1B2C3").size(), i + 1);
    }
    QCoreApplication::processEvents();
    const QStringList missed = log.warnings(QRegularExpression(
        QStringLiteral("analyzer A1B2C3, checked 2024-06-14 09:4[123]:07 did not leave")));
    if (stored.isEmpty()) {
        QVERIFY(!note->isVisible());
        QCOMPARE(missed, QStringList());
        return;
    }
    QCOMPARE(missed.size(), 3);
    QVERIFY2(missed.first().contains(stored), qPrintable(missed.first()));
    QCOMPARE(note->text(), portNote + QStringLiteral("  自 09:41 起有 3 个结果未送达"
                                                     "LIS，请用“LIS上传”重新发送"));
    QCOMPARE(note->toolTip(), note->text().replace(QStringLiteral("  "), QStringLiteral("\n")));

    // The operator chooses a port that works: the port's note goes, the missing results stay
    // said until the next result reaches the LIS.
    PtyPair lis;
    FakePortEnumerator dialogPorts;
    dialogPorts.addBridge(lis.slaveName());
    LisSelDialog::setPortEnumerator(&dialogPorts);
    QCOMPARE(chooseLisPort(lis.slaveName()).dialogTitle, QStringLiteral("LIS系统设置"));
    QTRY_VERIFY(!note->text().contains(stored));
    QVERIFY(note->isVisible());
    QVERIFY(note->text().startsWith(QStringLiteral("自 09:41 起有 3 个结果未送达LIS")));
    const QByteArray record = gb2312(
        patientRecord("A1B2C3", firstAt.toSecsSinceEpoch() + 600, QStringLiteral("赵六")));
    QVERIFY(analyzer.write(framed(record)));
    QCOMPARE(lis.read(3000, record.size() + 3), framed(record));
    QTRY_VERIFY(!note->isVisible());
}

void tst_MainWindowCable::settingsHubOffersTheLisPortInEveryLanguage()
{
    // Results reach a LIS whatever the language, and the status line sends the operator to the
    // hub when the port is missing: an English laboratory chooses it there too.
    AppSetting::instance().setLanguage(QStringLiteral("en"));
    PtyPair analyzer, lis;
    FakePortEnumerator dialogPorts;
    startWithAnalyzerAndLis(analyzer, lis, dialogPorts);
    const LisChoice choice = chooseLisPort(lis.slaveName());
    QCOMPARE(choice.dialogTitle, QStringLiteral("LIS系统设置"));
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(AppSetting::instance().lisCom(), lis.slaveName());
    QVERIFY(LISComInterface::instance()->isOpen());
}

void tst_MainWindowCable::storedLisDeviceAtStart_data()
{
    QTest::addColumn<QString>("storedName"); // whose pseudo-terminal's name "LIS/com" holds
    QTest::addColumn<QString>("storedDevice"); // the device the dialog stored, as a port
    QTest::addColumn<QStringList>("ports");    // the ports at this start
    QTest::addColumn<QString>("lisOn");        // whose port is opened as the LIS ("": none)
    QTest::addColumn<QString>("note");         // "", "missing", "other device"
    QTest::newRow("same device, same name")
        << "lis" << "x@1-2" << QStringList{"lis@1-2", "analyzer@1-3"} << "lis" << "";
    QTest::newRow("the LIS's device under another name, an analyzer on its old one")
        << "analyzer" << "x@1-2" << QStringList{"analyzer@1-3", "lis@1-2"} << "lis" << "";
    QTest::newRow("another device under the LIS's name, the LIS's gone")
        << "analyzer" << "x@1-2" << QStringList{"analyzer@1-3"} << "" << "other device";
    QTest::newRow("no device stored (the last version's settings): by name")
        << "lis" << "" << QStringList{"lis@1-2", "analyzer@1-3"} << "lis" << "";
    QTest::newRow("a pseudo-terminal without USB ids: by name")
        << "lis" << "x" << QStringList{"lis", "analyzer@1-3"} << "lis" << "";
    QTest::newRow("a serial number: the LIS's bridge in another socket")
        << "analyzer" << "x@1-2#S7" << QStringList{"analyzer@1-2", "lis@1-5#S7"} << "lis"
        << "";
    QTest::newRow("the stored name gone, and the LIS's device")
        << "gone" << "x@1-2" << QStringList{"analyzer@1-3"} << "" << "missing";
}

void tst_MainWindowCable::storedLisDeviceAtStart()
{
    // After a reboot the system hands the bridges' names out anew: the stored name is opened
    // only while the LIS's device is on it, the device is found under its new name, and the
    // analyzer search may take the name the LIS had.
    QFETCH(QString, storedName);
    QFETCH(QString, storedDevice);
    QFETCH(QStringList, ports);
    QFETCH(QString, lisOn);
    QFETCH(QString, note);
    PtyPair analyzer, lis;
    const QMap<QString, QString> names{{"lis", lis.slaveName()},
                                       {"analyzer", analyzer.slaveName()},
                                       {"gone", QStringLiteral("/dev/vexaline-lis-gone")}};
    for (const QString &port : ports)
        m_start->ports.addDescribed(names.value(port.section(QLatin1Char('@'), 0, 0)), port);
    FakePortEnumerator dialogList;
    dialogList.addDescribed(names.value(storedName), storedDevice);
    AppSetting::instance().setLisPort(
        names.value(storedName), QStringLiteral("9600"),
        storedDevice.isEmpty() ? AppSetting::LisDevice()
                               : SerialDeviceIdentity::of(dialogList.ports.first()).toSetting());
    LogCapture log;
    MainWindow *window = build();

    LISComInterface *port = LISComInterface::instance();
    QCOMPARE(port->portName(), names.value(lisOn));
    if (storedName != lisOn && !lisOn.isEmpty()) {
        const QString moved = QStringLiteral("the LIS's device .* is on %1 now, no longer on %2")
                                  .arg(QRegularExpression::escape(names.value(lisOn)),
                                       QRegularExpression::escape(names.value(storedName)));
        QCOMPARE(log.warnings(QRegularExpression(moved)).size(), 1);
    }
    auto *shown = window->findChild<QLabel *>(QStringLiteral("lisDeliveryLabel"));
    QVERIFY(shown);
    const QString stored = names.value(storedName);
    const QString noteText =
        note == QLatin1String("other device")
            ? QStringLiteral("LIS串口 %1 上的设备不是LIS的，结果不会送达LIS：请检查连接线，"
                             "或在“系统设置 › LIS系统设置”中重新选择端口").arg(stored)
        : note == QLatin1String("missing")
            ? QStringLiteral("LIS串口 %1 未打开，结果不会送达LIS：请检查连接线，"
                             "或在“系统设置 › LIS系统设置”中选择端口").arg(stored)
            : QString();
    QTRY_COMPARE(shown->text(), noteText);
    QCOMPARE(shown->isVisible(), !noteText.isEmpty());

    // The analyzer is found on its port, whatever name the LIS had; the LIS's is never greeted.
    QVERIFY(identify(m_window, analyzer, "A1B2C3"));
    QCOMPARE(window->deviceComs(), QStringList{analyzer.slaveName()});
    const QByteArray record = gb2312(
        patientRecord("A1B2C3", QDateTime::currentSecsSinceEpoch(), QStringLiteral("张三")));
    QVERIFY(analyzer.write(framed(record)));
    if (lisOn.isEmpty()) {
        QTRY_COMPARE(port->undeliveredFrames(), 1);
        QTRY_VERIFY(shown->text().contains(QStringLiteral("1 个结果未送达LIS")));
        QCOMPARE(lis.read(300), QByteArray());
    } else {
        QCOMPARE(lis.read(3000, record.size() + 3), framed(record));
        QTRY_COMPARE(port->pendingFrames(), 0);
    }
    QTRY_COMPARE(storedNames("A1B2C3"), QStringList{"张三"});
}

void tst_MainWindowCable::confirmedLisDeviceIsFoundAfterTheNamesChanged()
{
    // The operator confirms the LIS dialog; after a reboot the analyzer's bridge came first
    // and has the name the LIS had. The next start opens the LIS's bridge under its new name
    // and finds the analyzer on the old one.
    PtyPair first, second;
    m_start->ports.addBridgeAt(first.slaveName(), QStringLiteral("1-3"));
    FakePortEnumerator dialogPorts;
    dialogPorts.addBridgeAt(first.slaveName(), QStringLiteral("1-3"));
    dialogPorts.addBridgeAt(second.slaveName(), QStringLiteral("1-2"));
    LisSelDialog::setPortEnumerator(&dialogPorts);
    build();
    QCOMPARE(m_start->silentPort.read(3000, 11), QByteArray("MSG_CONNECT"));
    QVERIFY(identify(m_window, first, "A1B2C3"));
    QCOMPARE(chooseLisPort(second.slaveName(), QStringLiteral("9600")).dialogTitle,
             QStringLiteral("LIS系统设置"));
    QCOMPARE(LISComInterface::instance()->portName(), second.slaveName());

    delete m_window;
    LISComInterface::instance()->close();
    QCoreApplication::processEvents();
    // The names swapped: the LIS's bridge (socket 1-2) is `first` now, the analyzer's `second`.
    m_start->ports.remove(first.slaveName());
    m_start->ports.addBridgeAt(first.slaveName(), QStringLiteral("1-2"));
    m_start->ports.addBridgeAt(second.slaveName(), QStringLiteral("1-3"));
    QCOMPARE(AppSetting::instance().lisCom(), second.slaveName());
    build();
    QCOMPARE(LISComInterface::instance()->portName(), first.slaveName());
    QVERIFY(identify(m_window, second, "B2C3D4"));
    const QByteArray record = gb2312(
        patientRecord("B2C3D4", QDateTime::currentSecsSinceEpoch(), QStringLiteral("李四")));
    QVERIFY(second.write(framed(record)));
    QCOMPARE(first.read(3000, record.size() + 3), framed(record));
    // The dialog shows the LIS's port under the name it has now.
    LisSelDialog dialog;
    QCOMPARE(dialog.portBox()->currentText(), first.slaveName());
    QCOMPARE(dialog.baudBox()->currentText(), QStringLiteral("9600"));
}

QTEST_MAIN(tst_MainWindowCable)
#include "tst_mainwindowcable.moc"
