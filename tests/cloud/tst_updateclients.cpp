/*
 * Runs the update clients against a local server whose replies each test sets up: whole files,
 * error statuses, cut or stalled bodies. A test publishes files on m_server, starts a client,
 * waits in the event loop for its signals, then compares the files in the working folder with what
 * was published. The server is shared by the whole run while the working folder is made anew for
 * each test and each data row, so init() also resets the static settings that a test may have
 * changed. Published versions are judged against a program version worth 10684, so rows of the
 * version tables depend on it.
 */
#include "cloud/checkVersion.h"
#include "cloud/InstallerLauncher.h"
#include "cloud/MD5.h"
#include "cloud/UpdateDownload.h"
#include "cloud/updateInterface.h"
#include "cloud/UpdateServer.h"
#include "cloud/UpdateSoft.h"
#include "foundation/AppSetting.h"

#include "TestWorkDir.h"
#include "UpdateServerPeer.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

// The update clients against a real HTTP server on 127.0.0.1: what they download, what they
// leave in the working folder when the server fails, and what they report.
class tst_UpdateClients : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, and init() and cleanup() around every test
    // function and every row of its data table.
    void initTestCase();
    void init();
    void cleanup();
    void urlCarriesTheConfiguredPort();
    void downloadReplacesTheLocalCopyOnlyWhenWhole_data();
    void downloadReplacesTheLocalCopyOnlyWhenWhole();
    void versionCheck_data();
    void versionCheck();
    void failedVersionCheckSaysNothing_data();
    void failedVersionCheckSaysNothing();
    void installerIsVerifiedAgainstItsEntry_data();
    void installerIsVerifiedAgainstItsEntry();
    void installerDownloadReportsProgress();
    void installerThatCannotBeWrittenIsAFailure();
    void updateSoftComparesByItsOwnRule_data();
    void updateSoftComparesByItsOwnRule();
    void updateSoftReadsTheChangelog();
    void updateSoftReportsEachDownloadOnItsOwn();
    void unreadableChangelogIsAnEmptyList();
    void updateSoftCannotWriteItsCopy();

private:
    // Needed before a client is built or asked for anything, because the language decides which
    // version entry, digest entry and installer name it uses.
    static void setLanguage(const QString &code);
    static QByteArray versionXml(const QList<QPair<QString, QString>> &entries);
    // Names of the plain files in the test's folder apart from the settings file; tests compare it
    // with the exact set they expect.
    QStringList leftovers() const;
    // The working folder disappears under the program: nothing can be created there, not
    // even by root.
    void leaveTheWorkingFolder();

    // Kept for the whole run, so the installation settings made in initTestCase() outlast the
    // folders of the single tests.
    std::unique_ptr<TestWorkDir> m_home;
    // Folder of the running test; the tests open files in it by bare name, so it has to be the
    // current directory while they run.
    std::unique_ptr<TestWorkDir> m_dir;
    // One server for all tests. Its request counters carry over from test to test, which is why
    // tests compare a count taken before with one taken after instead of expecting zero.
    UpdateServerPeer m_server;
};

void tst_UpdateClients::initTestCase()
{
    m_home = std::make_unique<TestWorkDir>();
    QVERIFY(m_server.start());
    // Comes after start() because the clients' address has to carry the port the server really
    // listens on, as urlCarriesTheConfiguredPort() checks.
    QVERIFY(m_server.pointInstallationAt());
}

void tst_UpdateClients::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    setLanguage(QStringLiteral("en"));
    // Both settings below are static and outlive the client objects. Without the reset, the 300 ms
    // timeout of the download test and the digest key left by a successful installer check would
    // leak into later tests.
    UpdateDownload::setTransferTimeoutMs(30000);
    InstallerLauncher::setDigestKey(QString());
}

void tst_UpdateClients::cleanup()
{
    // Dropped here and not left to init(): there the assignment would build the new folder before
    // destroying the old one.
    m_dir.reset();
    // The server outlives the test, so a file left published would turn a later "missing on the
    // server" case into a success. The result is ignored because a test rarely publishes all four
    // names.
    for (const char *name : {"version.xml", "changelog.log", "Corvane_en.exe", "Corvane_zh.exe"})
        m_server.removeFile(QLatin1String(name));
}

