// The main window in the LAN kind with analyzers on loopback TCP: an analyzer's id in the
// device bar while it is connected, its results stored once and shown on the patient page,
// and a start refused when another computer already serves the network.
#include "app/MainWindow.h"
#include "foundation/GlobalVariable.h"
#include "links/LanAnnounce.h"
#include "links/ResultRecordSink.h"
#include "widgets/WaitDialog.h"

#include "LanPeer.h"
#include "MainWindowInspection.h"
#include "MessageBoxCatcher.h"
#include "TestDatabase.h"
#include "TestLinkStart.h"

#include <QLabel>
#include <QPointer>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

using namespace MainWindowInspection;

class tst_MainWindowLan : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void analyzerInBarResultOnPage();
    void analyzerBackOnANewConnectionShowsOnce();
    void anotherServerRefusesTheStart();
    void probeShowsThePleaseWaitAnimation();
    void refusedResultIsShownUntilTheNextIsStored();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TestLinkStart> m_start;
    QPointer<MainWindow> m_window;
};

void tst_MainWindowLan::init()
{
    m_db = std::make_unique<TestDatabase>(QStringLiteral("zh"));
    m_start = std::make_unique<TestLinkStart>();
    GlobalVariable::gs_testnames.clear();
    ResultRecordSink::install();
}

void tst_MainWindowLan::cleanup()
{
    delete m_window;
    RecordSink::setCurrent(nullptr);
    m_start.reset();
    m_db.reset();
}

void tst_MainWindowLan::analyzerInBarResultOnPage()
{
    m_window = new MainWindow(ConnectionKind::Lan, QString());
    QVERIFY(!m_window->startRefused());
    LanPeer analyzer;
    QVERIFY(analyzer.connectTo(m_start->serverPort));
    analyzer.send({{"type", 1}, {"deviceId", "KR2603160001L1N2A3"}});
    QTRY_COMPARE(deviceBar(m_window), QStringList{"KR2603160001L1N2A3"});
    QCOMPARE(patientListRows(m_window), QStringList());
    // The whole id shows, not its middle.
    for (QLabel *label : m_window->findChildren<QLabel *>()) {
        if (label->text() != QLatin1String("KR2603160001L1N2A3"))
            continue;
        QVERIFY2(label->contentsRect().width()
                     >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(QString::number(label->width())));
    }

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString record = patientRecord("L1N2A3", now, QStringLiteral("张三"));
    analyzer.send({{"type", 4}, {"dataInfo", record}});
    QCOMPARE(analyzer.replyResult(), 0);
    // Sent again (the analyzer did not see the answer): answered again, stored once.
    analyzer.send({{"type", 4}, {"dataInfo", record}});
    QCOMPARE(analyzer.replyResult(), 0);
    QCOMPARE(storedNames("L1N2A3"), QStringList{"张三"});
    QTRY_COMPARE(patientListRows(m_window).size(), 1);
    QVERIFY(patientListRows(m_window).first().contains(QStringLiteral("张三")));
    QVERIFY(m_window->waitDialogOf()->isVisible());

    analyzer.socket.disconnectFromHost();
    QTRY_COMPARE(deviceBar(m_window), QStringList());
}

void tst_MainWindowLan::analyzerBackOnANewConnectionShowsOnce()
{
    m_window = new MainWindow(ConnectionKind::Lan, QString());
    QVERIFY(!m_window->startRefused());
    LanPeer first, other;
    QVERIFY(first.connectTo(m_start->serverPort));
    first.send({{"type", 1}, {"deviceId", "KR0000000001AAAAAA"}});
    QTRY_COMPARE(deviceBar(m_window), QStringList{"KR0000000001AAAAAA"});
    QVERIFY(other.connectTo(m_start->serverPort));
    other.send({{"type", 1}, {"deviceId", "KR0000000002BBBBBB"}});
    QTRY_COMPARE(deviceBar(m_window).size(), 2);
    // The first analyzer lost its link without a reset and comes back on a new connection.
    LanPeer back;
    QVERIFY(back.connectTo(m_start->serverPort));
    back.send({{"type", 1}, {"deviceId", "KR0000000001AAAAAA"}});
    QTRY_COMPARE(first.socket.state(), QAbstractSocket::UnconnectedState);
    QTRY_COMPARE(deviceBar(m_window),
                 (QStringList{"KR0000000002BBBBBB", "KR0000000001AAAAAA"}));
    QCOMPARE(back.socket.state(), QAbstractSocket::ConnectedState);
    QCOMPARE(other.socket.state(), QAbstractSocket::ConnectedState);
}

