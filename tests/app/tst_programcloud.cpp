// The built program on its cloud road and at the update hand-over: run as the executable in a
// folder of its own, offscreen, driven from inside by the test driver plugin (tests/app/driver).
#include "CloudServerStandIn.h"
#include "MongoPeer.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "ProgramFolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QtTest>

#include <csignal>

class tst_ProgramCloud : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cloudLogIn_data();
    void cloudLogIn();
    void updateExitCodeStartsTheVerifiedInstaller_data();
    void updateExitCodeStartsTheVerifiedInstaller();
    void aProgramSeenEndingWhileItsOutputWasAwaitedHasFinished();

private:
    // The log-in asks MongoDB for the device's restore time; a server that answers keeps it
    // from waiting seconds for the connection to time out (without the peer installed the
    // log-in still runs, on that longer way).
    MongoPeer m_mongo;
};

void tst_ProgramCloud::initTestCase()
{
    if (!MongoPeer::modulesDir().isEmpty())
        QVERIFY(m_mongo.start());
}

void tst_ProgramCloud::cloudLogIn_data()
{
    QTest::addColumn<QString>("end");
    // The exit asks for the disconnection: no notice, and the end within its bound.
    QTest::newRow("window closed, exit confirmed") << "exit";
    QTest::newRow("exit button, exit confirmed") << "exit button";
    // The broker stopped under the running program: the notice, then the normal end.
    QTest::newRow("the live connection is lost") << "broker goes";
    // The broker falls silent with the link left open (a half-open link): the unanswered
    // keep-alive ping tells, and the end is the same.
    QTest::newRow("the live connection falls silent") << "broker freezes";
    // A logout or service manager ends the program: the same end as the exit dialog's.
    QTest::newRow("ended by SIGTERM") << "sigterm";
}

void tst_ProgramCloud::cloudLogIn()
{
    QFETCH(QString, end);
    const bool brokerFreezes = end == QLatin1String("broker freezes");
    const bool brokerGoes = end == QLatin1String("broker goes") || brokerFreezes;
    const QString device = QStringLiteral("KR0000000000123456");
    const QString code = QStringLiteral("583920");
    MosquittoBroker broker;
    QVERIFY(broker.start());
    PeerProcess server;
    QVERIFY(CloudServerStandIn::start(server, broker.port(), QString(), QString(), code));
    ProgramFolder folder(QStringLiteral("en"), broker.port(), m_mongo.port());
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess program;
    QMap<QString, QString> variables{
        {"VEXALINE_DRIVER_DEVICE", device},
        {"VEXALINE_DRIVER_CODE", code},
        {"VEXALINE_DRIVER_END", end.startsWith("exit") ? end : "stay"}};
    // A ping every 2 s, its answer awaited as long: the silence shows within seconds.
    if (brokerFreezes)
        variables.insert("VEXALINE_MQTT_KEEPALIVE_SECONDS", "2");
    QVERIFY(folder.start(program, QStringLiteral("cloud"), variables));
    QVERIFY2(program.waitForOutput("driver: main window \"Velqor Laboratory Data Manager "),
             qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForOutput(("device label \"Connected device  " + device).toUtf8()),
             qPrintable(seenOutput(program)));
    QVERIFY(server.waitForOutput(("VERIFY velqor_mqtt_brenvik_M_123456 " + code).toUtf8()
                                 + " SUCCESS"));
    if (brokerFreezes) {
        QVERIFY(broker.freeze());
        QVERIFY2(program.waitForOutput("message box \"The live connection has been lost.", 60000),
                 qPrintable(seenOutput(program)));
        QVERIFY2(seenOutput(program).contains("did not answer the keep-alive ping"),
                 qPrintable(seenOutput(program)));
    } else if (brokerGoes) {
        broker.stop();
        QVERIFY2(program.waitForOutput("message box \"The live connection has been lost."),
                 qPrintable(seenOutput(program)));
    } else if (end == QLatin1String("sigterm")) {
        QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
    } else {
        QVERIFY2(program.waitForOutput("driver: exit dialog"), qPrintable(seenOutput(program)));
    }
    // Generous: the end itself takes well under a second, but a loaded machine is slow.
    const QString notClean = endedCleanly(program, 60000);
    QVERIFY2(notClean.isEmpty(), qPrintable(notClean));
    const QString all = seenOutput(program);
    if (!brokerGoes) // asked for: no notice on the way out
        QVERIFY2(!all.contains("driver: message box"), qPrintable(all));
    else
        QCOMPARE(all.count("driver: message box"), 1);
    QVERIFY2(!all.contains(code), qPrintable(all));
    QVERIFY(!QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));

    // The program kept the log-in for this computer, and never the code itself.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("program"));
        db.setDatabaseName(folder.filePath("JQV_Brenvik_M.mdb"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("SELECT Localhost, password FROM Table_Login WHERE MachineID = ?"));
        q.addBindValue(device);
        QVERIFY(q.exec());
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QSysInfo::machineHostName());
        QVERIFY(!q.value(1).toString().isEmpty());
        QVERIFY(!q.value(1).toString().contains(code));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program"));
}