void tst_UpdateClients::setLanguage(const QString &code)
{
    // AppSetting is one shared instance while each test has its own folder, so the settings are
    // opened again before the language is changed.
    AppSetting::instance().open();
    AppSetting::instance().setLanguage(code);
}

// Builds a version.xml with a single group holding one item per pair, in the order given. The text
// is inserted unescaped, so keys and values must be free of quotes, ampersands and angle brackets.
// An empty list still gives a well-formed document, which is how a missing entry is simulated.
QByteArray tst_UpdateClients::versionXml(const QList<QPair<QString, QString>> &entries)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update>\n<Dellmore_Global>\n");
    for (const auto &entry : entries)
        xml += "  <item key=\"" + entry.first.toUtf8() + "\" value=\"" + entry.second.toUtf8()
            + "\"/>\n";
    return xml + "</Dellmore_Global>\n</update>\n";
}

// Files besides the expected ones: temporary copies a failed download must not leave.
QStringList tst_UpdateClients::leftovers() const
{
    // Lists files and not directories, so the Log folder does not count, nor does a directory that
    // stands in place of changelog.log.
    QStringList names = QDir(m_dir->path()).entryList(QDir::Files);
    // The settings file belongs to setLanguage(), which init() calls for every test, and not to a
    // download.
    names.removeAll(QStringLiteral("Setting.ini"));
    return names;
}

void tst_UpdateClients::leaveTheWorkingFolder()
{
    // A subfolder is entered and then removed, so m_dir itself stays intact for cleanup(). This
    // needs a system that lets a process delete its current directory, as Linux does; relative
    // file names then lead nowhere.
    const QString gone = m_dir->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(gone));
    QVERIFY(QDir::setCurrent(gone));
    QVERIFY(QDir().rmdir(gone));
}

void tst_UpdateClients::urlCarriesTheConfiguredPort()
{
    const QUrl url = UpdateServer::fileUrl(QStringLiteral("version.xml"));
    QCOMPARE(url.toString(),
             QStringLiteral("http://127.0.0.1:%1/Vexaline/version.xml").arg(m_server.port()));
}

void tst_UpdateClients::downloadReplacesTheLocalCopyOnlyWhenWhole_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("ok");
    QTest::newRow("whole body") << "" << true;
    QTest::newRow("not found") << "404" << false;
    QTest::newRow("server error") << "500" << false;
    QTest::newRow("body cut off") << "cut" << false;
    QTest::newRow("stalled transfer") << "stall" << false;
    QTest::newRow("file missing on the server") << "missing" << false;
    // The server answers this one normally; it is the client's own size limit that has to refuse
    // the body.
    QTest::newRow("larger than allowed") << "large" << false;
    QTest::newRow("local copy cannot be replaced") << "blocked" << false;
}

