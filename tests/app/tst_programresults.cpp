// The built program with results arriving on each road, as a lab runs it: an analyzer on a
// cable (the analyzer simulator on a pseudo-terminal), an analyzer on the local network (in a
// network namespace of the program's own) and the maker's cloud (mosquitto, the MongoDB wire
// peer and the server stand-in). The program runs offscreen, driven from inside by the test
// driver plugin (tests/app/driver), which clicks through the window system as a mouse does:
// right after a result, with its wait box standing, the first click must reach its window.
#include "CloudServerStandIn.h"
#include "MongoPeer.h"
#include "MosquittoBroker.h"
#include "NetworkNamespace.h"
#include "PeerProcess.h"
#include "ProgramFolder.h"
#include "TodayCheckTime.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimeZone>
#include <QtTest>

#include <csignal>

namespace {

// What the operator must see at the latest: a result arrives, and the click the operator makes
// while its wait box stands has opened its window.
constexpr qint64 kResultToWindowMs = 5000;

const QString kLisButton = QStringLiteral("LIS上传");

// One "open" or "exit" report of the driver.
struct Opened {
    QString line;
    QString className;
    qint64 sinceResult = -1;
    qint64 heldUp = 0;
    qint64 refused = -1;
};

qint64 number(const QString &line, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(line);
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// Waits for the driver's report of the step `step` ("open searchButton", "exit exitButton")
// and reads it.
Opened waitForOpened(PeerProcess &program, const QString &step)
{
    Opened opened;
    const QByteArray prefix = "driver: " + step.toUtf8() + ": ";
    // The driver gives a click up after 20 s of its own time; a loaded machine adds to that.
    if (!program.waitForOutput(prefix, 60000) || !program.waitForOutput("\n", 5000))
        return opened;
    const QByteArray seen = program.seenOutput();
    const int from = seen.lastIndexOf(prefix);
    opened.line = QString::fromUtf8(seen.mid(from, seen.indexOf('\n', from) - from));
    opened.className =
        QRegularExpression(QStringLiteral(": opened (\\w+) ")).match(opened.line).captured(1);
    opened.sinceResult = number(opened.line, QStringLiteral("since the result (\\d+) ms"));
    opened.heldUp = qMax<qint64>(0, number(opened.line, QStringLiteral("held up (\\d+) ms")));
    opened.refused = number(opened.line, QStringLiteral("refused (\\d+) clicks"));
    // The program's times, in the log of every run.
    qInfo().noquote() << opened.line;
    return opened;
}

// Empty when the step's first click opened `className` within the time the operator may wait
// after a result; what went wrong otherwise. The time is the program's own, without what a
// loaded machine held its event loop up.
QString checkOpenedAfterResult(const Opened &opened, const char *className)
{
    if (opened.line.isEmpty())
        return QStringLiteral("no report of the step");
    if (opened.className != QLatin1String(className))
        return opened.line;
    // The driver's clicks go the operator's way: the result's wait box takes none of them.
    if (opened.refused != 0)
        return opened.line;
    if (opened.sinceResult < 0 || opened.sinceResult - opened.heldUp > kResultToWindowMs)
        return opened.line;
    return QString();
}

// Runs `use` on a connection of the test's own to the program's file, as another program
// would while the lab's one runs; nothing where the file does not open.
template <typename Use>
void onFile(const QString &databaseFile, Use use)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("outside"));
        db.setDatabaseName(databaseFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open())
            use(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
}

// Samples the program stored with this check time (read once it has ended).
int storedSamples(const QString &databaseFile, qint64 checkTime)
{
    int count = -1;
    onFile(databaseFile, [&](const QSqlDatabase &db) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "SELECT COUNT(*) FROM Table_PatientInfo WHERE Sample_ChkDatetime = ?"));
        q.addBindValue(checkTime);
        if (q.exec() && q.next())
            count = q.value(0).toInt();
    });
    return count;
}

QString simulatorScript()
{
    return qEnvironmentVariable("VEXALINE_SOURCE_DIR") + QStringLiteral("/tools/analyzer-sim.py");
}

// Runs `statement` on the program's file.
bool execOnFile(const QString &databaseFile, const QString &statement)
{
    bool done = false;
    onFile(databaseFile,
           [&](const QSqlDatabase &db) { done = QSqlQuery(db).exec(statement); });
    return done;
}

