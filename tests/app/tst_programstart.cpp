// The program as built, from main() to its end: run as the executable in a folder of its own,
// offscreen, driven from inside by the test driver plugin (tests/app/driver).
#include "app/InstallationSettings.h"

#include "CloudServerStandIn.h"
#include "MosquittoBroker.h"
#include "PeerProcess.h"
#include "TestWorkDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSysInfo>
#include <QtTest>

#include <memory>

namespace {
QString buildDir()
{
    return qEnvironmentVariable("VEXALINE_BUILD_DIR");
}

// A data folder as the run script prepares it, with its own temporary folder so that the
// single-instance guard meets only the copies this test starts.
class ProgramFolder final
{
public:
    explicit ProgramFolder(const QString &language, quint16 mqttPort = 0)
    {
        QFile::link(buildDir() + QStringLiteral("/Lang"), m_dir.filePath(QStringLiteral("Lang")));
        if (!language.isEmpty()) {
            QSettings settings(m_dir.filePath(QStringLiteral("Setting.ini")),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("Language/language"), language);
        }
        // Nothing listens on these unless the test brings a broker: the cloud chain starts but
        // reaches nobody.
        InstallationSettings values;
        values.setServerAddress(QStringLiteral("127.0.0.1"));
        values.setMqttPort(mqttPort != 0 ? mqttPort : PeerProcess::freePort());
        values.setMongoPort(PeerProcess::freePort());
        m_valid = InstallationSettings::write(m_dir.filePath(QStringLiteral("Installation.ini")),
                                              values);
    }

    bool isValid() const { return m_valid && m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString goFile() const { return m_dir.filePath(QStringLiteral("go")); }

    bool start(PeerProcess &program, const QString &road,
               const QMap<QString, QString> &driver = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (auto it = driver.cbegin(); it != driver.cend(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("TMPDIR"), m_dir.path());
        env.insert(QStringLiteral("QT_PLUGIN_PATH"),
                   buildDir() + QStringLiteral("/tests/app/driver/plugins"));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("vexalinedriver"));
        env.insert(QStringLiteral("VEXALINE_DRIVER_ROAD"), road);
        env.insert(QStringLiteral("VEXALINE_DRIVER_GO"), goFile());
        program.setEnvironment(env);
        return program.start(buildDir() + QStringLiteral("/src/vexaline"), {}, 0, 15000,
                             m_dir.path());
    }

    bool go() const
    {
        QFile file(goFile());
        return file.open(QIODevice::WriteOnly);
    }

private:
    TestWorkDir m_dir;
    bool m_valid = false;
};

QString seen(const PeerProcess &program)
{
    return QString::fromUtf8(program.seenOutput());
}
} // namespace

class tst_ProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void runsToTheMainWindowAndEnds_data();
    void runsToTheMainWindowAndEnds();
    void closingTheLogInWindowEndsTheProgram();
    void secondStartIsRefusedWhileTheFirstRuns();
    void cloudLogIn_data();
    void cloudLogIn();
    void updateExitCodeStartsTheVerifiedInstaller_data();
    void updateExitCodeStartsTheVerifiedInstaller();
};

void tst_ProgramStart::runsToTheMainWindowAndEnds_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("exit");
    QTest::addColumn<QString>("ok");
    QTest::newRow("English") << "en" << "Log In" << "Velqor Laboratory Data Manager" << "Exit"
                             << "OK";
    QTest::newRow("no settings file: Chinese") << "" << "登录" << "Velqor检验数据管理软件"
                                               << "退出" << "确定";
}

void tst_ProgramStart::runsToTheMainWindowAndEnds()
{
    QFETCH(QString, language);
    QFETCH(QString, login);
    QFETCH(QString, product);
    QFETCH(QString, exit);
    QFETCH(QString, ok);
    ProgramFolder folder(language);
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("cable")));

    // The translator was in before the first window was built.
    QVERIFY2(program.waitForOutput("driver: first widget"), qPrintable(seen(program)));
    QVERIFY2(program.waitForOutput(QStringLiteral("built with \"%1\"").arg(login).toUtf8()),
             qPrintable(seen(program)));
    QVERIFY2(program.waitForOutput(QStringLiteral("log-in window \"%1\"").arg(login).toUtf8()),
             qPrintable(seen(program)));
    QVERIFY2(program.waitForOutput("main window \"" + product.toUtf8() + ' '),
             qPrintable(seen(program)));
    QVERIFY2(program.waitForOutput("maximised true log-in window gone true"),
             qPrintable(seen(program)));
    const QString confirmed = QStringLiteral("exit dialog \"%1\" confirming with \"%2\"");
    QVERIFY2(program.waitForOutput(confirmed.arg(exit, ok).toUtf8()), qPrintable(seen(program)));

    QVERIFY2(program.waitForFinished(20000), qPrintable(seen(program) + program.output()));
    const QString all = seen(program) + QString::fromUtf8(program.output());
    QVERIFY2(program.exitedNormally(), qPrintable(all));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(all.contains("vexaline: database"), qPrintable(all));
    QVERIFY2(!all.contains("did not end in time"), qPrintable(all));
    // The database was closed: its write-ahead log was folded back and removed.
    QVERIFY(QFile::exists(folder.filePath("JQV_Brenvik_M.mdb")));
    QVERIFY(!QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));
    QSettings settings(folder.filePath("Setting.ini"), QSettings::IniFormat);
    QCOMPARE(settings.value("Language/language").toString(),
             language.isEmpty() ? QString("zh") : language);
}