void tst_UpdateClients::downloadReplacesTheLocalCopyOnlyWhenWhole()
{
    QFETCH(QString, failure);
    QFETCH(bool, ok);
    const QByteArray good("the copy already here");
    const QByteArray fresh = QByteArray("fresh copy from the server ").repeated(100);
    // A directory takes the place of the target file. It is not empty, so it cannot be removed
    // with a simple rmdir, and the folder inside later shows that it was left alone.
    if (failure == QLatin1String("blocked"))
        QVERIFY(QDir().mkpath(QStringLiteral("changelog.log/inside")));
    else
        m_dir->writeFile(QStringLiteral("changelog.log"), good);
    QVERIFY(m_server.setFile(QStringLiteral("changelog.log"), fresh));
    // 1 MiB, far above the 2700 bytes of the fresh copy, so the limit plays no part except in the
    // "large" row.
    qint64 limit = 1 << 20;
    if (failure == QLatin1String("404") || failure == QLatin1String("500"))
        QVERIFY(m_server.setStatus(QStringLiteral("changelog.log"), failure.toInt()));
    else if (failure == QLatin1String("cut"))
        QVERIFY(m_server.setCutAfter(QStringLiteral("changelog.log"), 100));
    else if (failure == QLatin1String("stall"))
        QVERIFY(m_server.setStalled(QStringLiteral("changelog.log")));
    else if (failure == QLatin1String("missing"))
        QVERIFY(m_server.removeFile(QStringLiteral("changelog.log")));
    else if (failure == QLatin1String("large"))
        limit = fresh.size() - 1;
    // Short enough for the stalled transfer to give up well within the 5000 ms wait below; init()
    // restores the long value for the next row.
    UpdateDownload::setTransferTimeoutMs(300);

    UpdateDownload download;
    QSignalSpy finished(&download, &UpdateDownload::finished);
    if (failure == QLatin1String("blocked")) {
        // Nothing is requested when the answer could not be kept.
        const int before = m_server.requestCount(QStringLiteral("changelog.log"));
        // A target that cannot be written is reported by the return value and error() at once, in
        // contrast to server failures, which arrive later through finished().
        QVERIFY(!download.start(UpdateServer::fileUrl(QStringLiteral("changelog.log")),
                                QStringLiteral("changelog.log"), limit));
        QVERIFY(download.error().contains(QLatin1String("changelog.log")));
        // Gives the event loop time to deliver a late finished() or a request, so that the two
        // counts below mean something.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_server.requestCount(QStringLiteral("changelog.log")), before);
        QVERIFY(QFileInfo(QStringLiteral("changelog.log/inside")).isDir());
        QVERIFY(leftovers().isEmpty());
        return;
    }
    QVERIFY(download.start(UpdateServer::fileUrl(QStringLiteral("changelog.log")),
                           QStringLiteral("changelog.log"), limit));
    QVERIFY(finished.wait(5000));
    // One signal per download, whatever the outcome; a failure must not be announced twice, for
    // example once for the network error and once for the end of the reply.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), ok);
    QFile local(QStringLiteral("changelog.log"));
    QVERIFY(local.open(QIODevice::ReadOnly));
    // The core of the test: after a failure the old text is still there byte for byte, neither
    // emptied nor partly overwritten.
    QCOMPARE(local.readAll(), ok ? fresh : good);
    // Exactly one file may remain, so a temporary copy has been renamed or removed by the time
    // finished() is heard.
    QCOMPARE(leftovers(), QStringList{QStringLiteral("changelog.log")});
    if (!ok) {
        QVERIFY(download.error().contains(QLatin1String("changelog.log")));
        QVERIFY2(!download.error().contains(QLatin1String("127.0.0.1")),
                 "the server's address is never logged");
        // Holds also for failures the server knows nothing of, such as the body over the limit.
        QVERIFY(download.errorCode() != QNetworkReply::NoError);
        // The log is looked up in the working folder, which is new for each row, so the line found
        // below comes from this download and not from an earlier one.
        QFile log(QStringLiteral("Log/") + QDate::currentDate().toString("yyyyMMdd")
                  + QStringLiteral(".log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("ERROR - update: "));
    }
}

void tst_UpdateClients::versionCheck_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("versionZh");
    QTest::addColumn<QString>("versionGlobal");
    QTest::addColumn<bool>("newer");
    QTest::newRow("English, newer global build") << "en" << "1.0.4.28.4" << "1.0.4.28.5" << true;
    // The zh entry would be worth 10900 and so newer than 10684. The expected "false" therefore
    // shows that the global entry was read.
    QTest::newRow("English reads global, not zh") << "en" << "1.0.9.0.0" << "1.0.4.28.4"
                                                  << false;
    QTest::newRow("Chinese, newer zh build") << "zh" << "1.0.4.29" << "1.0.4.28.4" << true;
    // The mirror case: the global entry is worth 20000, so reading the wrong key would announce an
    // update.
    QTest::newRow("Chinese, same version") << "zh" << "1.0.4.28.4" << "2.0.0.0.0" << false;
    // 1.0.5 is padded by one part and is worth 1050, far below the five-part 10684, although it
    // looks newer to a reader.
    QTest::newRow("Spanish, three parts") << "sp" << "" << "1.0.5" << false;
    // A missing entry reads as empty text, worth 0, and ends as "already latest" and not as an
    // error.
    QTest::newRow("Italian, entry missing") << "it" << "1.0.9.0.0" << "" << false;
}

void tst_UpdateClients::versionCheck()
{
    QFETCH(QString, language);
    QFETCH(QString, versionZh);
    QFETCH(QString, versionGlobal);
    QFETCH(bool, newer);
    setLanguage(language);
    QList<QPair<QString, QString>> entries;
    // An empty column leaves the entry out altogether instead of writing an empty value.
    if (!versionZh.isEmpty())
        entries << qMakePair(QStringLiteral("version_zh"), versionZh);
    if (!versionGlobal.isEmpty())
        entries << qMakePair(QStringLiteral("version_global"), versionGlobal);
    const QByteArray xml = versionXml(entries);
    QVERIFY(m_server.setFile(QStringLiteral("version.xml"), xml));

    checkVersion check;
    QCOMPARE(check.requestUrl(), UpdateServer::fileUrl(QStringLiteral("version.xml")));
    // Connected before chkUpdate(), so no signal can slip past between the start and the wait.
    QSignalSpy downloaded(&check, &checkVersion::versionFileDownloaded);
    QSignalSpy found(&check, &checkVersion::newVersionFound);
    QSignalSpy latest(&check, &checkVersion::alreadyLatest);
    QVERIFY(check.chkUpdate());
    QVERIFY(check.isBusy());
    QVERIFY2(!check.chkUpdate(), "a second check while one runs starts nothing");
    QVERIFY(downloaded.wait(5000));
    // The object is free again once the file is announced, so a listener may start another check.
    QVERIFY(!check.isBusy());
    QFile local(QStringLiteral("version.xml"));
    QVERIFY(local.open(QIODevice::ReadOnly));
    QCOMPARE(local.readAll(), xml);
    // Downloading and comparing are separate steps: versionFileDownloaded says the file is in
    // place, and this call reads it and emits one of the two results before it returns, which is
    // why the counts are checked without another wait.
    QCOMPARE(check.compareXMLVersion(), newer);
    QCOMPARE(found.count(), newer ? 1 : 0);
    QCOMPARE(latest.count(), newer ? 0 : 1);
}

void tst_UpdateClients::failedVersionCheckSaysNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("not found") << "404";
    QTest::newRow("server error") << "500";
    QTest::newRow("body cut off") << "cut";
}