// What the engine's integrity check says of the file.
QString integrityOf(const QString &databaseFile)
{
    QString said;
    onFile(databaseFile, [&](const QSqlDatabase &db) {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
            said = q.value(0).toString();
    });
    return said;
}

// The check times the simulator printed for its first `count` results.
QList<qint64> simulatorCheckTimes(PeerProcess &simulator, int count)
{
    QList<qint64> times;
    for (int n = 1; n <= count; ++n) {
        const QByteArray sent = "sent result " + QByteArray::number(n) + " check time ";
        if (!simulator.waitForOutput(sent, 30000) || !simulator.waitForOutput("\n", 5000))
            return times;
        times << number(QString::fromUtf8(simulator.seenOutput()),
                        QStringLiteral("sent result %1 check time (\\d+)").arg(n));
    }
    return times;
}

// The simulator's options that put its results on today's list whatever the hour.
QStringList firstCheckOfToday()
{
    return {"--first-check", QString::number(TodayCheckTime::take(3600))};
}

// The analyzer simulator on a pseudo-terminal, reached by a name of the folder's own (the
// port's lock file follows the name); empty when it did not start.
QString startSimulator(PeerProcess &analyzer, const ProgramFolder &folder,
                       const QStringList &options)
{
    if (!analyzer.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{simulatorScript()} + firstCheckOfToday() + options)
        || !analyzer.waitForOutput("VEXALINE_EXTRA_SERIAL_PORTS=")
        || !analyzer.waitForOutput("\n"))
        return QString();
    const QString pty = QRegularExpression(QStringLiteral("VEXALINE_EXTRA_SERIAL_PORTS=(\\S+)"))
                            .match(QString::fromUtf8(analyzer.seenOutput()))
                            .captured(1);
    const QString port = folder.filePath(QStringLiteral("ttyAnalyzer"));
    return QFile::link(pty, port) ? port : QString();
}

// The simulator on a cable sending `count` results a second apart, and the program in the
// folder on the cable road running the driver's `steps`.
bool startOnCable(PeerProcess &analyzer, PeerProcess &program, const ProgramFolder &folder,
                  int count, const QString &steps)
{
    const QString port = startSimulator(analyzer, folder,
                                        {"--machine", "A1B2C3", "--interval", "1", "--count",
                                         QString::number(count)});
    return !port.isEmpty()
        && folder.start(program, QStringLiteral("cable"),
                        {{"VEXALINE_EXTRA_SERIAL_PORTS", port}, {"VEXALINE_DRIVER_STEPS", steps}});
}

// The program on the LAN road in a network namespace of its own, its main window up, and the
// simulator as a LAN analyzer beside it sending `count` results (0: no end) `interval` seconds
// apart; false (and why, in the test's log) where either did not start.
bool startOnLan(PeerProcess &analyzer, PeerProcess &program, const ProgramFolder &folder,
                const QMap<QString, QString> &driver, const QString &interval,
                const QString &count)
{
    if (!folder.go()
        || !folder.start(program, QStringLiteral("lan"), driver,
                         ProgramFolder::Network::OwnNamespace))
        return false;
    // After the five-second look for another server on the network.
    if (!program.waitForOutput("driver: main window", 60000)) {
        qWarning().noquote() << seenOutput(program);
        return false;
    }
    const QStringList command = NetworkNamespace::enter(
        program.pid(), QStringLiteral("/usr/bin/python3"),
        QStringList{simulatorScript(), "--lan", "49111", "--machine", "L1A2N3", "--interval",
                    interval, "--count", count}
            + firstCheckOfToday());
    return analyzer.start(command.first(), command.mid(1));
}

// The check time the simulator printed for its first result.
qint64 simulatorCheckTime(PeerProcess &simulator)
{
    const QList<qint64> times = simulatorCheckTimes(simulator, 1);
    return times.isEmpty() ? -1 : times.first();
}

} // namespace

class tst_ProgramResults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cableResultThenToolBar_data();
    void cableResultThenToolBar();
    void lanResultThenToolBar();
    void lanResultsAnsweredOutlastAKill();
    void cloudResultsThenToolBar();
    void deleteTakesTheTickedSampleWhileResultsArrive();
    void cableResultsRefusedOutlastACrash();