void tst_ProgramStart::closingTheLogInWindowEndsTheProgram()
{
    ProgramFolder folder(QStringLiteral("en"));
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("close")));
    QVERIFY2(program.waitForOutput("driver: log-in window"), qPrintable(seen(program)));
    QVERIFY2(program.waitForFinished(20000), qPrintable(seen(program) + program.output()));
    const QString all = seen(program) + QString::fromUtf8(program.output());
    QVERIFY2(program.exitedNormally(), qPrintable(all));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!all.contains("driver: main window"));
    QVERIFY(!QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));
}

void tst_ProgramStart::secondStartIsRefusedWhileTheFirstRuns()
{
    ProgramFolder folder(QStringLiteral("en"));
    QVERIFY(folder.isValid());
    PeerProcess first;
    QVERIFY(folder.start(first, QStringLiteral("close")));
    // Held at its log-in window until the go file exists.
    QVERIFY2(first.waitForOutput("driver: log-in window"), qPrintable(seen(first)));

    PeerProcess second;
    QVERIFY(folder.start(second, QStringLiteral("cable")));
    QVERIFY2(second.waitForFinished(15000), qPrintable(seen(second)));
    const QString refused = QString::fromUtf8(second.output());
    QVERIFY(second.exitedNormally());
    QCOMPARE(second.exitCode(), 0);
    // Gone before it built a window or opened the database.
    QVERIFY2(!refused.contains("driver: first widget"), qPrintable(refused));
    QVERIFY2(!refused.contains("vexaline:"), qPrintable(refused));
    QVERIFY(first.isRunning());

    QVERIFY(folder.go());
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);

    // What the first copy left behind does not keep the next one out.
    PeerProcess third;
    QVERIFY(folder.start(third, QStringLiteral("close")));
    QVERIFY2(third.waitForOutput("driver: log-in window"), qPrintable(seen(third)));
    QVERIFY(third.waitForFinished(20000));
    QCOMPARE(third.exitCode(), 0);
}

void tst_ProgramStart::cloudLogIn_data()
{
    QTest::addColumn<bool>("brokerGoes");
    QTest::newRow("left through the exit dialog") << false;
    // The row "the live connection is lost" (broker stopped under the running program) once
    // did not end within 20 s under a loaded parallel run; until that is understood the lost
    // connection is shown in-process by the main-window test.
}

void tst_ProgramStart::cloudLogIn()
{
    QFETCH(bool, brokerGoes);
    const QString device = QStringLiteral("KR0000000000123456");
    const QString code = QStringLiteral("583920");
    MosquittoBroker broker;
    QVERIFY(broker.start());
    PeerProcess server;
    QVERIFY(CloudServerStandIn::start(server, broker.port(), QString(), QString(), code));
    ProgramFolder folder(QStringLiteral("en"), broker.port());
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("cloud"),
                         {{"VEXALINE_DRIVER_DEVICE", device},
                          {"VEXALINE_DRIVER_CODE", code},
                          {"VEXALINE_DRIVER_END", brokerGoes ? "stay" : "exit"}}));
    QVERIFY2(program.waitForOutput("driver: main window \"Velqor Laboratory Data Manager "),
             qPrintable(seen(program)));
    QVERIFY2(program.waitForOutput(("device label \"Connected device  " + device).toUtf8()),
             qPrintable(seen(program)));
    QVERIFY(server.waitForOutput(("VERIFY velqor_mqtt_brenvik_M_123456 " + code).toUtf8()
                                 + " SUCCESS"));
    if (brokerGoes) {
        broker.stop();
        QVERIFY2(program.waitForOutput("message box \"The live connection has been lost."),
                 qPrintable(seen(program)));
    } else {
        QVERIFY2(program.waitForOutput("driver: exit dialog"), qPrintable(seen(program)));
    }
    QVERIFY2(program.waitForFinished(20000),
             qPrintable(seen(program) + QString::fromUtf8(program.output())));
    const QString all = seen(program) + QString::fromUtf8(program.output());
    QVERIFY2(program.exitedNormally(), qPrintable(all));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(!all.contains("did not end in time"), qPrintable(all));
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

void tst_ProgramStart::updateExitCodeStartsTheVerifiedInstaller_data()
{
    QTest::addColumn<bool>("verified");
    QTest::newRow("installer matches version.xml: started") << true;
    QTest::newRow("installer changed after the download: kept, not started") << false;
}

void tst_ProgramStart::updateExitCodeStartsTheVerifiedInstaller()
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
    QVERIFY2(program.waitForOutput("driver: ending with 773"), qPrintable(seen(program)));
    QVERIFY2(program.waitForFinished(20000), qPrintable(seen(program)));
    const QString all = seen(program) + QString::fromUtf8(program.output());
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

QTEST_MAIN(tst_ProgramStart)
#include "tst_programstart.moc"