void tst_UpdateClients::failedVersionCheckSaysNothing()
{
    QFETCH(QString, failure);
    // The earlier file also carries a digest entry, since the whole file has to survive and not
    // just the version in it.
    const QByteArray previous = versionXml({{"version_global", "1.0.4.28.4"},
                                            {"md5_en", "0123456789ABCDEF0123456789ABCDEF"}});
    m_dir->writeFile(QStringLiteral("version.xml"), previous);
    // Worth 99999, so it would be announced as newer if anything of it were taken over.
    QVERIFY(m_server.setFile(QStringLiteral("version.xml"),
                             versionXml({{"version_global", "9.9.9.9.9"}})));
    if (failure == QLatin1String("cut"))
        QVERIFY(m_server.setCutAfter(QStringLiteral("version.xml"), 40));
    else
        QVERIFY(m_server.setStatus(QStringLiteral("version.xml"), failure.toInt()));
    checkVersion check;
    QSignalSpy downloaded(&check, &checkVersion::versionFileDownloaded);
    QVERIFY(check.chkUpdate());
    // A failed check sends no versionFileDownloaded, so the test polls isBusy() instead of waiting
    // for a signal.
    QTRY_VERIFY_WITH_TIMEOUT(!check.isBusy(), 5000);
    QCOMPARE(downloaded.count(), 0);
    QFile local(QStringLiteral("version.xml"));
    QVERIFY(local.open(QIODevice::ReadOnly));
    QCOMPARE(local.readAll(), previous);
}

