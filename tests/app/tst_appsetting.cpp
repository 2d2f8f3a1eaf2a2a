/*
 * Checks the settings object against the Setting.ini it reads and writes, with a fresh TestWorkDir
 * in each test. AppSetting is one shared instance, so a test first brings the file into the state
 * it wants and then calls open(), after which the getters answer for that folder. What a setter
 * wrote is also read by an independent QSettings, so the object isn't its own only witness.
 */
#include "foundation/AppSetting.h"

#include "TestWorkDir.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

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
    void intervalThatIsNoNumberReadsZero();
    void unconfiguredPanelPrintsEverything();
};

void tst_AppSetting::firstStartWritesThreeKeys()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    QSettings file(dir.filePath("Setting.ini"), QSettings::IniFormat);
    // The count catches a default written by mistake: the interval, for one, has a fallback of 30
    // in code but gets no key on a first start.
    QCOMPARE(file.allKeys().size(), 3);
    QCOMPARE(file.value("Language/language").toString(), QString("zh"));
    QCOMPARE(file.value("Report/type").toString(), QString("HA5"));
    QCOMPARE(file.value("Baudrate/rate").toString(), QString("115200"));
}

void tst_AppSetting::existingFileIsLeftAlone()
{
    TestWorkDir dir;
    const QByteArray content = "[Language]\nlanguage=en\n";
    dir.writeFile("Setting.ini", content);
    AppSetting &setting = AppSetting::instance();
    setting.open();
    // The file holds the language alone, so "en" comes from it and the values below are fallbacks
    // for missing keys.
    QCOMPARE(setting.language(), QString("en"));
    QCOMPARE(setting.reportType(), QString("HA5"));
    QCOMPARE(setting.baudRate(), QString("115200"));
    QCOMPARE(setting.interval(), 30);
    QCOMPARE(setting.lisCom(), QString());
    QCOMPARE(setting.lisBaud(), QString());
    QFile file(dir.filePath("Setting.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Comparing raw bytes also catches a rewrite that adds the fallbacks or changes the layout.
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
        // The rights are set outright so that the row starts from a readable file whatever umask
        // the test runs under.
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
    // Without this, a file with no rights at all would pass the check above.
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
    // The key picks the setter. The last branch takes whatever is left, so a new data row needs a
    // branch here and in the chain of getters below, or it ends up at the LIS baud rate.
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

    // Opening again makes the getter answer for what the file now holds.
    setting.open();
    const QString reread = key == "Language/language" ? setting.language()
        : key == "Report/type"                        ? setting.reportType()
        : key == "Baudrate/rate"                      ? setting.baudRate()
        : key == "ItemsDontPrint/12"                  ? setting.itemsDontPrint(12)
        : key == "LIS/com"                            ? setting.lisCom()
                                                      : setting.lisBaud();
    QCOMPARE(reread, value);
}

void tst_AppSetting::intervalThatIsNoNumberReadsZero()
{
    TestWorkDir dir;
    AppSetting &setting = AppSetting::instance();
    setting.open();
    // 45 differs from the fallback of 30, so reading it back shows that the stored value was used.
    setting.setInterval(45);
    setting.open();
    QCOMPARE(setting.interval(), 45);
    // A key that is there but holds no number gives 0, not the fallback of 30 that a missing key
    // gives.
    dir.writeFile("Setting.ini", "[Interval]\ninterval=soon\n");
    setting.open();
    QCOMPARE(setting.interval(), 0);
}

void tst_AppSetting::unconfiguredPanelPrintsEverything()
{
    TestWorkDir dir;
    AppSetting::instance().open();
    QCOMPARE(AppSetting::instance().itemsDontPrint(7), QString());
}

QTEST_GUILESS_MAIN(tst_AppSetting)
#include "tst_appsetting.moc"
