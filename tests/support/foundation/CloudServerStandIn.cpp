/*
 * Drives a Python script that plays the cloud on a local broker, and builds the JSON that tests
 * send through it. start() launches the script and returns once it prints READY; publish() then
 * writes one command to its standard input and waits for the answer. Each wait consumes one match
 * of the output, so a publish is paired with its own PUBLISHED. Nothing is kept here: the caller
 * owns the process, while pointInstallationAt() changes the settings file and values shared by the
 * whole test process.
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
    if (!user.isEmpty())
        arguments << QStringLiteral("--username") << user << QStringLiteral("--password")
                  << password;
    if (!code.isEmpty())
        arguments << QStringLiteral("--code") << code;
    // No port is passed, because the script is a client of the broker and listens on none; its
    // READY line is the sign to wait for instead.
    if (!process.start(QStringLiteral("/usr/bin/python3"), arguments))
        return false;
    if (process.waitForOutput("READY", 15000))
        return true;
    // waitForOutput() has already moved the output into the seen buffer, so output() would miss it
    // here.
    qWarning("cloud server stand-in did not come up: %s", process.seenOutput().constData());
    return false;
}

bool CloudServerStandIn::publish(PeerProcess &process, const QString &topic,
                                 const QByteArray &payload)
{
    // The newline ends the command, so the payload has to be a single line, as both builders below
    // return it.
    return process.write("publish " + topic.toUtf8() + ' ' + payload + '\n')
        && process.waitForOutput("PUBLISHED");
}

QByteArray CloudServerStandIn::resultDocument(const QString &machine, qint64 checkTime)
{
    // The machine name goes in unescaped and before %2 is filled, so it must hold no quote,
    // backslash or place marker.
    return QStringLiteral(
               R"({"machineid": "%1", "chkdatetime": %2, "errcode": 0, "grade": 0,)"
               R"( "panelid": 3, "panellot": "L7", "panelindex": 2, "sampletype": "serum",)"
               R"( "softversion": "1.2", "hardware1version": "1.0", "hardware2version": "2.0",)"
               R"( "hardware3version": "", "patientinfo": {"age": "730", "division": "",)"
               R"( "id": "P1", "office": "", "sex": "female"},)"
               R"( "testresults": {"ALT": [7, 30, 0, 40, 5, 500, "U/L"]}})")
        .arg(machine)
        .arg(checkTime)
        .toUtf8();
}

QByteArray CloudServerStandIn::resultNotice(const char *command, const QString &machine,
                                            qint64 checkTime)
{
    return QStringLiteral(R"({"cmdtype":"%1","machineid":"%2","chkdatetime":%3,)"
                          R"("panelid":3,"panellot":"L7","panelindex":2})")
        .arg(QLatin1String(command), machine)
        .arg(checkTime)
        .toUtf8();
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
    // A failed write returns before the reload, leaving the loaded settings and the global address
    // as they were.
    if (!InstallationSettings::write(InstallationSettings::fileName(), values))
        return false;
    InstallationSettings::reload();
    GlobalVariable::gs_serveraddress = QStringLiteral("127.0.0.1");
    return true;
}
