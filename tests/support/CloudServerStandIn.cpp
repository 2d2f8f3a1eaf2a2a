/*
 * Runs a Python cloud server script as a peer process and points the installation settings at
 * loopback ports. start() reports success only after the script has printed READY.
 */
#include "CloudServerStandIn.h"

#include "foundation/GlobalVariable.h"
#include "foundation/InstallationSettings.h"

bool CloudServerStandIn::start(PeerProcess &process, quint16 brokerPort, const QString &user,
                               const QString &password, const QString &code)
{
    const QString script = qEnvironmentVariable("VEXALINE_SOURCE_DIR")
        + QStringLiteral("/tests/support/peers/cloud_server.py");
    QStringList arguments{script, QStringLiteral("--port"), QString::number(brokerPort)};
    // The password travels only with a user name; without one it is left out.
    if (!user.isEmpty())
        arguments << QStringLiteral("--username") << user << QStringLiteral("--password")
                  << password;
    if (!code.isEmpty())
        arguments << QStringLiteral("--code") << code;
    if (!process.start(QStringLiteral("/usr/bin/python3"), arguments))
        return false;
    // Waits up to 15 seconds, but gives up early if the script exits.
    if (process.waitForOutput("READY", 15000))
        return true;
    qWarning("cloud server stand-in did not come up: %s", process.seenOutput().constData());
    return false;
}

bool CloudServerStandIn::pointInstallationAt(quint16 mqttPort, quint16 mongoPort,
                                             const QString &user, const QString &password)
{
    InstallationSettings values;
    values.setServerAddress(QStringLiteral("127.0.0.1"));
    values.setMqttPort(mqttPort);
    values.setMongoPort(mongoPort);
    values.setCloudUser(user);
    values.setCloudPassword(password);
    // The file is written first, since reload() comes after it; if writing fails, the global
    // address stays as it was.
    if (!InstallationSettings::write(InstallationSettings::fileName(), values))
        return false;
    InstallationSettings::reload();
    GlobalVariable::gs_serveraddress = QStringLiteral("127.0.0.1");
    return true;
}
