// The main window in the LAN kind with analyzers on loopback TCP: an analyzer's id in the
// device bar while it is connected, its results stored once and shown on the patient page,
// and a start refused when another computer already serves the network.
#include "app/MainWindow.h"
#include "foundation/GlobalVariable.h"
#include "links/LanAnnounce.h"
#include "links/ResultRecordSink.h"
#include "widgets/ElidingLabel.h"
#include "widgets/WaitDialog.h"

#include "LanPeer.h"
#include "LogCapture.h"
#include "MainWindowInspection.h"
#include "MessageBoxCatcher.h"
#include "ProgramTranslation.h"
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
#include <vector>

using namespace MainWindowInspection;

class tst_MainWindowLan : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void analyzerInBarResultOnPage();
    void analyzerBackOnANewConnectionShowsOnce();
    void everyIdShowsWholeOnALabScreen_data();
    void everyIdShowsWholeOnALabScreen();
    void anotherServerRefusesTheStart();
    void probeShowsThePleaseWaitAnimation();
    void refusedResultIsShownUntilTheNextIsStored_data();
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

void tst_MainWindowLan::everyIdShowsWholeOnALabScreen_data()
{
    addLabScreenRows({1, 2, 4});
}

void tst_MainWindowLan::everyIdShowsWholeOnALabScreen()
{
    QFETCH(QString, language);
    QFETCH(int, analyzers);
    const ProgramTranslation translation(language);
    QVERIFY2(translation.isReady(), qPrintable(translation.file()));
    m_window = new MainWindow(ConnectionKind::Lan, QString());
    QVERIFY(!m_window->startRefused());
    QVERIFY(showOnLabScreen(m_window));
    std::vector<std::unique_ptr<LanPeer>> peers;
    QStringList ids;
    for (int i = 1; i <= analyzers; ++i) {
        ids << QStringLiteral("KR2603160001L%1B%2C%3").arg(i).arg(i + 2).arg(i + 3);
        peers.push_back(std::make_unique<LanPeer>());
        QVERIFY(peers.back()->connectTo(m_start->serverPort));
        peers.back()->send({{"type", 1}, {"deviceId", ids.last()}});
        QTRY_COMPARE(deviceBar(m_window), ids);
    }
    for (const QString &id : ids)
        QTRY_COMPARE(deviceLabelFault(m_window, id), QString());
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

void tst_MainWindowLan::refusedResultIsShownUntilTheNextIsStored_data()
{
    QTest::addColumn<QString>("cause");    // "full": the file may not grow; else a trigger
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("engine");   // the engine's words: in the log, never in sight
    QTest::addColumn<QString>("shown");
    const QString full = "database or disk is full";
    const QString refused = "refused by the test";
    QTest::newRow("disk full") << "full" << "zh" << full
                               << QString::fromUtf8("分析仪 L1N2A3 的结果未能保存：磁盘空间已满, "
                                                    "这一操作没有执行, 数据保持原样。"
                                                    "请腾出磁盘空间后再试。");
    QTest::newRow("refused") << "trigger" << "zh" << refused
                             << QString::fromUtf8("分析仪 L1N2A3 的结果未能保存：数据库没有接受"
                                                  "这一操作, 数据保持原样。请再试一次; "
                                                  "如果仍然失败, 请联系技术支持并提供日志文件。");
    QTest::newRow("disk full, English")
        << "full" << "en" << full
        << "The result of analyzer L1N2A3 was not stored: The disk is full: nothing was done "
           "and the data are as they were. Free some disk space and try again.";
    QTest::newRow("refused, English")
        << "trigger" << "en" << refused
        << "The result of analyzer L1N2A3 was not stored: The database did not accept this: "
           "the data are as they were. Try again; if it fails again, contact support and send "
           "the log file.";
}

void tst_MainWindowLan::refusedResultIsShownUntilTheNextIsStored()
{
    QFETCH(QString, cause);
    QFETCH(QString, language);
    QFETCH(QString, engine);
    QFETCH(QString, shown);
    const ProgramTranslation translation(language);
    QVERIFY2(translation.isReady(), qPrintable(translation.file()));
    m_window = new MainWindow(ConnectionKind::Lan, QString());
    QVERIFY(!m_window->startRefused());
    m_window->resize(800, 600);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    const int width = m_window->width();
    auto *status = m_window->findChild<QLabel *>(QStringLiteral("storeFailureLabel"));
    QVERIFY(status);
    QVERIFY(status->isHidden());
    LanPeer analyzer;
    QVERIFY(analyzer.connectTo(m_start->serverPort));
    analyzer.send({{"type", 1}, {"deviceId", "KR2603160001L1N2A3"}});
    QTRY_COMPARE(deviceBar(m_window), QStringList{"KR2603160001L1N2A3"});

    QSqlQuery query;
    // A long name: storing it needs new pages of the file.
    const QString name(20000, QLatin1Char('n'));
    if (cause == "full") {
        QVERIFY(query.exec("PRAGMA page_count") && query.next());
        QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1")
                               .arg(query.value(0).toInt())));
    } else {
        QVERIFY(query.exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON Table_PatientInfo "
                           "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    LogCapture log;
    analyzer.send({{"type", 4}, {"dataInfo", patientRecord("L1N2A3", now, name)}});
    // The analyzer hears "not stored" and keeps the result; the operator sees why, in words
    // of the program's own; the engine's stay in the log.
    QCOMPARE(analyzer.replyResult(), 1);
    QVERIFY(status->isVisible());
    // The long line does not widen the window.
    QCoreApplication::processEvents();
    QCOMPARE(m_window->width(), width);
    QVERIFY(status->geometry().right() <= m_window->width());
    QCOMPARE(status->text(), shown);
    QCOMPARE(status->toolTip(), shown);
    QVERIFY2(!status->text().contains(engine), qPrintable(status->text()));
    const QStringList lines = log.warnings(
        QRegularExpression("^the result of analyzer L1N2A3 was not stored: .*" + engine));
    QVERIFY2(lines.size() == 1, qPrintable(log.warnings().join('\n')));
    QCOMPARE(storedNames("L1N2A3"), QStringList());
    // It is cut off with "…" where it does not fit, and whole in the tooltip.
    auto *eliding = qobject_cast<ElidingLabel *>(status);
    QVERIFY(eliding);
    const QString painted = eliding->shownText();
    QVERIFY2(status->fontMetrics().horizontalAdvance(painted) <= status->contentsRect().width(),
             qPrintable(painted));
    QVERIFY2(painted == shown || painted.endsWith(QChar(0x2026)), qPrintable(painted));

    // Room again: the next stored result of that analyzer ends the notice.
    if (cause == "full")
        QVERIFY(query.exec("PRAGMA max_page_count = 1073741823"));
    else
        QVERIFY(query.exec("DROP TRIGGER refuse"));
    analyzer.send({{"type", 4}, {"dataInfo", patientRecord("L1N2A3", now, name)}});
    QCOMPARE(analyzer.replyResult(), 0);
    QCOMPARE(storedNames("L1N2A3"), QStringList{name});
    QVERIFY(status->isHidden());
    QVERIFY(status->toolTip().isEmpty());
    QCOMPARE(m_window->width(), width);
}

QTEST_MAIN(tst_MainWindowLan)
#include "tst_mainwindowlan.moc"