void tst_UpdateClients::installerIsVerifiedAgainstItsEntry_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("published"); // "right", "lower", "wrong", "none", "global"
    QTest::addColumn<bool>("verified");
    QTest::newRow("English, md5_en matches") << "en" << "right" << true;
    QTest::newRow("Chinese, md5_zh matches") << "zh" << "right" << true;
    // The key and the installer name both come from UpdateServer, so this row shows that the two
    // agree for a language without an installer of its own.
    QTest::newRow("Portuguese takes the English installer") << "pt" << "right" << true;
    // The digest is the right one in the wrong case. Entries are published in upper case and
    // compared as text, so it counts as a mismatch.
    QTest::newRow("digest in lower case never matches") << "en" << "lower" << false;
    QTest::newRow("wrong digest") << "en" << "wrong" << false;
    QTest::newRow("no digest published") << "zh" << "none" << false;
    // The right digest stands under md5_global while the client looks under md5_en; it does not
    // fall back.
    QTest::newRow("only md5_global is not enough here") << "en" << "global" << false;
}

void tst_UpdateClients::installerIsVerifiedAgainstItsEntry()
{
    QFETCH(QString, language);
    QFETCH(QString, published);
    QFETCH(bool, verified);
    setLanguage(language);
    const QString name = UpdateServer::installerName(language);
    const QString key = UpdateServer::digestKey(language);
    const QByteArray installer = QByteArray("#!/bin/sh\necho installer\n").repeated(50);
    // toString() gives lower case, so the "right" rows have to convert it before publishing.
    const QString digest = MD5(installer).toString();
    QList<QPair<QString, QString>> entries;
    if (published == QLatin1String("right"))
        entries << qMakePair(key, digest.toUpper());
    else if (published == QLatin1String("lower"))
        entries << qMakePair(key, digest);
    else if (published == QLatin1String("wrong"))
        entries << qMakePair(key, MD5(QByteArray("other")).toString().toUpper());
    else if (published == QLatin1String("global"))
        entries << qMakePair(QStringLiteral("md5_global"), digest.toUpper());
    // Written locally because updateInterface fetches just the installer; the digest is read from
    // the version.xml that an earlier version check has left in the folder.
    m_dir->writeFile(QStringLiteral("version.xml"), versionXml(entries));
    QVERIFY(m_server.setFile(name, installer));

    updateInterface update;
    QSignalSpy fileDone(&update, &updateInterface::fileDownloaded);
    QSignalSpy success(&update, &updateInterface::updateSucceeded);
    QSignalSpy failed(&update, &updateInterface::updateFailed);
    QVERIFY(update.downloadFile());
    // fileDownloaded means the bytes are on disk and says nothing about the digest. The check is
    // the separate call below, made here by hand so that its return value can be seen.
    QVERIFY(fileDone.wait(5000));
    QFile local(name);
    QVERIFY(local.open(QIODevice::ReadOnly));
    QCOMPARE(local.readAll(), installer);
    QCOMPARE(update.extractAndChkMd5File_Soft(), verified);
    QCOMPARE(success.count(), verified ? 1 : 0);
    QCOMPARE(failed.count(), verified ? 0 : 1);
    // The start at exit checks the same entry again.
    QCOMPARE(InstallerLauncher::digestKey(language),
             verified ? key
                      : (language == QLatin1String("zh") ? QStringLiteral("md5_zh")
                                                         : QStringLiteral("md5_global")));
    if (verified)
        QCOMPARE(InstallerLauncher::expectedMd5(language), digest.toUpper());
}

