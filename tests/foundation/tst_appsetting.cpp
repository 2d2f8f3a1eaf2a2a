/*
 * Checks the settings singleton against a real Setting.ini: which keys it writes by itself, which
 * defaults it reads, who may access the file and when a setter's value can be read there. Each
 * test makes a TestWorkDir first and then calls open(), which takes no path but works on the file
 * in that directory. The AppSetting object outlives the single test, so open() has to run again
 * each time before a getter or setter is used. Results are checked from both sides, through the
 * getters and in the file itself.
 */
#include "foundation/AppSetting.h"

#include "TestWorkDir.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

// QtTest pairs a slot with its _data slot by name and runs it once for each row, so every row gets
// a fresh directory and its own open().
class tst_AppSetting : public QObject
{
    Q_OBJECT
private slots:
    void firstStartWritesThreeKeys();
    void existingFileIsLeftAlone();
    void settingsFileIsForItsOwnerOnly_data();
    void settingsFileIsForItsOwnerOnly();
    void settersReachTheDisk_data();
    void settersReachTheDisk();
    void intervalThatIsNoNumberReadsTheDefault_data();
    void intervalThatIsNoNumberReadsTheDefault();
    void unconfiguredPanelPrintsEverything();
};

void tst_AppSetting::firstStartWritesThreeKeys()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    QSettings file(dir.filePath("Setting.ini"), QSettings::IniFormat);
    // The exact count matters: a setting with a default but no key, such as the interval, must not
    // be written on the first start.
    QCOMPARE(file.allKeys().size(), 3);
    QCOMPARE(file.value("Language/language").toString(), QString("zh"));
    QCOMPARE(file.value("Report/type").toString(), QString("HA5"));
    QCOMPARE(file.value("Baudrate/rate").toString(), QString("115200"));
}

void tst_AppSetting::existingFileIsLeftAlone()
{
    TestWorkDir dir;
    // Only the language is present, and it differs from the first-start value zh, so reading en
    // proves that the file was used. The other getters must supply their defaults without adding
    // keys, which the byte comparison at the end would catch.
    const QByteArray content = "[Language]\nlanguage=en\n";
    dir.writeFile("Setting.ini", content);
    AppSetting &setting = AppSetting::instance();
    setting.open();
    QCOMPARE(setting.language(), QString("en"));
    QCOMPARE(setting.reportType(), QString("HA5"));
    QCOMPARE(setting.baudRate(), QString("115200"));
    QCOMPARE(setting.interval(), 30);
    // QString() compares equal to an empty string as well as a null one, so either passes.
    QCOMPARE(setting.lisCom(), QString());
    QCOMPARE(setting.lisBaud(), QString());
    QFile file(dir.filePath("Setting.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void tst_AppSetting::settingsFileIsForItsOwnerOnly_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("written on the first start") << false;
    QTest::newRow("an older world-readable file") << true;
}

void tst_AppSetting::settingsFileIsForItsOwnerOnly()
{
    QFETCH(bool, existing);
    TestWorkDir dir;
    const QString path = dir.filePath("Setting.ini");
    if (existing) {
        dir.writeFile("Setting.ini", "[Language]\nlanguage=en\n");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup
                                                | QFileDevice::ReadOther));
    }
    AppSetting &setting = AppSetting::instance();
    setting.open();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QVERIFY(!(QFile::permissions(path) & others));
    // A write replaces the file; the replacement keeps the rights.
    setting.setReportType(QStringLiteral("A4"));
    QVERIFY(!(QFile::permissions(path) & others));
    // A file that does not exist reports no permissions and would pass both mask checks; the
    // owner's read right shows that the file is there.
    QVERIFY(QFile::permissions(path) & QFileDevice::ReadOwner);
}

void tst_AppSetting::settersReachTheDisk_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("language") << "Language/language" << "sp";
    QTest::newRow("report type") << "Report/type" << "A4";
    QTest::newRow("baud rate") << "Baudrate/rate" << "9600";
    QTest::newRow("items left out") << "ItemsDontPrint/12" << "ALT@AST@";
    QTest::newRow("LIS port") << "LIS/com" << "/dev/ttyS3";
    QTest::newRow("LIS baud") << "LIS/Baud" << "19200";
}