private:
    // The steps after a result: the tool bar's search and backup, the page's LIS button
    // (shown in Chinese only), then the exit.
    static QString stepsAfterResult(const QString &language);
    static void checkToolBarAfterResult(PeerProcess &program, const QString &language);
    // Then the end, and the result in the database.
    static void checkToolBarThenEnd(PeerProcess &program, const QString &language,
                                    const ProgramFolder &folder, qint64 checkTime);

    MongoPeer m_mongo;
};

void tst_ProgramResults::initTestCase()
{
    if (!MongoPeer::modulesDir().isEmpty())
        QVERIFY(m_mongo.start());
}

QString tst_ProgramResults::stepsAfterResult(const QString &language)
{
    QString steps = QStringLiteral("result; open searchButton; open backupButton; ");
    if (language == QLatin1String("zh"))
        steps += QStringLiteral("open ") + kLisButton + QStringLiteral("; ");
    return steps + QStringLiteral("exit");
}

void tst_ProgramResults::checkToolBarAfterResult(PeerProcess &program, const QString &language)
{
    QVERIFY2(program.waitForOutput("driver: result: wait box shown", 60000),
             qPrintable(seenOutput(program)));
    const Opened search = waitForOpened(program, QStringLiteral("open searchButton"));
    const QString late = checkOpenedAfterResult(search, "SearchDialog");
    QVERIFY2(late.isEmpty(), qPrintable(late + "\n" + seenOutput(program)));
    const Opened backup = waitForOpened(program, QStringLiteral("open backupButton"));
    QVERIFY2(backup.className == QLatin1String("DataHandleDialog"), qPrintable(backup.line));
    if (language == QLatin1String("zh")) {
        // No LIS port is open: the button answers with its notice.
        const Opened lis = waitForOpened(program, QStringLiteral("open ") + kLisButton);
        QVERIFY2(lis.className == QLatin1String("QMessageBox"), qPrintable(lis.line));
        QVERIFY2(seenOutput(program).contains(QStringLiteral("message box \"打开LIS串口失败\"")),
                 qPrintable(seenOutput(program)));
    }
    const Opened exit = waitForOpened(program, QStringLiteral("exit exitButton"));
    QVERIFY2(exit.className == QLatin1String("ExitDialog"), qPrintable(exit.line));
    QVERIFY2(program.waitForOutput("driver: exit dialog"), qPrintable(seenOutput(program)));
}

void tst_ProgramResults::checkToolBarThenEnd(PeerProcess &program, const QString &language,
                                             const ProgramFolder &folder, qint64 checkTime)
{
    checkToolBarAfterResult(program, language);
    if (QTest::currentTestFailed())
        return;
    const QString notClean = endedCleanly(program);
    QVERIFY2(notClean.isEmpty(), qPrintable(notClean));
    QCOMPARE(storedSamples(folder.filePath("JQV_Brenvik_M.mdb"), checkTime), 1);
}

void tst_ProgramResults::cableResultThenToolBar_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "zh";
    QTest::newRow("English") << "en";
}

void tst_ProgramResults::cableResultThenToolBar()
{
    QFETCH(QString, language);
    ProgramFolder folder(language);
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess analyzer;
    PeerProcess program;
    QVERIFY(startOnCable(analyzer, program, folder, 1, stepsAfterResult(language)));
    QVERIFY2(analyzer.waitForOutput("greeted; answered as A1B2C3", 30000),
             qPrintable(seenOutput(program)));
    const qint64 checkTime = simulatorCheckTime(analyzer);
    QVERIFY(checkTime > 0);
    checkToolBarThenEnd(program, language, folder, checkTime);
}

