#pragma once

#include "PeerProcess.h"

#include <QString>

// The maker's cloud for tests: the server application stand-in (peers/cloud_server.py,
// python3-paho-mqtt) on a local broker, and an installation file in the working folder that
// points the program at the local peers. Log-in, upload and import tests share it.
class CloudServerStandIn final
{
public:
    CloudServerStandIn() = delete;

    // Starts the stand-in and waits until it listens on the server topic. `code` is the
    // dynamic code it accepts for "CMD_LOGINPSD_VERIFY". Commands on its standard input:
    // "publish <topic> <payload>" (it answers "PUBLISHED <topic>").
    static bool start(PeerProcess &process, quint16 brokerPort, const QString &user,
                      const QString &password, const QString &code = QString());

    // Writes "./Installation.ini" for 127.0.0.1 with these ports and cloud account, reloads
    // it and sets the server address the cloud threads read.
    static bool pointInstallationAt(quint16 mqttPort, quint16 mongoPort,
                                    const QString &user = QString(),
                                    const QString &password = QString());

    // Publishes `payload` on `topic` through the running stand-in and waits until it has.
    static bool publish(PeerProcess &process, const QString &topic, const QByteArray &payload);
    // A patient result document of `machine` (six characters) checked at `checkTime`: panel 3,
    // lot "L7", a woman of 730 days, one test (ALT 30 U/L, reference 0-40), in Extended JSON.
    static QByteArray resultDocument(const QString &machine, qint64 checkTime);
    // The server application's notice of a new result ("CMD_CHKRESULT", "CMD_QCRESULT").
    static QByteArray resultNotice(const char *command, const QString &machine, qint64 checkTime);
};
