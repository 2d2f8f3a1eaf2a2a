// The program as built, from main() to its end: run as the executable in a folder of its own,
// offscreen, driven from inside by the test driver plugin (tests/app/driver).
#include "DamagedPage.h"
#include "PeerProcess.h"
#include "ProgramFolder.h"

#include "database/AccessInterface.h"
#include "foundation/AppSetting.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class tst_ProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void runsToTheMainWindowAndEnds_data();
    void runsToTheMainWindowAndEnds();
    void closingTheLogInWindowEndsTheProgram();
    void terminationSignalIsANormalQuit_data();
    void terminationSignalIsANormalQuit();
    void secondStartIsRefusedWhileTheFirstRuns();
    void damagedPageIsShownOnceTheMainWindowIsUp();
    void pluginsOfTheDataFolderNeverRun_data();
    void pluginsOfTheDataFolderNeverRun();
    void anotherUsersCopyInTheSharedTemporaryFolderKeepsNobodyOut();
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
    QVERIFY2(program.waitForOutput("driver: first widget"), qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForOutput(QStringLiteral("built with \"%1\"").arg(login).toUtf8()),
             qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForOutput(QStringLiteral("log-in window \"%1\"").arg(login).toUtf8()),
             qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForOutput("main window \"" + product.toUtf8() + ' '),
             qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForOutput("maximised true log-in window gone true"),
             qPrintable(seenOutput(program)));
    const QString confirmed = QStringLiteral("exit dialog \"%1\" confirming with \"%2\"");
    QVERIFY2(program.waitForOutput(confirmed.arg(exit, ok).toUtf8()),
             qPrintable(seenOutput(program)));

    QVERIFY2(program.waitForFinished(20000), qPrintable(seenOutput(program) + program.output()));
    const QString all = seenOutput(program) + QString::fromUtf8(program.output());
    QVERIFY2(program.exitedNormally(), qPrintable(all));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(all.contains("vexaline: database"), qPrintable(all));
    QVERIFY2(!all.contains("did not end in time"), qPrintable(all));
    // The database was closed: its write-ahead log was folded back and removed.
    QVERIFY(QFile::exists(folder.filePath("JQV_Brenvik_M.mdb")));
    QVERIFY(!QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));
    // Patient data and log-in digests: every file the program made is for its owner only.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther;
    for (const QString &name : {QStringLiteral("JQV_Brenvik_M.mdb"),
                                QStringLiteral("Setting.ini")})
        QVERIFY2(!(QFile::permissions(folder.filePath(name)) & others), qPrintable(name));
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
    QVERIFY2(program.waitForOutput("driver: log-in window"), qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForFinished(20000), qPrintable(seenOutput(program) + program.output()));
    const QString all = seenOutput(program) + QString::fromUtf8(program.output());
    QVERIFY2(program.exitedNormally(), qPrintable(all));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!all.contains("driver: main window"));
    QVERIFY(!QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));
}

void tst_ProgramStart::terminationSignalIsANormalQuit_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("name");
    QTest::newRow("SIGTERM (logout, service manager)") << int(SIGTERM) << "SIGTERM";
    QTest::newRow("SIGINT (Ctrl+C in the terminal)") << int(SIGINT) << "SIGINT";
}

void tst_ProgramStart::terminationSignalIsANormalQuit()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, name);
    ProgramFolder folder(QStringLiteral("en"));
    QVERIFY(folder.isValid());
    QVERIFY(folder.go());
    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("cable"), {{"VEXALINE_DRIVER_END", "stay"}}));
    QVERIFY2(program.waitForOutput("driver: main window"), qPrintable(seenOutput(program)));
    // The database is open and written: its write-ahead log stands beside it.
    QVERIFY(QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));
    QCOMPARE(::kill(pid_t(program.pid()), signalNumber), 0);
    const bool ended = program.waitForFinished(20000);
    program.drainOutput();
    const QString all = seenOutput(program);
    QVERIFY2(ended, qPrintable(all));
    QVERIFY2(program.exitedNormally(), qPrintable(all));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(all.contains("vexaline: ending on " + name), qPrintable(all));
    QVERIFY2(!all.contains("did not end in time"), qPrintable(all));
    // Closed as at a normal end: the log was folded back into the file and removed.
    QVERIFY(!QFile::exists(folder.filePath("JQV_Brenvik_M.mdb-wal")));
}

void tst_ProgramStart::secondStartIsRefusedWhileTheFirstRuns()
{
    ProgramFolder folder(QStringLiteral("en"));
    QVERIFY(folder.isValid());
    PeerProcess first;
    QVERIFY(folder.start(first, QStringLiteral("close")));
    // Held at its log-in window until the go file exists.
    QVERIFY2(first.waitForOutput("driver: log-in window"), qPrintable(seenOutput(first)));

    PeerProcess second;
    QVERIFY(folder.start(second, QStringLiteral("cable")));
    QVERIFY2(second.waitForFinished(15000), qPrintable(seenOutput(second)));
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
    QVERIFY2(third.waitForOutput("driver: log-in window"), qPrintable(seenOutput(third)));
    QVERIFY(third.waitForFinished(20000));
    QCOMPARE(third.exitCode(), 0);
}