void tst_ProgramResults::lanResultThenToolBar()
{
    if (!NetworkNamespace::available())
        QSKIP("no network namespace can be made here (unshare): the LAN kind's fixed ports "
              "would meet other copies on this machine");
    const QString language = QStringLiteral("zh");
    ProgramFolder folder(language);
    QVERIFY(folder.isValid());
    PeerProcess program;
    PeerProcess analyzer;
    QVERIFY(startOnLan(analyzer, program, folder,
                       {{"VEXALINE_DRIVER_STEPS", stepsAfterResult(language)}}, "1", "1"));
    const qint64 checkTime = simulatorCheckTime(analyzer);
    QVERIFY2(checkTime > 0, analyzer.seenOutput().constData());
    // Stored: the server answers the result with 0.
    QVERIFY2(analyzer.waitForOutput("\"result\": 0", 30000), analyzer.seenOutput().constData());
    checkToolBarThenEnd(program, language, folder, checkTime);
}

void tst_ProgramResults::lanResultsAnsweredOutlastAKill()
{
    if (!NetworkNamespace::available())
        QSKIP("no network namespace can be made here (unshare): the LAN kind's fixed ports "
              "would meet other copies on this machine");
    // The LAN analyzer forgets a result the program answered with 0: every one of those must
    // be in the file after the program is killed in the middle of a feed, however its writes
    // reach the disk.
    ProgramFolder folder(QStringLiteral("zh"));
    QVERIFY(folder.isValid());
    PeerProcess program;
    PeerProcess analyzer;
    QVERIFY(startOnLan(analyzer, program, folder, {{"VEXALINE_DRIVER_END", "stay"}}, "0.02",
                       "0"));
    // Killed while results keep coming, some forty answered.
    const QList<qint64> sent = simulatorCheckTimes(analyzer, 40);
    QCOMPARE(sent.size(), 40);
    QVERIFY(::kill(pid_t(program.pid()), SIGKILL) == 0);
    QVERIFY(program.waitForFinished(30000));
    QVERIFY(analyzer.waitForFinished(30000));
    // The replies come in the order of the results; heartbeats are answered with type 2.
    const QString said = QString::fromUtf8(analyzer.seenOutput());
    const int answered = said.count(QStringLiteral("\"result\": 0, \"type\": 5"));
    QVERIFY2(answered >= 5, qPrintable(said.right(2000)));
    QList<qint64> all = sent;
    const QRegularExpression line(QStringLiteral("sent result (\\d+) check time (\\d+)"));
    for (auto it = line.globalMatch(said); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).toInt() > all.size())
            all << m.captured(2).toLongLong();
    }
    QVERIFY(all.size() >= answered);
    const QString database = folder.filePath(QStringLiteral("JQV_Brenvik_M.mdb"));
    for (int n = 0; n < answered; ++n)
        QVERIFY2(storedSamples(database, all.at(n)) == 1, qPrintable(QString::number(n + 1)));
    QCOMPARE(integrityOf(database), QStringLiteral("ok"));
    PeerProcess again;
    QVERIFY(folder.start(again, QStringLiteral("lan"), {{"VEXALINE_DRIVER_STEPS", "exit"}},
                         ProgramFolder::Network::OwnNamespace));
    const QString notClean = endedCleanly(again);
    QVERIFY2(notClean.isEmpty(), qPrintable(notClean));
}