void tst_ProgramCloud::updateExitCodeStartsTheVerifiedInstaller_data()
{
    QTest::addColumn<bool>("verified");
    QTest::newRow("installer matches version.xml: started") << true;
    QTest::newRow("installer changed after the download: kept, not started") << false;
}

void tst_ProgramCloud::updateExitCodeStartsTheVerifiedInstaller()
{
    QFETCH(bool, verified);
    // Stands in for the installer: leaves a mark in the data folder.
    const QByteArray installer = "#!/bin/sh\necho started > started.mark\n";
    const QByteArray sum = QCryptographicHash::hash(verified ? installer : QByteArray("other"),
                                                    QCryptographicHash::Md5)
                               .toHex();
    ProgramFolder folder(QStringLiteral("en"));
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    QFile script(folder.filePath("Corvane_en.exe"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(installer);
    script.close();
    QFile xml(folder.filePath("version.xml"));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    xml.write("<?xml version=\"1.0\"?><root><Dellmore_Global><item key=\"md5_global\" value=\""
              + sum + "\"/></Dellmore_Global></root>");
    xml.close();

    PeerProcess program;
    // The driver ends the loop with the update code once the main window stands, as the
    // update dialogs do after a verified download.
    QVERIFY(folder.start(program, QStringLiteral("cable"), {{"VEXALINE_DRIVER_END", "773"}}));
    QVERIFY2(program.waitForOutput("driver: ending with 773"), qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForFinished(20000), qPrintable(seenOutput(program)));
    const QString all = seenOutput(program) + QString::fromUtf8(program.output());
    QVERIFY2(program.exitedNormally(), qPrintable(all));
    // main() returns 773; a process status keeps its low eight bits only.
    QCOMPARE(program.exitCode(), 773 & 0xff);
    QVERIFY(!QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));
    QVERIFY(QFile::exists(folder.filePath("Corvane_en.exe")));
    if (verified) {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.filePath("started.mark")), 10000);
    } else {
        QVERIFY2(all.contains("Corvane_en.exe"), qPrintable(all));
        QVERIFY(!QFile::exists(folder.filePath("started.mark")));
        QVERIFY(!(QFile::permissions(folder.filePath("Corvane_en.exe"))
                  & QFileDevice::ExeOwner));
    }
}

void tst_ProgramCloud::aProgramSeenEndingWhileItsOutputWasAwaitedHasFinished()
{
    // The program that ends right after its notice: the wait for the notice may be what sees
    // the end, and the wait for the end that follows must not take that for "still running".
    PeerProcess program;
    QVERIFY(program.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                                      QStringLiteral("echo notice")}));
    QVERIFY(program.waitForOutput("notice"));
    QTRY_VERIFY(!program.isRunning());
    QVERIFY(program.waitForFinished(1000));
    QVERIFY(program.exitedNormally());
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(tst_ProgramCloud)
#include "tst_programcloud.moc"