void tst_MainWindowLan::anotherServerRefusesTheStart()
{
    // The probe listens long enough to hear the other server however loaded the machine is;
    // it stops at the first valid announce.
    m_start.reset();   // first: its end puts the program's own options back
    m_start = std::make_unique<TestLinkStart>(10000);
    MessageBoxCatcher boxes;
    QUdpSocket other;
    QTimer announce;
    QObject::connect(&announce, &QTimer::timeout, [&] {
        other.writeDatagram(LanAnnounce::build(QStringLiteral("192.0.2.9")),
                            QHostAddress::LocalHost, m_start->probePort);
    });
    announce.start(20);
    m_window = new MainWindow(ConnectionKind::Lan, QString());
    announce.stop();
    QVERIFY(m_window->startRefused());
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("提示"));
    QVERIFY(boxes.last().text.contains(QStringLiteral("192.0.2.9")));
    // Nothing of the kind started: no server to reach, no shell built.
    QTcpSocket analyzer;
    analyzer.connectToHost(QHostAddress::LocalHost, m_start->serverPort);
    QVERIFY(!analyzer.waitForConnected(1000));
    QVERIFY(!m_window->findChild<QToolBar *>(QStringLiteral("mainToolBar")));
}

namespace {
// Notes the animation of every wait dialog at the moment it is shown.
class WaitDialogShows final : public QObject
{
public:
    QStringList movies;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<WaitDialog *>(watched))
                movies << dialog->movieFileName();
        }
        return false;
    }
};
} // namespace

void tst_MainWindowLan::probeShowsThePleaseWaitAnimation()
{
    WaitDialogShows shows;
    qApp->installEventFilter(&shows);
    m_window = new MainWindow(ConnectionKind::Lan, QString());
    qApp->removeEventFilter(&shows);
    QVERIFY(!m_window->startRefused());
    // Shown for the probe with the please-wait animation, gone once the probe is over, and
    // ready again with the animation for arriving results.
    QCOMPARE(shows.movies, QStringList{QStringLiteral("./Lang/zh/images/waitPlease.gif")});
    QVERIFY(!m_window->waitDialogOf()->isVisible());
    QCOMPARE(m_window->waitDialogOf()->movieFileName(),
             QStringLiteral("./Lang/zh/images/wait.gif"));
}

void tst_MainWindowLan::refusedResultIsShownUntilTheNextIsStored()
{
    m_window = new MainWindow(ConnectionKind::Lan, QString());
    QVERIFY(!m_window->startRefused());
    auto *status = m_window->findChild<QLabel *>(QStringLiteral("storeFailureLabel"));
    QVERIFY(status);
    QVERIFY(status->isHidden());
    LanPeer analyzer;
    QVERIFY(analyzer.connectTo(m_start->serverPort));
    analyzer.send({{"type", 1}, {"deviceId", "KR2603160001L1N2A3"}});
    QTRY_COMPARE(deviceBar(m_window), QStringList{"KR2603160001L1N2A3"});

    // The disk is full: the database refuses every new sample.
    QSqlQuery full;
    QVERIFY(full.exec("CREATE TEMP TRIGGER disk_full BEFORE INSERT ON Table_PatientInfo "
                      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("the result of analyzer L1N2A3 was not stored: .*"
                                            "database or disk is full"));
    analyzer.send({{"type", 4}, {"dataInfo", patientRecord("L1N2A3", now, "张三")}});
    // The analyzer hears "not stored" and keeps the result; the operator sees why.
    QCOMPARE(analyzer.replyResult(), 1);
    QVERIFY(status->isVisible());
    QVERIFY2(status->text().contains("L1N2A3"), qPrintable(status->text()));
    QVERIFY2(status->text().contains("database or disk is full"), qPrintable(status->text()));
    QCOMPARE(storedNames("L1N2A3"), QStringList());

    // Room again: the next stored result of that analyzer ends the notice.
    QVERIFY(full.exec("DROP TRIGGER disk_full"));
    analyzer.send({{"type", 4}, {"dataInfo", patientRecord("L1N2A3", now, "张三")}});
    QCOMPARE(analyzer.replyResult(), 0);
    QCOMPARE(storedNames("L1N2A3"), QStringList{"张三"});
    QVERIFY(status->isHidden());
}

QTEST_MAIN(tst_MainWindowLan)
#include "tst_mainwindowlan.moc"