void tst_ProgramResults::cloudResultsThenToolBar()
{
    VEXALINE_REQUIRE_MONGO_PEER();
    const QString device = QStringLiteral("KR0000000000123456");
    const QString machine = device.right(6);
    const QString code = QStringLiteral("583920");
    MosquittoBroker broker;
    QVERIFY(broker.start());
    PeerProcess server;
    QVERIFY(CloudServerStandIn::start(server, broker.port(), QString(), QString(), code));
    QVERIFY(m_mongo.clear("Ravelle", "panel_result"));
    // Today's result, which the log-in's query brings.
    const qint64 first = TodayCheckTime::take();
    QVERIFY(m_mongo.insert("Ravelle", "panel_result",
                           CloudServerStandIn::resultDocument(machine, first)));

    ProgramFolder folder(QStringLiteral("zh"), broker.port(), m_mongo.port());
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess program;
    QVERIFY(folder.start(
        program, QStringLiteral("cloud"),
        {{"VEXALINE_DRIVER_DEVICE", device},
         {"VEXALINE_DRIVER_CODE", code},
         {"VEXALINE_DRIVER_STEPS",
          "result; open exitButton; result; open searchButton; open backupButton; exit"}}));
    QVERIFY2(program.waitForOutput("driver: result: wait box shown", 60000),
             qPrintable(seenOutput(program)));
    // Right after the log-in: the exit dialog opens (and is cancelled).
    const Opened exitAfterLogIn = waitForOpened(program, QStringLiteral("open exitButton"));
    QString late = checkOpenedAfterResult(exitAfterLogIn, "ExitDialog");
    QVERIFY2(late.isEmpty(), qPrintable(late + "\n" + seenOutput(program)));

    // A later result: the server's notice, then the document, once the first result's box
    // went (a result that comes while the box stands shows no box anew: no showing to count).
    QVERIFY2(program.waitForOutput("driver: result: wait box hidden", 60000),
             qPrintable(seenOutput(program)));
    const qint64 second = first + 1;
    QVERIFY(m_mongo.insert("Ravelle", "panel_result",
                           CloudServerStandIn::resultDocument(machine, second)));
    QVERIFY(CloudServerStandIn::publish(
        server, QStringLiteral("velqor_mqtt_brenvik_M_") + machine,
        CloudServerStandIn::resultNotice("CMD_CHKRESULT", machine, second)));
    QVERIFY2(program.waitForOutput("driver: result: wait box shown", 60000),
             qPrintable(seenOutput(program)));
    const Opened search = waitForOpened(program, QStringLiteral("open searchButton"));
    late = checkOpenedAfterResult(search, "SearchDialog");
    QVERIFY2(late.isEmpty(), qPrintable(late + "\n" + seenOutput(program)));
    const Opened backup = waitForOpened(program, QStringLiteral("open backupButton"));
    QVERIFY2(backup.className == QLatin1String("DataHandleDialog"), qPrintable(backup.line));
    const Opened exit = waitForOpened(program, QStringLiteral("exit exitButton"));
    QVERIFY2(exit.className == QLatin1String("ExitDialog"), qPrintable(exit.line));
    const QString notClean = endedCleanly(program);
    QVERIFY2(notClean.isEmpty(), qPrintable(notClean));
    const QString database = folder.filePath("JQV_Brenvik_M.mdb");
    QCOMPARE(storedSamples(database, first), 1);
    QCOMPARE(storedSamples(database, second), 1);
}

void tst_ProgramResults::deleteTakesTheTickedSampleWhileResultsArrive()
{
    // The operator ticks the older of two results and, while two more arrive above it,
    // deletes the ticked: the question names that sample, and it is the one that goes.
    ProgramFolder folder(QStringLiteral("zh"));
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess analyzer;
    const QString port = startSimulator(analyzer, folder,
                                        {"--machine", "A1B2C3", "--interval", "4", "--count", "4"});
    QVERIFY(!port.isEmpty());

    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("cable"),
                         {{"VEXALINE_EXTRA_SERIAL_PORTS", port},
                          {"VEXALINE_DRIVER_STEPS",
                           QStringLiteral("result; result; tick 1; result; result; answer yes; "
                                          "open 删除报告; exit")}}));
    QVERIFY2(program.waitForOutput("driver: tick 1: ", 90000), qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForOutput("\n", 5000), qPrintable(seenOutput(program)));
    // "ticked "name|sex|age|case number|check time|analyzer"".
    const QRegularExpressionMatch tick =
        QRegularExpression(QStringLiteral("driver: tick 1: (ticked|not ticked) \"([^\"]*)\""))
            .match(QString::fromUtf8(program.seenOutput()));
    QVERIFY2(tick.hasMatch(), qPrintable(seenOutput(program)));
    QCOMPARE(tick.captured(1), QStringLiteral("ticked"));
    const QStringList cells = tick.captured(2).split(QLatin1Char('|'));
    QCOMPARE(cells.size(), 6);
    const Opened question = waitForOpened(program, QStringLiteral("open 删除报告"));
    QVERIFY2(question.className == QLatin1String("QMessageBox"), qPrintable(question.line));
    // The box was read and answered as it came up, before the step's report.
    const QString seen = QString::fromUtf8(program.seenOutput());
    QVERIFY2(seen.contains(QStringLiteral("driver: answering Yes")), qPrintable(seen));
    const int asked = seen.indexOf(QStringLiteral("message box \"确定删除勾选的 1 个样本吗?"));
    QVERIFY2(asked >= 0, qPrintable(seen));
    const QString notClean = endedCleanly(program);
    QVERIFY2(notClean.isEmpty(), qPrintable(notClean));
    QVERIFY(analyzer.waitForOutput("sent result 4 check time ", 5000));
    QList<qint64> sent;
    for (int n = 1; n <= 4; ++n) {
        sent << number(QString::fromUtf8(analyzer.seenOutput()),
                       QStringLiteral("sent result %1 check time (\\d+)").arg(n));
    }
    // The question names the ticked sample: its analyzer, name and check time to the second
    // (the list's cell stops at the minute).
    const QString named = seen.mid(asked).section(QLatin1Char('\n'), 1, 1);
    const QString checked =
        QDateTime::fromSecsSinceEpoch(sent.at(0), QTimeZone(QByteArrayLiteral("Asia/Shanghai")))
            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY2(checked.startsWith(cells.at(4)), qPrintable(checked + " / " + cells.at(4)));
    QCOMPARE(named, QStringLiteral("A1B2C3  %1  %2").arg(cells.at(0), checked));

    // The first result was the older of the two when it was ticked: it alone is gone.
    const QString database = folder.filePath("JQV_Brenvik_M.mdb");
    QCOMPARE(storedSamples(database, sent.at(0)), 0);
    for (int n = 1; n < 4; ++n)
        QCOMPARE(storedSamples(database, sent.at(n)), 1);
}

