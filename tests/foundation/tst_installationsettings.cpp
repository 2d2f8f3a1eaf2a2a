/*
 * Checks how the installation's settings are read from and written to Installation.ini: defaults,
 * a round trip, file rights and bad values. Each case first makes a TestWorkDir and later calls
 * reload(), because instance() is shared by the cases and must take its values from the new
 * folder.
 */
#include "foundation/InstallationSettings.h"

#include "TestWorkDir.h"

#include <QFile>
#include <QtTest>

class tst_InstallationSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsStayOnThisMachine();
    void writtenValuesReadBackOwnerOnly();
    void looseRightsAreTightened();
    void badPortKeepsDefault();
};

void tst_InstallationSettings::defaultsStayOnThisMachine()
{
    TestWorkDir dir;
    // No file was written to the folder, so what is read here are the built-in defaults.
    InstallationSettings::reload();
    const InstallationSettings &values = InstallationSettings::instance();
    QCOMPARE(values.serverAddress(), QString("127.0.0.1"));
    QCOMPARE(values.mqttPort(), quint16(1883));
    QCOMPARE(values.mongoPort(), quint16(27017));
    QCOMPARE(values.httpPort(), quint16(80));
}

void tst_InstallationSettings::writtenValuesReadBackOwnerOnly()
{
    TestWorkDir dir;
    InstallationSettings values;
    values.setMqttPort(18830);
    values.setCloudUser("reader");
    // The characters =, ; and " have a meaning of their own in an ini file; the password must come
    // back unchanged all the same.
    values.setCloudPassword("s3cr=t;\"x");
    values.setDatabasePassword("0123456789abcdefghi");
    QVERIFY(InstallationSettings::write(InstallationSettings::fileName(), values));
    const QFileDevice::Permissions rights = QFile::permissions(InstallationSettings::fileName());
    QVERIFY(!(rights & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    InstallationSettings::reload();
    const InstallationSettings &read = InstallationSettings::instance();
    QCOMPARE(read.mqttPort(), quint16(18830));
    QCOMPARE(read.cloudUser(), QString("reader"));
    QCOMPARE(read.cloudPassword(), QString("s3cr=t;\"x"));
    QCOMPARE(read.databasePassword(), QString("0123456789abcdefghi"));
}

void tst_InstallationSettings::looseRightsAreTightened()
{
    TestWorkDir dir;
    const QString path = dir.writeFile("Installation.ini", "[Cloud]\npassword=x\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Loading is the step that takes the read rights from group and others, and the password must
    // still be read by it.
    InstallationSettings::reload();
    QCOMPARE(InstallationSettings::instance().cloudPassword(), QString("x"));
    QVERIFY(!(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
}

void tst_InstallationSettings::badPortKeepsDefault()
{
    TestWorkDir dir;
    // 70000 is above 65535 and would become 4464 if it were simply cut to 16 bits; abc is no
    // number. Each bad value falls back alone: httpPort from the same section is still taken.
    dir.writeFile("Installation.ini", "[Server]\nmqttPort=70000\nmongoPort=abc\nhttpPort=8080\n");
    InstallationSettings::reload();
    QCOMPARE(InstallationSettings::instance().mqttPort(), quint16(1883));
    QCOMPARE(InstallationSettings::instance().mongoPort(), quint16(27017));
    QCOMPARE(InstallationSettings::instance().httpPort(), quint16(8080));
}

QTEST_GUILESS_MAIN(tst_InstallationSettings)
#include "tst_installationsettings.moc"
