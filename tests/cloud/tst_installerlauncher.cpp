/*
 * Checks which installer InstallerLauncher picks for a language and that it starts the file only
 * when its MD5 sum matches the one in version.xml. A shell script takes the installer's place and
 * leaves a file named started.mark, so a start can be seen from outside. Each row writes its own
 * installer and version.xml into a fresh TestWorkDir, calls start(), and looks at the result, the
 * error text and the mark.
 */
#include "cloud/InstallerLauncher.h"

#include "TestWorkDir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class tst_InstallerLauncher : public QObject
{
    Q_OBJECT
private slots:
    void installerFollowsTheLanguage_data();
    void installerFollowsTheLanguage();
    void verifiedInstallerIsMadeExecutableAndStarted_data();
    void verifiedInstallerIsMadeExecutableAndStarted();
    void unverifiedInstallerIsNeverStarted_data();
    void unverifiedInstallerIsNeverStarted();
};

static QByteArray installerScript()
{
    // Stands in for the installer: leaves a mark in the working folder.
    return "#!/bin/sh\necho started > started.mark\n";
}

// Builds the smallest version.xml with one sum in it. Key and value are inserted without escaping,
// so they must not contain quotes or other XML characters.
static QByteArray versionXml(const QString &key, const QString &value)
{
    return QStringLiteral("<?xml version=\"1.0\"?><root><Dellmore_Global>"
                          "<item key=\"%1\" value=\"%2\"/></Dellmore_Global></root>")
        .arg(key, value)
        .toUtf8();
}

// toHex() gives lower-case digits; the upper-case row converts them itself.
static QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

void tst_InstallerLauncher::installerFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("installer");
    QTest::newRow("zh") << "zh" << "./Corvane_zh.exe";
    for (const char *code : {"en", "pt", "it", "sp"})
        QTest::newRow(code) << code << "./Corvane_en.exe";
}

void tst_InstallerLauncher::installerFollowsTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, installer);
    QCOMPARE(InstallerLauncher::installerFor(code), installer);
}

void tst_InstallerLauncher::verifiedInstallerIsMadeExecutableAndStarted_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("upperCaseSum");
    // The key follows the language as the file name does: zh looks for md5_zh, en and sp for
    // md5_global.
    QTest::newRow("English, md5_global") << "en" << "md5_global" << false;
    QTest::newRow("Chinese, md5_zh") << "zh" << "md5_zh" << false;
    QTest::newRow("server sum in upper case") << "sp" << "md5_global" << true;
}

void tst_InstallerLauncher::verifiedInstallerIsMadeExecutableAndStarted()
{
    QFETCH(QString, code);
    QFETCH(QString, key);
    QFETCH(bool, upperCaseSum);
    TestWorkDir dir;
    // installerFor() gives "./Corvane_en.exe"; dropping the first two characters leaves the bare
    // name to create in the work folder.
    const QString path = dir.writeFile(InstallerLauncher::installerFor(code).mid(2),
                                       installerScript());
    // Takes the execute permission away, so the isExecutable() check below proves that start() has
    // set it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString sum = md5Of(installerScript());
    dir.writeFile(QStringLiteral("version.xml"),
                  versionXml(key, upperCaseSum ? sum.toUpper() : sum));
    QString error;
    qint64 pid = 0;
    QVERIFY2(InstallerLauncher::start(code, &error, &pid), qPrintable(error));
    QVERIFY(pid > 0);
    QVERIFY(QFileInfo(path).isExecutable());
    // start() does not wait for the script to run, so the mark may appear a little later and is
    // polled for.
    QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("started.mark"))));
}

void tst_InstallerLauncher::unverifiedInstallerIsNeverStarted_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("installerPresent");
    QTest::newRow("sum differs") << versionXml("md5_global", md5Of("other")) << true;
    // The sum is right but stands under the Chinese key, while the test asks for "en"; a sum under
    // another key does not count.
    QTest::newRow("key missing") << versionXml("md5_zh", md5Of(installerScript())) << true;
    QTest::newRow("version.xml broken") << QByteArray("<root><Dellmore") << true;
    // Here version.xml is correct and only the file itself is absent.
    QTest::newRow("installer missing") << versionXml("md5_global", md5Of(installerScript()))
                                       << false;
}

void tst_InstallerLauncher::unverifiedInstallerIsNeverStarted()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, installerPresent);
    TestWorkDir dir;
    QString path;
    if (installerPresent)
        path = dir.writeFile(QStringLiteral("Corvane_en.exe"), installerScript());
    dir.writeFile(QStringLiteral("version.xml"), xml);
    QString error;
    QVERIFY(!InstallerLauncher::start(QStringLiteral("en"), &error));
    // The message has to name the installer in every row, even when the fault lies in version.xml.
    QVERIFY(error.contains(QLatin1String("Corvane_en.exe")));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("started.mark"))));
    // The file is kept for the operator or a later attempt.
    if (installerPresent)
        QVERIFY(QFile::exists(path));
}

QTEST_GUILESS_MAIN(tst_InstallerLauncher)
#include "tst_installerlauncher.moc"