void tst_ProgramResults::cableResultsRefusedOutlastACrash()
{
    // The cable sends each result once: what the database refused must outlast the program,
    // even a crash, and be stored at the next start, in order and once.
    ProgramFolder folder(QStringLiteral("zh"));
    QVERIFY(folder.isValid());
    PeerProcess analyzer;
    PeerProcess program;
    QVERIFY(startOnCable(analyzer, program, folder, 2, QStringLiteral("note keptResultsLabel 2")));
    // Held at the log-in window, the database open: from here on it refuses every sample.
    QVERIFY2(program.waitForOutput("driver: log-in window", 60000),
             qPrintable(seenOutput(program)));
    const QString database = folder.filePath(QStringLiteral("JQV_Brenvik_M.mdb"));
    QVERIFY(execOnFile(database, QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Table_PatientInfo "
        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")));
    QVERIFY(folder.go());
    const QList<qint64> checkTimes = simulatorCheckTimes(analyzer, 2);
    QCOMPARE(checkTimes.size(), 2);
    // The status line names both, and why.
    QVERIFY2(program.waitForOutput("driver: note keptResultsLabel: ", 60000),
             qPrintable(seenOutput(program)));
    QVERIFY(program.waitForOutput("\n", 5000));
    const QString said = seenOutput(program);
    const QString line = said.mid(said.lastIndexOf(QLatin1String("driver: note")));
    qInfo().noquote() << line.trimmed();
    QVERIFY2(line.contains(QString::fromUtf8("2 个结果未能保存，将自动重试："))
                 && line.contains(QString::fromUtf8("(分析仪 A1B2C3：数据库没有接受)")),
             qPrintable(line));
    const QString keptFolder = folder.filePath(QStringLiteral("KeptResults"));
    QCOMPARE(QDir(keptFolder).entryList(QDir::Files).size(), 2);
    // A crash: nothing of the program's own end runs.
    QVERIFY(::kill(pid_t(program.pid()), SIGKILL) == 0);
    QVERIFY(program.waitForFinished(30000));
    QVERIFY(!program.exitedNormally());

    // The next start, the database taking results again.
    QVERIFY(execOnFile(database, QStringLiteral("DROP TRIGGER refuse")));
    PeerProcess again;
    QVERIFY(folder.start(again, QStringLiteral("cable"), {{"VEXALINE_DRIVER_STEPS", "exit"}}));
    const QString notClean = endedCleanly(again);
    QVERIFY2(notClean.isEmpty(), qPrintable(notClean));
    QCOMPARE(storedSamples(database, checkTimes.at(0)), 1);
    QCOMPARE(storedSamples(database, checkTimes.at(1)), 1);
    QCOMPARE(QDir(keptFolder).entryList(QDir::Files).size(), 0);
}

QTEST_MAIN(tst_ProgramResults)
#include "tst_programresults.moc"