void tst_ProgramStart::damagedPageIsShownOnceTheMainWindowIsUp()
{
    ProgramFolder folder(QStringLiteral("zh"));
    QVERIFY(folder.isValid());
    // The database of a first start (the folder is the working folder), then a page of its
    // test rows damaged, which the start-up does not read.
    AppSetting::instance().open();
    QVERIFY(AccessInterface::instance()->isOpen());
    AccessInterface::destroyInstance();
    QVERIFY(DamagedPage::damageTestRows(folder.filePath("JQV_Brenvik_M.mdb")) > 0);
    QVERIFY(folder.go());
    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("cable"), {{"VEXALINE_DRIVER_END", "stay"}}));
    QVERIFY2(program.waitForOutput("driver: main window"), qPrintable(seenOutput(program)));
    QVERIFY2(program.waitForOutput(
                 QStringLiteral("message box \"数据库文件 ./JQV_Brenvik_M.mdb 已损坏").toUtf8()),
             qPrintable(seenOutput(program)));
    QCOMPARE(::kill(pid_t(program.pid()), SIGTERM), 0);
    const bool ended = program.waitForFinished(20000);
    program.drainOutput();
    QVERIFY2(ended, qPrintable(seenOutput(program)));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(seenOutput(program).contains("database: check:"), qPrintable(seenOutput(program)));
}

void tst_ProgramStart::pluginsOfTheDataFolderNeverRun_data()
{
    // Where the probe (an image-format plugin that leaves a mark when it is loaded) lies:
    // the data folder's "plugins", or a folder the user names in QT_PLUGIN_PATH, which shows
    // that the windows of the log-in do load such a plugin when Qt may.
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("runs");
    QTest::newRow("the data folder's plugins") << "data" << false;
    QTest::newRow("the data folder itself") << "data itself" << false;
    QTest::newRow("a folder named in QT_PLUGIN_PATH") << "named" << true;
}

void tst_ProgramStart::pluginsOfTheDataFolderNeverRun()
{
    QFETCH(QString, where);
    QFETCH(bool, runs);
    ProgramFolder folder(QStringLiteral("en"));
    QVERIFY(folder.isValid());
    QTemporaryDir named;
    QVERIFY(named.isValid());
    QString base = folder.path();
    if (where == QLatin1String("data"))
        base = folder.filePath(QStringLiteral("plugins"));
    else if (where == QLatin1String("named"))
        base = named.path();
    QVERIFY(QDir(base).mkpath(QStringLiteral("imageformats")));
    const QString probe = qEnvironmentVariable("VEXALINE_BUILD_DIR")
                          + QStringLiteral("/tests/app/pluginprobe/libvexalineprobe.so");
    QVERIFY2(QFile::copy(probe, base + QStringLiteral("/imageformats/libqprobe.so")),
             qPrintable(probe));
    const QString mark = folder.filePath(QStringLiteral("probe-ran"));
    QMap<QString, QString> driver{{"VEXALINE_PROBE_MARK", mark}};
    if (where == QLatin1String("named"))
        driver.insert(QStringLiteral("QT_PLUGIN_PATH"), named.path());
    QVERIFY(folder.go());
    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("cable"), driver));
    QVERIFY2(program.waitForOutput("driver: main window"), qPrintable(seenOutput(program)));
    const QString ended = endedCleanly(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QCOMPARE(QFile::exists(mark), runs);
}

void tst_ProgramStart::anotherUsersCopyInTheSharedTemporaryFolderKeepsNobodyOut()
{
    // Another user's copy (or anyone's socket of the name) in the shared temporary folder:
    // the program's guard lives in a folder of its user's own and does not meet it.
    ProgramFolder folder(QStringLiteral("en"));
    QVERIFY(folder.isValid());
    QLocalServer stranger;
    QVERIFY(stranger.listen(folder.filePath(QStringLiteral("JQVVexaline"))));
    PeerProcess program;
    QVERIFY(folder.start(program, QStringLiteral("close")));
    QVERIFY2(program.waitForOutput("driver: log-in window"), qPrintable(seenOutput(program)));
    QVERIFY(QFileInfo::exists(folder.runtimePath() + QStringLiteral("/JQVVexaline")));
    QVERIFY(folder.go());
    const QString ended = endedCleanly(program);
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    QVERIFY(stranger.isListening());
}

QTEST_MAIN(tst_ProgramStart)
#include "tst_programstart.moc"