void tst_UpdateClients::installerDownloadReportsProgress()
{
    const QByteArray installer(200 * 1024, 'x');
    QVERIFY(m_server.setFile(QStringLiteral("Corvane_en.exe"), installer));
    // 204800 bytes in pieces of 65536 make three full pieces and a rest of 8192, enough for more
    // than one progress report.
    QVERIFY(m_server.setChunked(QStringLiteral("Corvane_en.exe"), 64 * 1024));
    m_dir->writeFile(QStringLiteral("version.xml"),
                     versionXml({{"md5_en", MD5(installer).toString().toUpper()}}));
    updateInterface update;
    QSignalSpy progress(&update, &updateInterface::downloadProgress);
    QSignalSpy success(&update, &updateInterface::updateSucceeded);
    // Chains the digest check to the end of the download, so updateSucceeded stands for both and
    // one wait covers the whole run.
    connect(&update, &updateInterface::fileDownloaded, &update,
            &updateInterface::extractAndChkMd5File_Soft);
    QVERIFY(update.downloadFile());
    QVERIFY(success.wait(5000));
    QVERIFY2(progress.count() >= 2, qPrintable(QString::number(progress.count())));
    // Below zero so that a first report of 0 bytes is accepted. Repeated values are allowed too,
    // steps backwards are not.
    qint64 last = -1;
    for (const QList<QVariant> &step : progress) {
        QVERIFY(step.at(0).toLongLong() >= last);
        last = step.at(0).toLongLong();
        // The total is known from the first report on, so a progress bar can be scaled right away.
        QCOMPARE(step.at(1).toLongLong(), qint64(installer.size()));
    }
    QCOMPARE(last, qint64(installer.size()));
}

void tst_UpdateClients::installerThatCannotBeWrittenIsAFailure()
{
    // The file is available on the server, so the failure can come from nothing but the local
    // folder.
    QVERIFY(m_server.setFile(QStringLiteral("Corvane_en.exe"), "installer"));
    leaveTheWorkingFolder();
    const int before = m_server.requestCount(QStringLiteral("Corvane_en.exe"));
    updateInterface update;
    QSignalSpy failed(&update, &updateInterface::updateFailed);
    QVERIFY(!update.downloadFile());
    QCOMPARE(failed.count(), 0);
    QVERIFY2(failed.wait(2000), "the waiting progress window hears of it");
    QCOMPARE(m_server.requestCount(QStringLiteral("Corvane_en.exe")), before);
}

void tst_UpdateClients::updateSoftComparesByItsOwnRule_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("newer");
    QTest::newRow("newer build") << "en" << "1.0.4.28.5" << true;
    QTest::newRow("four parts are not newer here") << "zh" << "1.0.4.29" << false;
    QTest::newRow("same version") << "en" << "1.0.4.28.4" << false;
}

void tst_UpdateClients::updateSoftComparesByItsOwnRule()
{
    QFETCH(QString, language);
    QFETCH(QString, published);
    QFETCH(bool, newer);
    setLanguage(language);
    QVERIFY(m_server.setFile(QStringLiteral("version.xml"),
                             versionXml({{UpdateServer::versionKey(language), published}})));
    // Building the object already starts the fetch of version.xml, so language and server file
    // must be set before this line. The signals come from the event loop, which lets the spies be
    // attached afterwards.
    UpdateSoft soft;
    QCOMPARE(soft.installerUrl(),
             UpdateServer::fileUrl(UpdateServer::installerName(language)));
    QSignalSpy found(&soft, &UpdateSoft::findnewversion);
    QSignalSpy latest(&soft, &UpdateSoft::alreadyLatest);
    // Exactly one of the two signals is expected, and which one depends on the row, so the sum is
    // polled.
    QTRY_VERIFY_WITH_TIMEOUT(found.count() + latest.count() == 1, 5000);
    QCOMPARE(found.count(), newer ? 1 : 0);
    QCOMPARE(soft.publishedVersion(), published);
}