void tst_AppSetting::settersReachTheDisk()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    TestWorkDir dir;
    AppSetting &setting = AppSetting::instance();
    setting.open();
    // The last branch takes whatever key is left, here LIS/Baud. A new row needs its own branch
    // here and in the reread below, or it ends up at the LIS baud setter and getter.
    if (key == "Language/language")
        setting.setLanguage(value);
    else if (key == "Report/type")
        setting.setReportType(value);
    else if (key == "Baudrate/rate")
        setting.setBaudRate(value);
    else if (key == "ItemsDontPrint/12")
        setting.setItemsDontPrint(12, value);
    else if (key == "LIS/com")
        setting.setLisCom(value);
    else
        setting.setLisBaud(value);
    // Another reader of the file sees the value at once: nothing waits for a later sync.
    QSettings file(dir.filePath("Setting.ini"), QSettings::IniFormat);
    QCOMPARE(file.value(key).toString(), value);

    // Opening again makes the getter answer from the stored file.
    setting.open();
    const QString reread = key == "Language/language" ? setting.language()
        : key == "Report/type"                        ? setting.reportType()
        : key == "Baudrate/rate"                      ? setting.baudRate()
        : key == "ItemsDontPrint/12"                  ? setting.itemsDontPrint(12)
        : key == "LIS/com"                            ? setting.lisCom()
                                                      : setting.lisBaud();
    QCOMPARE(reread, value);
}

void tst_AppSetting::intervalThatIsNoNumberReadsTheDefault_data()
{
    QTest::addColumn<QByteArray>("line"); // as the file holds it
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("logged");
    QTest::newRow("45") << QByteArray("interval=45") << 45 << false;
    QTest::newRow("0") << QByteArray("interval=0") << 0 << false;
    QTest::newRow("150: more than the box shows, still taken")
        << QByteArray("interval=150") << 150 << false;
    // The limit is where minutes turned into seconds still fit a 32-bit int: 35791394 * 60 =
    // 2147483640, just under 2147483647, while 35791395 * 60 = 2147483700 is over it.
    QTest::newRow("the largest taken") << QByteArray("interval=35791394") << 35791394 << false;
    QTest::newRow("one more: its seconds overflow")
        << QByteArray("interval=35791395") << 30 << true;
    QTest::newRow("99999999999") << QByteArray("interval=99999999999") << 30 << true;
    QTest::newRow("1e308") << QByteArray("interval=1e308") << 30 << true;
    QTest::newRow("NaN") << QByteArray("interval=NaN") << 30 << true;
    QTest::newRow("abc") << QByteArray("interval=abc") << 30 << true;
    QTest::newRow("soon") << QByteArray("interval=soon") << 30 << true;
    QTest::newRow("12.5") << QByteArray("interval=12.5") << 30 << true;
    QTest::newRow("negative") << QByteArray("interval=-5") << 30 << true;
    // A key that is present but empty counts as a bad value and is logged.
    QTest::newRow("empty") << QByteArray("interval=") << 30 << true;
}

void tst_AppSetting::intervalThatIsNoNumberReadsTheDefault()
{
    QFETCH(QByteArray, line);
    QFETCH(int, minutes);
    QFETCH(bool, logged);
    TestWorkDir dir;
    AppSetting &setting = AppSetting::instance();
    dir.writeFile("Setting.ini", "[Interval]\n" + line + "\n");
    setting.open();
    if (logged) {
        // Registered after open() and before the first interval(), so the warning must come from
        // the getter; QtTest fails the row if the expected message never arrives.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^settings: Interval/interval holds .*"
                                                "the default 30 is used$"));
    }
    QCOMPARE(setting.interval(), minutes);
    // Read for every sample on the page: one line is enough.
    QCOMPARE(setting.interval(), minutes);
    // Reading writes nothing.
    QFile file(dir.filePath("Setting.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), "[Interval]\n" + line + "\n");
}

void tst_AppSetting::unconfiguredPanelPrintsEverything()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    // The first start writes no ItemsDontPrint key, so the lookup for 7 finds nothing and the
    // empty list leaves no item out.
    QCOMPARE(AppSetting::instance().itemsDontPrint(7), QString());
}

QTEST_GUILESS_MAIN(tst_AppSetting)
#include "tst_appsetting.moc"