void tst_UpdateClients::updateSoftReadsTheChangelog()
{
    QVERIFY(m_server.setFile(QStringLiteral("version.xml"),
                             versionXml({{"version_global", "1.0.4.28.9"}})));
    // Two dated sections, the newest first. The result takes the M and A entries of the first
    // section, leaves out the V entry without using up a number, and stops before the 2021
    // section.
    QVERIFY(m_server.setFile(QStringLiteral("changelog.log"),
                             "[###]2022-03-01\n[*][M]Faster import\n[*][V]build\n"
                             "[*][A]QC chart export\n[###]2021-01-01[*][M]older\n"));
    UpdateSoft soft;
    QSignalSpy found(&soft, &UpdateSoft::findnewversion);
    // The version has to be known before the change log is asked for, because the list is sent
    // together with it.
    QVERIFY(found.wait(5000));
    QSignalSpy changes(&soft, &UpdateSoft::findLatestChangelog);
    soft.getChangelog();
    QVERIFY(changes.wait(5000));
    QCOMPARE(changes.at(0).at(0).toString(), QString("1. Faster import\n2. QC chart export\n"));
    QCOMPARE(changes.at(0).at(1).toString(), QString("1.0.4.28.9"));
}

void tst_UpdateClients::unreadableChangelogIsAnEmptyList()
{
    QVERIFY(m_server.setFile(QStringLiteral("version.xml"),
                             versionXml({{"version_global", "1.0.4.28.9"}})));
    UpdateSoft soft;
    QSignalSpy found(&soft, &UpdateSoft::findnewversion);
    QVERIFY(found.wait(5000));
    // Makes sure there is no local copy, then parseChangelog() is called directly, past the
    // download that getChangelog() would start.
    QFile::remove(UpdateSoft::changelogFileName());
    QSignalSpy changes(&soft, &UpdateSoft::findLatestChangelog);
    soft.parseChangelog();
    // Whoever waits for the list hears at once: no changes, the short notice.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QString());
    QCOMPARE(changes.at(0).at(1).toString(), QString("1.0.4.28.9"));
}

void tst_UpdateClients::updateSoftReportsEachDownloadOnItsOwn()
{
    // version.xml fails, the change log then arrives: it is read, not reported as an error.
    QVERIFY(m_server.setStatus(QStringLiteral("version.xml"), 500));
    // This text has no section mark in front of the date, and its single entry is still read.
    QVERIFY(m_server.setFile(QStringLiteral("changelog.log"), "2022-03-01[*][M]one"));
    UpdateSoft soft;
    QSignalSpy errors(&soft, &UpdateSoft::connectservererror);
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.at(0).at(0).toInt(), int(QNetworkReply::InternalServerError));
    QSignalSpy changes(&soft, &UpdateSoft::findLatestChangelog);
    soft.getChangelog();
    QVERIFY(changes.wait(5000));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QString("1. one\n"));
    // version.xml never arrived, so the list comes with an empty version instead of being held
    // back.
    QCOMPARE(changes.at(0).at(1).toString(), QString());
    QVERIFY(!QFile::exists(QStringLiteral("version.xml")));

    // An installer that is missing on the server: its own error, and no file left.
    QSignalSpy done(&soft, &UpdateSoft::filedownloadFinished);
    // The same object goes on after a failure. No installer was published, so the server answers
    // 404 and the second error has to carry that code, not the 500 of the first.
    soft.downloadSoft();
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.at(1).at(0).toInt(), int(QNetworkReply::ContentNotFoundError));
    QCOMPARE(done.count(), 0);
    QVERIFY(!QFile::exists(QStringLiteral("Corvane_en.exe")));
}

void tst_UpdateClients::updateSoftCannotWriteItsCopy()
{
    // Has to precede the construction below, since the constructor itself opens the local copy and
    // starts the request.
    leaveTheWorkingFolder();
    const int before = m_server.requestCount(QStringLiteral("version.xml"));
    UpdateSoft soft;
    // Connected after construction, still heard.
    QSignalSpy openError(&soft, &UpdateSoft::openfileerror);
    QVERIFY(openError.wait(2000));
    QCOMPARE(m_server.requestCount(QStringLiteral("version.xml")), before);
}

// Runs with a QCoreApplication: the clients need an event loop but no display. The moc include
// must follow because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_UpdateClients)
#include "tst_updateclients.moc"
